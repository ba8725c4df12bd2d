"""From a score to samples and back to a file: FluidSynth with fixed settings, a reverb of our own
(FluidSynth's modulates its delay lines, so two copies of a score would not ring alike), fades,
gain and the Vorbis encoder."""

import pathlib
import subprocess

import numpy as np

RATE = 44100
SOUND_FONT = pathlib.Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
# FluidSynth's own reverb and chorus off (the room is added here); float output, which cannot
# clip, so the gain only sets where the levels start from.
FLUIDSYNTH = ["fluidsynth", "-n", "-i", "-q", "-R", "0", "-C", "0", "-r", str(RATE), "-g", "0.5",
              "-o", "synth.polyphony=256", "-T", "wav", "-O", "float"]


def render(song_midi, scratch, name):
    """Plays a mido file with the sound font: (frames, 2) float64."""
    mid = pathlib.Path(scratch) / f"{name}.mid"
    wav = pathlib.Path(scratch) / f"{name}-dry.wav"
    song_midi.save(mid)
    subprocess.run([*FLUIDSYNTH, "-F", str(wav), str(SOUND_FONT), str(mid)], check=True)
    return read_float_wav(wav)


def read_float_wav(path):
    data = pathlib.Path(path).read_bytes()
    at, fmt, samples = 12, None, None
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], int.from_bytes(data[at + 4:at + 8], "little")
        body = data[at + 8:at + 8 + size]
        if kind == b"fmt ":
            fmt = (int.from_bytes(body[0:2], "little"), int.from_bytes(body[2:4], "little"),
                   int.from_bytes(body[4:8], "little"))
        elif kind == b"data":
            samples = body
        at += 8 + size + (size & 1)
    if fmt != (3, 2, RATE) or samples is None:
        raise RuntimeError(f"{path}: expected 32-bit float stereo at {RATE} Hz, found {fmt}")
    return np.frombuffer(samples, dtype="<f4").reshape(-1, 2).astype(np.float64)


def write_float_wav(path, x):
    body = np.ascontiguousarray(x, dtype="<f4").tobytes()
    fmt = ((3).to_bytes(2, "little") + (2).to_bytes(2, "little") + RATE.to_bytes(4, "little")
           + (RATE * 8).to_bytes(4, "little") + (8).to_bytes(2, "little") + (32).to_bytes(2, "little"))
    riff = b"WAVE" + b"fmt " + len(fmt).to_bytes(4, "little") + fmt + b"data" + len(body).to_bytes(4, "little") + body
    pathlib.Path(path).write_bytes(b"RIFF" + len(riff).to_bytes(4, "little") + riff)


def room(seconds, seed):
    """A small room's impulse response, one per ear: noise that dies away by 60 dB in `seconds`
    and darkens as it does, after a few early reflections."""
    rng = np.random.default_rng(seed)
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    ears = []
    for _ in range(2):
        tail = rng.standard_normal(n) * 10 ** (-3 * t / seconds)
        # darker as it dies: a blend from the noise itself to a smoothed copy of it
        dark = np.convolve(tail, np.ones(24) / 24, mode="same")
        blend = np.clip(t / seconds * 2, 0, 1)
        ir = (1 - blend) * tail + blend * dark
        ir[: int(0.012 * RATE)] = 0  # the first reflection comes after 12 ms
        for delay, gain in ((0.013, 0.5), (0.021, 0.35), (0.034, 0.25)):
            ir[int(delay * RATE) + rng.integers(0, 40)] += gain * rng.choice((-1, 1))
        ears.append(ir / np.sqrt(np.sum(ir ** 2)))
    return np.stack(ears, axis=1)


def reverb(x, ir, wet, circular=False):
    """Adds the room to `x`. Circular: the tail of the end rings on into the start, so that a loop
    stays a loop; otherwise the result is longer by the tail."""
    n = len(x) if circular else len(x) + len(ir)
    out = np.empty((n, 2))
    for ear in range(2):
        # transforms of n points: with n the loop's length the convolution wraps round
        out[:, ear] = np.fft.irfft(np.fft.rfft(x[:, ear], n) * np.fft.rfft(ir[:, ear], n), n)
    if not circular:
        x = np.concatenate([x, np.zeros((n - len(x), 2))])
    return x + wet * out


def limit(x, ceiling_db, circular=False, window_s=0.003):
    """Holds the peaks under `ceiling_db` dBFS: the gain, never above what the loudest sample near
    it allows, falls over `window_s` before a peak and recovers as fast after it. Only the few
    sharp attacks that poke above the ceiling are touched."""
    w = max(1, int(window_s * RATE))
    need = np.minimum(1.0, 10 ** (ceiling_db / 20) / np.maximum(np.max(np.abs(x), axis=1), 1e-12))
    ahead = np.concatenate([need, need[:2 * w] if circular else np.ones(2 * w)])
    lowest = np.lib.stride_tricks.sliding_window_view(ahead, 2 * w + 1).min(axis=1)
    behind = np.concatenate([lowest[-w:] if circular else np.ones(w), lowest])
    smooth = np.convolve(behind, np.ones(w + 1) / (w + 1), mode="valid")[:len(x)]
    return x * smooth[:, None]


def trim_start(x, threshold=1e-4):
    """Drops the silence before the first sound, so that an effect speaks at once."""
    loud = np.flatnonzero(np.max(np.abs(x), axis=1) > threshold)
    return x[max(0, loud[0] - 16):] if len(loud) else x


def fade_out(x, length_s, fade_s):
    """Cuts to `length_s` with a raised-cosine fade over its last `fade_s` seconds."""
    n, f = int(length_s * RATE), int(fade_s * RATE)
    x = x[:n].copy()
    x[n - f:] *= (0.5 + 0.5 * np.cos(np.linspace(0, np.pi, f)))[:, None]
    return x


def db(value):
    return 20 * np.log10(value)


def gain(x, decibels):
    return x * 10 ** (decibels / 20)


def encode(wav, ogg, quality):
    # a fixed serial number: the same samples give the same file
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", "1", "-o", str(ogg), str(wav)], check=True)
