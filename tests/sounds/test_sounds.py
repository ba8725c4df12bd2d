"""The committed sounds as the game plays them: every clip of the scene decodes to stereo at
44.1 kHz with headroom; each effect speaks at once, fades out and stays short; the music is long
and its end runs into its start with no click and no gap. Needs only Python and oggdec."""

import array
import json
import math
import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "sounds"))
from decoded import Decoded, decode  # noqa: E402

ASSETS = ROOT / "assets"
PEAK_CEILING_DBFS = -1.0
LONGEST_EFFECT_S = 1.5
FANFARES_S = {"SE5": 2.5}  # the first purchase's fanfare may ring on
ONSET_MS = 5.0
END_BELOW_PEAK_DB = 35
MUSIC_AT_LEAST_S = 90.0


def scene_clips():
    """The clips of the game scene's music and effect sources, in the scene's order."""
    scene = json.loads((ASSETS / "Scenes" / "GameScene.json").read_text())
    clips = {}

    def walk(node):
        audio = node.get("audio", {})
        for clip in [audio["clip"]] if "clip" in audio else audio.get("clips", []):
            clips[clip] = node["name"]
        for child in node.get("children", []):
            walk(child)

    for node in scene["nodes"]:
        walk(node)
    return clips


def sound(clip):
    return ASSETS / f"{clip}.ogg"


def sine(frames, cycles, rate=44100, amplitude=0.5):
    """A stereo test tone of `cycles` periods across `frames` frames."""
    values = array.array("h")
    for i in range(frames):
        v = round(amplitude * 32767 * math.sin(2 * math.pi * cycles * i / frames))
        values.extend((v, v))
    return Decoded(rate, 2, values)


class DecodedChecks(unittest.TestCase):
    """The measures themselves, on tones whose faults are known."""

    def test_seam(self):
        cases = [("whole cycles join", sine(44100, 440), False),
                 ("a cut at a crest clicks", sine(44100, 440.25), True),
                 ("a cut a tenth of a cycle on clicks", sine(44100, 440.1), True)]
        for name, tone, clicks in cases:
            with self.subTest(name):
                seam, largest = tone.seam()
                self.assertEqual(seam > largest, clicks, f"seam {seam:.4f}, largest step {largest:.4f}")

    def test_onset_end_and_gap(self):
        late = sine(44100, 440)
        late.samples[:2 * 441] = array.array("h", [0] * 2 * 441)  # 10 ms of silence first
        self.assertAlmostEqual(late.onset_ms(), 10.0, delta=0.1)
        self.assertLess(sine(44100, 440).onset_ms(), 1.0)
        self.assertGreater(sine(44100, 440).end_dbfs(), -10)  # a tone cut off does not fade
        gap = sine(44100, 440)
        gap.samples[-2 * 4410:] = array.array("h", [0] * 2 * 4410)
        self.assertEqual(gap.rms_dbfs(900, 1000), -math.inf)


class CommittedSounds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.clips = scene_clips()
        cls.decoded = {clip: decode(sound(clip)) for clip in cls.clips}

    def effects(self):
        return [clip for clip, owner in self.clips.items() if owner == "SeManager"]

    def test_the_scene_names_music_and_eleven_effects(self):
        self.assertEqual([pathlib.Path(c).name for c in self.effects()], [f"SE{i}" for i in range(11)])
        self.assertIn("Sounds/BGM", self.clips)

    def test_format_and_headroom(self):
        for clip, d in self.decoded.items():
            with self.subTest(clip):
                self.assertEqual((d.channels, d.rate), (2, 44100))
                self.assertLessEqual(d.peak_dbfs(), PEAK_CEILING_DBFS)

    def test_effects_start_at_once_fade_out_and_stay_short(self):
        for clip in self.effects():
            d, name = self.decoded[clip], pathlib.Path(clip).name
            with self.subTest(name):
                self.assertLessEqual(d.onset_ms(), ONSET_MS)
                self.assertLessEqual(d.end_dbfs(), d.peak_dbfs() - END_BELOW_PEAK_DB)
                self.assertLessEqual(d.seconds, FANFARES_S.get(name, LONGEST_EFFECT_S))

    def test_music_is_long_and_loops_without_click_or_gap(self):
        d = self.decoded["Sounds/BGM"]
        self.assertGreaterEqual(d.seconds, MUSIC_AT_LEAST_S)
        seam, largest = d.seam()
        self.assertLessEqual(seam, largest, "the join steps further than the music does around it")
        # playing on both sides of the join: no silence where the file ends or starts
        last_ms = int(1000 * d.seconds)
        for start, stop in ((0, 100), (last_ms - 100, last_ms)):
            self.assertGreater(d.rms_dbfs(start, stop), -40, f"quiet at {start}-{stop} ms")


if __name__ == "__main__":
    unittest.main(verbosity=2)
