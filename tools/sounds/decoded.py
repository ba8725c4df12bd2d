"""What a player hears of an OGG file, read with nothing but Python and oggdec (vorbis-tools):
its format, peak, onset, ending and, for a loop, the join of its end to its start."""

import array
import math
import pathlib
import subprocess
import sys
import tempfile
import wave
from dataclasses import dataclass

FULL_SCALE = 32768


@dataclass
class Decoded:
    rate: int
    channels: int
    samples: array.array  # 16-bit, interleaved

    @property
    def frames(self):
        return len(self.samples) // self.channels

    @property
    def seconds(self):
        return self.frames / self.rate

    def channel(self, c, start=0, stop=None):
        stop = self.frames if stop is None else stop
        return self.samples[start * self.channels + c:stop * self.channels:self.channels]

    def peak_dbfs(self):
        return dbfs(max(max(self.samples), -min(self.samples)))

    def onset_ms(self, below_peak_db=20):
        """When the sound first comes within `below_peak_db` of its peak."""
        peak = max(max(self.samples), -min(self.samples))
        level = peak * 10 ** (-below_peak_db / 20)
        first = next(i for i, s in enumerate(self.samples) if abs(s) >= level)
        return 1000 * (first // self.channels) / self.rate

    def end_dbfs(self, ms=5):
        """The loudest sample of the last `ms` milliseconds: low when the sound fades out."""
        tail = self.samples[-self.channels * max(1, self.rate * ms // 1000):]
        return dbfs(max(max(tail), -min(tail)))

    def seam(self, around_ms=100):
        """The step from the last sample back to the first, against the largest step between
        neighbouring samples within `around_ms` either side of the join: (seam, largest), both
        as fractions of full scale. A loop that joins cleanly steps no further at the join than
        it does anyway."""
        n = self.rate * around_ms // 1000
        seam = largest = 0
        for c in range(self.channels):
            for part in (self.channel(c, self.frames - n), self.channel(c, 0, n)):
                largest = max(largest, max(abs(b - a) for a, b in zip(part, part[1:])))
            seam = max(seam, abs(self.channel(c, 0, 1)[0] - self.channel(c, self.frames - 1)[0]))
        return seam / FULL_SCALE, largest / FULL_SCALE

    def rms_dbfs(self, start_ms, stop_ms):
        part = self.samples[self.channels * (self.rate * start_ms // 1000):
                            self.channels * (self.rate * stop_ms // 1000)]
        return dbfs(math.sqrt(sum(s * s for s in part) / len(part)))


def dbfs(value):
    return 20 * math.log10(value / FULL_SCALE) if value else -math.inf


def decode(path):
    with tempfile.TemporaryDirectory() as scratch:
        wav = pathlib.Path(scratch) / "decoded.wav"
        subprocess.run(["oggdec", "-Q", "-b", "16", "-o", str(wav), str(path)], check=True)
        with wave.open(str(wav)) as w:
            if w.getsampwidth() != 2:
                raise RuntimeError(f"{path}: oggdec wrote {8 * w.getsampwidth()}-bit samples")
            samples = array.array("h", w.readframes(w.getnframes()))
            if sys.byteorder == "big":
                samples.byteswap()
            return Decoded(w.getframerate(), w.getnchannels(), samples)
