#!/usr/bin/env python3
"""Writes the game's sound clips under content/Audio/: two music loops and three short effects,
synthesised here from sine and triangle tones, so every sound of the game is our own.

    scripts/make-audio.py [CONTENT_DIR]     (default: content/ beside this script's folder)

The output is deterministic: running it again gives the same bytes.
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def tone(freq, seconds, volume=0.5, shape="sine", attack=0.01, release=0.08):
    """One note with a short attack and release, as float samples in [-1, 1]."""
    count = int(seconds * RATE)
    samples = []
    for i in range(count):
        t = i / RATE
        phase = (freq * t) % 1.0
        if shape == "triangle":
            value = 4 * abs(phase - 0.5) - 1
        else:
            value = math.sin(2 * math.pi * phase)
        envelope = min(1.0, t / attack) if attack > 0 else 1.0
        left = seconds - t
        if left < release:
            envelope *= max(0.0, left / release)
        samples.append(value * volume * envelope)
    return samples


def mix(*tracks):
    length = max(len(track) for track in tracks)
    out = [0.0] * length
    for track in tracks:
        for i, value in enumerate(track):
            out[i] += value
    return out


def sequence(notes, beat, volume, shape):
    """Notes as (semitones above A3 or None for a rest, beats) played one after another."""
    out = []
    for semitone, beats in notes:
        seconds = beats * beat
        if semitone is None:
            out += [0.0] * int(seconds * RATE)
        else:
            freq = 220.0 * 2 ** (semitone / 12)
            out += tone(freq, seconds, volume, shape)
    return out


def write(path, samples):
    path.parent.mkdir(parents=True, exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak if peak > 0.85 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main_menu():
    # A calm pentatonic melody over a slow bass, eight bars that loop.
    beat = 0.5
    melody = [(12, 1), (14, 1), (16, 2), (19, 1), (16, 1), (14, 2),
              (12, 1), (9, 1), (12, 2), (14, 1), (12, 1), (9, 2),
              (7, 1), (9, 1), (12, 2), (14, 1), (16, 1), (19, 2),
              (16, 1), (14, 1), (12, 2), (9, 2), (12, 2)]
    bass = [(0, 4), (-5, 4), (-3, 4), (-7, 4), (0, 4), (-5, 4), (-3, 4), (0, 4)]
    return mix(sequence(melody, beat, 0.35, "sine"), sequence(bass, beat, 0.25, "triangle"))


def game():
    # A quicker, lighter loop for the story screen.
    beat = 0.3
    melody = [(19, 1), (16, 1), (12, 1), (16, 1), (21, 1), (19, 1), (16, 2),
              (14, 1), (12, 1), (9, 1), (12, 1), (14, 2), (None, 2)] * 2
    bass = [(0, 2), (7, 2), (5, 2), (7, 2), (-3, 2), (4, 2), (2, 2), (4, 2)] * 2
    return mix(sequence(melody, beat, 0.3, "triangle"), sequence(bass, beat, 0.2, "sine"))


def click():
    return tone(1200, 0.05, 0.6, "sine", attack=0.002, release=0.04)


def buy():
    return tone(880, 0.08, 0.5, attack=0.003) + tone(1320, 0.16, 0.5, attack=0.003, release=0.12)


def get_props():
    notes = [(12, 1), (16, 1), (19, 1), (24, 2)]
    return sequence(notes, 0.07, 0.5, "sine")


def main():
    content = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content"
    clips = {
        "Audio/Music/MainMenu.wav": main_menu(),
        "Audio/Music/game.wav": game(),
        "Audio/eff/Click.wav": click(),
        "Audio/eff/buy.wav": buy(),
        "Audio/eff/GetProps.wav": get_props(),
    }
    for name, samples in clips.items():
        write(content / name, samples)
        print(f"wrote {content / name} ({len(samples) / RATE:.2f} s)")


if __name__ == "__main__":
    main()
