"""Loudness and peaks as FFmpeg measures them: ebur128 (EBU R 128: integrated and momentary
loudness, true peak) and astats (sample peak)."""

import re
import subprocess
from dataclasses import dataclass


@dataclass
class Loudness:
    integrated: float     # LUFS
    max_momentary: float  # LUFS, the loudest 400 ms
    true_peak: float      # dBTP
    sample_peak: float    # dBFS


def measure(path):
    # half a second of silence after the sound, so that a window of 400 ms holds all of a short one
    result = subprocess.run(
        ["ffmpeg", "-hide_banner", "-nostats", "-i", str(path), "-af",
         "apad=pad_dur=0.5,astats=measure_perchannel=none:measure_overall=Peak_level,"
         "ebur128=peak=true:framelog=info", "-f", "null", "-"],
        check=True, capture_output=True, text=True).stderr
    momentary = [float(m) for m in re.findall(r"\bM:\s*(-?[\d.]+)", result)]
    summary = result[result.rindex("Summary:"):]
    return Loudness(
        integrated=float(re.search(r"I:\s*(-?[\d.]+) LUFS", summary)[1]),
        max_momentary=max(momentary),
        true_peak=float(re.search(r"True peak:\s*Peak:\s*(-?[\d.]+|-inf) dBFS", summary)[1]),
        sample_peak=float(re.search(r"Peak level dB:\s*(-?[\d.]+|-inf)", result)[1]))
