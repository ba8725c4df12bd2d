"""The sound effects, SE0 to SE10, scored for the music's instruments. Each is a tiny score (one
eighth here is 100 ms), the length it is cut to and the fade over its end."""

from dataclasses import dataclass

from score import Part, Song

TEMPO = 200_000  # an eighth of 100 ms, so "C6:0.6" lasts 60 ms


@dataclass
class Effect:
    name: str
    meaning: str
    parts: list
    length: float  # seconds
    fade: float    # seconds
    loudness: float = 0.0  # LU from the others'

    def song(self):
        return Song(TEMPO, self.parts)


def part(name, program, text, velocity, **settings):
    p = Part(name, program, **settings)
    p.play(0, text, velocity)
    return p


EFFECTS = [
    Effect("SE0", "title touch, volume sample: a bright two-note chime", [
        part("celesta", 8, "G5:0.9 C6:5", 96),
        part("glockenspiel", 9, "r:0.9 C7:5", 60, pan=80),
    ], 0.75, 0.4),
    Effect("SE1", "a tap on the field: a soft wooden tok", [
        part("marimba", 12, "G4:1.2", 92),
        part("wood", None, "lo_wood:1.2", 48),
    ], 0.16, 0.1, loudness=-1.5),  # heard thousands of times: a little softer than the rest
    Effect("SE2", "the menu opens: the koto sweeps up", [
        part("koto", 107, "G4:0.35 A4:0.35 C5:0.35 D5:0.35 E5:4", 84),
    ], 0.6, 0.3),
    Effect("SE3", "a tab: a small wooden tick", [
        part("marimba", 12, "C6:0.8", 84),
        part("wood", None, "hi_wood:0.8", 40),
    ], 0.1, 0.06),
    Effect("SE4", "level up: a rising arpeggio on the xylophone", [
        part("xylophone", 13, "C5:0.6 E5:0.6 G5:0.6 C6:3", 90),
    ], 0.55, 0.3),
    Effect("SE5", "first purchase: a small fanfare of koto, shamisen, taiko and bells", [
        part("koto", 107, "C5:0.9 E5:0.9 G5:0.9 C5+E5+G5+C6:9!", 92, pan=52),
        part("shamisen", 106, "r:2.7 G4+C5:9", 84, pan=76),
        part("taiko", 116, "r:2.7 C2:9", 100),
        part("glockenspiel", 9, "r:2.7 G6:1 C7:8", 64, pan=84),
    ], 1.8, 0.9),
    Effect("SE6", "mission reward: a shower of coins", [
        part("glockenspiel", 9, "E6:0.5 G6:0.5 A6:0.5 C7:0.5 D7:0.5 E7:6", 80, pan=72),
        part("music box", 10, "E5:0.5 G5:0.5 A5:0.5 C6:0.5 D6:0.5 E6:6", 70, pan=56),
        part("shaker", None, "tambourine:1", 50),
    ], 1.2, 0.6),
    Effect("SE7", "a link: one crisp shamisen pluck", [
        part("shamisen", 106, "A5:2", 90),
    ], 0.25, 0.15),
    Effect("SE8", "a dialog opens: a soft two-note bell", [
        part("vibraphone", 11, "A5:1.2 E6:6", 82),
    ], 0.8, 0.45),
    Effect("SE9", "yes, a skill: two quick rising notes on the kalimba", [
        part("kalimba", 108, "C6:0.8 G6:4!", 92),
    ], 0.45, 0.25),
    Effect("SE10", "no: two soft falling pizzicato notes", [
        part("pizzicato", 45, "E4:1.1 A3:4", 84),
    ], 0.45, 0.25),
]
