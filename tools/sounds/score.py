"""Scores as data: parts of General MIDI instruments whose notes are written on a grid of eighths,
and the standard MIDI file that FluidSynth plays."""

import random
import re
from dataclasses import dataclass, field

import mido

TICKS_PER_BEAT = 480
EIGHTH = TICKS_PER_BEAT // 2
PERCUSSION_CHANNEL = 9

NOTE_CLASSES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
# Yo-nuki: the major scale without its fourth and seventh (do re mi so la)
YONUKI = {0, 2, 4, 7, 9}

# General MIDI percussion keys used here
DRUMS = {"claves": 75, "hi_wood": 76, "lo_wood": 77, "shaker": 70, "triangle": 81,
         "mute_triangle": 80, "tambourine": 54, "lo_conga": 64, "hi_bongo": 60}

TOKEN = re.compile(r"^(?P<notes>[^:]+):(?P<eighths>[0-9.]+)(?P<accent>[!~]?)$")


def key_number(name):
    """'C4' -> 60, 'F#5' -> 78; percussion names from DRUMS."""
    if name in DRUMS:
        return DRUMS[name]
    match = re.fullmatch(r"([A-G])(#?)(-?\d)", name)
    if not match:
        raise ValueError(f"not a note: {name!r}")
    letter, sharp, octave = match.groups()
    return 12 * (int(octave) + 1) + NOTE_CLASSES[letter] + (1 if sharp else 0)


def octave_up(name):
    return name[:-1] + str(int(name[-1]) + 1)


@dataclass
class Part:
    """One instrument on one channel. `program` is a General MIDI program (0-based); None plays
    the percussion channel."""
    name: str
    program: int | None
    volume: int = 100
    pan: int = 64
    notes: list = field(default_factory=list)  # (start tick, length in ticks, key, velocity)

    def play(self, at_eighth, text, velocity, legato=0.95):
        """Writes `text` from eighth `at_eighth` on: tokens "E5:2" (a note of two eighths),
        "C5+G5:1" (notes together), "r:1" (a rest); "!" after a token accents it, "~" softens it.
        Returns the eighth after the last token."""
        tick = round(at_eighth * EIGHTH)
        for token in text.split():
            match = TOKEN.match(token)
            if not match:
                raise ValueError(f"{self.name}: not a token: {token!r}")
            length = round(float(match["eighths"]) * EIGHTH)
            if match["notes"] != "r":
                accent = {"!": 14, "~": -16, "": 0}[match["accent"]]
                for name in match["notes"].split("+"):
                    self.notes.append((tick, max(1, round(length * legato)), key_number(name),
                                       velocity + accent))
            tick += length
        return tick / EIGHTH


@dataclass
class Song:
    tempo: int  # microseconds a beat
    parts: list
    seed: int = 1

    def midi(self, copies=1, length_eighths=None):
        """A type 1 file with a track for each part; with `copies` the score is written that many
        times back to back, each `length_eighths` long. Velocities vary a little, the same way
        in every copy and on every run."""
        jitter = random.Random(self.seed)
        out = mido.MidiFile(type=1, ticks_per_beat=TICKS_PER_BEAT)
        conductor = mido.MidiTrack([mido.MetaMessage("set_tempo", tempo=self.tempo, time=0)])
        out.tracks.append(conductor)
        melodic_channels = (c for c in range(16) if c != PERCUSSION_CHANNEL)
        copy_ticks = round((length_eighths or 0) * EIGHTH)
        for part in self.parts:
            channel = PERCUSSION_CHANNEL if part.program is None else next(melodic_channels)
            events = [(0, 0, mido.Message("control_change", channel=channel, control=c, value=v))
                      for c, v in ((7, part.volume), (10, part.pan), (91, 0), (93, 0))]
            if part.program is not None:
                events.append((0, 0, mido.Message("program_change", channel=channel, program=part.program)))
            varied = [(start, length, key, velocity + jitter.randint(-5, 5))
                      for start, length, key, velocity in part.notes]
            for copy in range(copies):
                for start, length, key, velocity in varied:
                    at = start + copy * copy_ticks
                    v = max(1, min(127, velocity))
                    # note-offs sort before note-ons at the same tick, so a repeated key restarts
                    events.append((at, 1, mido.Message("note_on", channel=channel, note=key, velocity=v)))
                    events.append((at + length, 0, mido.Message("note_off", channel=channel, note=key)))
            events.sort(key=lambda e: (e[0], e[1]))
            track, now = mido.MidiTrack(), 0
            for at, _, message in events:
                track.append(message.copy(time=at - now))
                now = at
            out.tracks.append(track)
        return out
