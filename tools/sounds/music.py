"""The background music: an unhurried tune in C major yo-nuki (C D E G A) for koto, shakuhachi,
shamisen and marimba over pizzicato strings and light percussion. 36 bars of 4/4: a two-bar
opening on the koto, four sections of eight bars that each give the tune to another instrument,
and a two-bar turn that leads back to the opening, so the whole piece is the loop."""

from score import YONUKI, Part, Song, octave_up

# 640 ms a beat (93.75 a minute): every eighth is a whole number of milliseconds and the loop's
# length a whole number of FluidSynth's 64-sample blocks, so each copy of the score in a render
# is played exactly like the one before it.
TEMPO = 640_000
BAR = 8  # eighths

# Each chord as the bass's root and fifth and the notes that sound above them: only the scale's
# own notes, so that F and B stay in the bass.
CHORDS = {
    "C": ("C3", "G2", "C4 E4 G4"), "Am": ("A2", "E3", "A3 C4 E4"), "F": ("F2", "C3", "A3 C4 E4"),
    "G": ("G2", "D3", "G3 A3 D4"), "Em": ("E2", "B2", "E3 G3 D4"), "Dm": ("D3", "A2", "A3 C4 D4"),
}
FORM = [
    ("intro", "C C"),
    ("a", "C Am F G C Am G C"),
    ("a2", "C Am F G C Am G C"),
    ("b", "Am Am F G Am Em F G"),
    ("c", "F G Em Am Dm G C C"),
    ("tag", "F G"),
]

KOTO_A = """
E5:1 D5:1 E5:2! G5:2 E5:2 | D5:1 C5:1 A4:2 C5:4 | A4:1 C5:1 D5:2 E5:1 D5:1 C5:2 |
D5:4 r:1 G4:1 A4:1 C5:1 | E5:2! G5:1 A5:1 G5:2 E5:2 | A5:2 G5:1 E5:1 D5:2 C5:2 |
D5:1 E5:1 D5:1 C5:1 A4:2 G4:2 | C5:6 r:2"""
SHAKUHACHI_A2 = """
G5:4 E5:2 G5:2 | A5:3 G5:1 E5:4 | C5:2 D5:2 E5:2 G5:2 | D5:6 r:2 |
E5:2 G5:2 A5:2 C6:2 | A5:3 G5:1 E5:2 D5:2 | D5:2 E5:2 G4:2 A4:2 | C5:6 r:2"""
SHAMISEN_B = """
A4:1! A4:1 C5:1 D5:1 E5:2 D5:1 C5:1 | D5:1 C5:1 A4:1 G4:1 A4:4 |
C5:1! C5:1 D5:1 E5:1 G5:2 E5:1 D5:1 | E5:1 D5:1 C5:1 A4:1 D5:4 |
A4:1! C5:1 E5:1 G5:1 A5:2 G5:1 E5:1 | G5:2 E5:1 D5:1 E5:4 |
C5:1! D5:1 E5:1 G5:1 A5:2 G5:1 E5:1 | D5:2 E5:1 D5:1 C5:1 A4:1 G4:2"""
MARIMBA_C = """
A5:2! G5:2 E5:2 G5:2 | D5:2 E5:2 G5:4 | E5:2 G5:2 A5:1 G5:1 E5:2 | A5:4 C6:2 A5:2 |
D6:2! C6:2 A5:2 C6:2 | D6:3 C6:1 A5:2 G5:2 | E5:2 G5:2 C6:2 A5:1 G5:1 | G5:6 r:2"""
KOTO_TAG = "C6:1 A5:1 G5:1 E5:1 D5:1 C5:1 A4:1 G4:1 | A4:2 C5:2 D5:4"
KOTO_INTRO = "C4:1 G4:1 C5:1 D5:1 E5:1 D5:1 C5:1 G4:1 | C4:1 G4:1 C5:1 D5:1 E5:1 G5:1 E5:1 D5:1"
# answers of the koto between the shamisen's phrases
KOTO_B_ANSWERS = {1: "r:4 E5:1 D5:1 C5:1 A4:1", 3: "r:4 G5:1 E5:1 D5:1 E5:1",
                  5: "r:4 A5:1 G5:1 E5:1 D5:1"}


def bars(text):
    """A melody written bar by bar ('|' between bars), checked to fill each bar."""
    out = []
    for bar in text.split("|"):
        length = sum(float(token.split(":")[1].rstrip("!~")) for token in bar.split())
        if length != BAR:
            raise ValueError(f"a bar of {length} eighths: {bar.strip()}")
        out.append(bar.strip())
    return out


def sections():
    """(name, first bar, chords) for each section."""
    at, out = 0, []
    for name, chords in FORM:
        chords = chords.split()
        out.append((name, at, chords))
        at += len(chords)
    return out


def length_bars():
    return sum(len(chords.split()) for _, chords in FORM)


def melody(part, first_bar, text, velocity):
    for i, bar in enumerate(bars(text)):
        part.play((first_bar + i) * BAR, bar, velocity)


def bass(part, first_bar, chords, lively):
    for i, chord in enumerate(chords):
        root, fifth, _ = CHORDS[chord]
        up = octave_up(root)
        pattern = (f"{root}:1! {root}:1 r:1 {up}:1 {fifth}:2 {root}:1 {up}:1" if lively
                   else f"{root}:2! r:1 {fifth}:1 {up}:2 {fifth}:2")
        part.play((first_bar + i) * BAR, pattern, 62)


def offbeats(part, first_bar, chords, velocity):
    """Marimba dyads on the off-beats, an octave up."""
    for i, chord in enumerate(chords):
        low, mid, high = (octave_up(n) for n in CHORDS[chord][2].split())
        part.play((first_bar + i) * BAR, f"r:1 {mid}+{high}:1 r:1 {low}+{mid}:1~ r:1 {mid}+{high}:1 r:1 {low}+{high}:1~",
                  velocity)


def arpeggio(part, first_bar, chords, velocity, every=1):
    for i, chord in enumerate(chords):
        low, mid, high = CHORDS[chord][2].split()
        top = octave_up(low)
        figure = [low, mid, high, top, high, mid, top, high]
        part.play((first_bar + i) * BAR, " ".join(f"{n}:{every}" for n in figure[::every]), velocity)


def pad(part, first_bar, chords, velocity):
    for i, chord in enumerate(chords):
        part.play((first_bar + i) * BAR, "+".join(CHORDS[chord][2].split()) + ":8", velocity, legato=1.0)


def percussion(part, first_bar, bars_count, style):
    for bar in range(first_bar, first_bar + bars_count):
        at = bar * BAR
        if style in ("soft", "full"):
            part.play(at, " ".join(["shaker:1~", "shaker:1"] * 4), 46)
        if style == "full":
            part.play(at, "r:2 lo_wood:2 r:2 lo_wood:1 hi_wood:1~", 54)
        if style == "b":
            part.play(at, "r:2 hi_wood:2 r:2 hi_wood:2", 50)
            part.play(at, "tambourine:1~ r:1 tambourine:1~ r:1 tambourine:1~ r:1 tambourine:1~ r:1", 36)
    part.play(first_bar * BAR, "triangle:2", 52)


def song():
    koto = Part("koto", 107, volume=104, pan=52)
    koto2 = Part("koto accompaniment", 107, volume=74, pan=84)
    shakuhachi = Part("shakuhachi", 77, volume=78, pan=60)
    shamisen = Part("shamisen", 106, volume=100, pan=44)
    marimba = Part("marimba", 12, volume=86, pan=76)
    pizz = Part("pizzicato", 45, volume=104, pan=64)
    strings = Part("strings", 49, volume=62, pan=64)
    taiko = Part("taiko", 116, volume=70, pan=64)
    glock = Part("glockenspiel", 9, volume=58, pan=88)
    drums = Part("percussion", None, volume=80, pan=64)

    for name, first, chords in sections():
        if name == "intro":
            melody(koto, first, KOTO_INTRO, 84)
            percussion(drums, first, len(chords), "soft")
        elif name == "a":
            melody(koto, first, KOTO_A, 88)
            bass(pizz, first, chords, lively=False)
            offbeats(marimba, first, chords, 50)
            percussion(drums, first, len(chords), "full")
        elif name == "a2":
            melody(shakuhachi, first, SHAKUHACHI_A2, 84)
            arpeggio(koto2, first, chords, 58)
            bass(pizz, first, chords, lively=False)
            percussion(drums, first, len(chords), "soft")
            glock.play(first * BAR, "E6:2 G6:2 A6:4", 56)
        elif name == "b":
            melody(shamisen, first, SHAMISEN_B, 90)
            for i, answer in KOTO_B_ANSWERS.items():
                koto.play((first + i) * BAR, answer, 70)
            bass(pizz, first, chords, lively=True)
            for i in range(0, len(chords), 2):
                taiko.play((first + i) * BAR, "C2:4! r:4 r:6 C2:1~ C2:1", 80)
            percussion(drums, first, len(chords), "b")
        elif name == "c":
            melody(marimba, first, MARIMBA_C, 92)
            arpeggio(koto2, first, chords, 54, every=2)
            pad(strings, first, chords, 46)
            bass(pizz, first, chords, lively=False)
            percussion(drums, first, len(chords), "soft")
            for i in (0, 4):
                glock.play((first + i) * BAR, "A6:1 G6:1 E6:2", 50)
        elif name == "tag":
            melody(koto, first, KOTO_TAG, 80)
            bass(pizz, first, chords, lively=False)
            percussion(drums, first, len(chords), "soft")

    for part in (koto, shakuhachi, shamisen, marimba, glock):
        off_scale = sorted({n[2] for n in part.notes if n[2] % 12 not in YONUKI})
        if off_scale:
            raise ValueError(f"{part.name} leaves the yo-nuki scale: keys {off_scale}")
    return Song(TEMPO, [koto, koto2, shakuhachi, shamisen, marimba, pizz, strings, taiko, glock, drums])


def length_eighths():
    return length_bars() * BAR


def seconds():
    return length_eighths() * TEMPO / 2 / 1e6
