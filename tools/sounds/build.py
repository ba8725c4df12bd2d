"""Renders, levels, encodes and measures every sound, and prints the figures."""

import numpy as np

import music
import render
from decoded import decode
from effects import EFFECTS
from loudness import measure

MUSIC_LUFS = -16.0    # integrated
EFFECTS_LUFS = -13.0  # the loudest 400 ms of each effect: above the music
PEAK_CEILING = -1.0   # dBTP, of the encoded file
LIMIT = -2.0          # dBFS, the limiter's: the encoder's error and the peaks between samples fit above it
MUSIC_QUALITY = 2     # Vorbis quality: about 90 kb/s for this stereo music, plenty for phones
EFFECTS_QUALITY = 4
MUSIC_ROOM = render.room(1.8, seed=3)
EFFECTS_ROOM = render.room(0.6, seed=7)


def loudness(x, scratch, name):
    wav = scratch / f"{name}-measured.wav"
    render.write_float_wav(wav, x)
    return measure(wav)


def fit(x, target, loudness_of, name, quality, out, scratch, circular=False):
    """Brings `x` to `target` by the measure `loudness_of`, holds its peaks with the limiter and
    encodes it; while the encoded file's true peak is over the ceiling, again with a lower
    limit. Returns the file."""
    limit_db = LIMIT
    for _ in range(6):
        y = x
        for _ in range(2):  # the limiter takes a little of the loudness: make it up once
            y = render.limit(render.gain(y, target - loudness_of(loudness(y, scratch, name))), limit_db, circular)
        wav, ogg = scratch / f"{name}.wav", out / f"{name}.ogg"
        render.write_float_wav(wav, y)
        render.encode(wav, ogg, quality)
        true_peak = measure(ogg).true_peak
        if true_peak <= PEAK_CEILING:
            return ogg
        limit_db -= true_peak - PEAK_CEILING + 0.1
    raise RuntimeError(f"{name}: the true peak stays over {PEAK_CEILING} dBTP")


def effect(e, out, scratch):
    x = render.render(e.song().midi(), scratch, e.name)
    x = render.trim_start(x)
    x = render.reverb(x, EFFECTS_ROOM, wet=0.12)
    x = render.fade_out(x, e.length, e.fade)
    return fit(x, EFFECTS_LUFS + e.loudness, lambda m: m.max_momentary, e.name, EFFECTS_QUALITY, out, scratch)


def bgm(out, scratch):
    """Three copies of the score played back to back; the middle one, whose start rings with the
    end of the one before it just as the third's does with its own, is the loop."""
    song = music.song()
    frames = round(music.seconds() * render.RATE)
    x = render.render(song.midi(copies=3, length_eighths=music.length_eighths()), scratch, "BGM")
    x = np.concatenate([x, np.zeros((max(0, 3 * frames - len(x)), 2))])
    drift = np.max(np.abs(x[frames:frames + render.RATE] - x[2 * frames:2 * frames + render.RATE]))
    loop = render.reverb(x[frames:2 * frames], MUSIC_ROOM, wet=0.22, circular=True)
    return fit(loop, MUSIC_LUFS, lambda m: m.integrated, "BGM", MUSIC_QUALITY, out, scratch, circular=True), drift


def write_all(out, scratch):
    files = [effect(e, out, scratch) for e in EFFECTS]
    music_file, drift = bgm(out, scratch)
    meanings = {e.name: e.meaning for e in EFFECTS} | {
        "BGM": f"the music: {music.length_bars()} bars at {60e6 / music.TEMPO:g} beats a minute, looping"}
    print(f"{'file':5} {'length':>8} {'LUFS-I':>7} {'LUFS-M max':>10} {'dBTP':>6} {'dBFS':>6} {'onset':>7} "
          f"{'last 5 ms':>9} {'bytes':>8}  what")
    figures = {}
    for f in [*files, music_file]:
        m, d = measure(f), decode(f)
        figures[f.stem] = m
        print(f"{f.stem:5} {d.seconds:7.3f}s {m.integrated:7.1f} {m.max_momentary:10.1f} {m.true_peak:6.1f} "
              f"{m.sample_peak:6.1f} {d.onset_ms():5.1f}ms {d.end_dbfs():7.0f}dB {f.stat().st_size:8}  "
              f"{meanings[f.stem]}")
    d = decode(music_file)
    seam, largest = d.seam()
    effects = [figures[e.name].max_momentary for e in EFFECTS]
    print(f"BGM: {d.frames} frames ({music.length_bars()} bars); the step at the seam {seam:.5f} of full scale, "
          f"the largest within 100 ms of it {largest:.5f}; the copies of the score in the render differ by "
          f"{drift:.1e}")
    print(f"effects: loudest 400 ms from {min(effects):.1f} to {max(effects):.1f} LUFS "
          f"({max(effects) - min(effects):.1f} LU apart); music {figures['BGM'].integrated:.1f} LUFS integrated")
