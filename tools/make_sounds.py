# make_sounds.py: writes the game's three sound effects (click, error, success) as 44.1 kHz 16-bit mono WAV
"""Run from anywhere: python3 tools/make_sounds.py [OUT_DIR] (default resources/Audio)."""
import math
import os
import struct
import sys
import wave

RATE = 44100


def envelope(t, length, attack, release):
    """Linear attack, exponential-ish release, so no effect starts or ends with a click."""
    if t < attack:
        return t / attack
    left = length - t
    if left < release:
        return max(0.0, left / release) ** 2
    return 1.0


def tone(freq, length, volume, attack=0.005, release=None, harmonics=((1, 1.0),), decay=0.0):
    """A note of `length` seconds: a few harmonics, optional exponential decay."""
    release = length * 0.5 if release is None else release
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        s = sum(a * math.sin(2 * math.pi * freq * h * t) for h, a in harmonics)
        s *= envelope(t, length, attack, release) * math.exp(-decay * t)
        out.append(s * volume)
    return out


def mix(tracks):
    """Sums (start seconds, samples) pairs into one track."""
    end = max(int(start * RATE) + len(samples) for start, samples in tracks)
    out = [0.0] * end
    for start, samples in tracks:
        offset = int(start * RATE)
        for i, s in enumerate(samples):
            out[offset + i] += s
    return out


def click():
    # A soft wooden tick: a short high note that dies away fast, with a little body below it.
    return mix([
        (0.0, tone(1800, 0.06, 0.35, attack=0.001, release=0.03, decay=70)),
        (0.0, tone(900, 0.05, 0.20, attack=0.001, release=0.03, decay=60)),
    ])


def error():
    # Two falling low tones with a mild square-ish edge: noticeable, not harsh.
    buzz = ((1, 1.0), (3, 0.25), (5, 0.1))
    return mix([
        (0.0, tone(330, 0.12, 0.42, release=0.04, harmonics=buzz)),
        (0.125, tone(247, 0.125, 0.42, release=0.06, harmonics=buzz)),
    ])


def success():
    # A rising major arpeggio (C5 E5 G5 C6), each note ringing under the next.
    bell = ((1, 1.0), (2, 0.3), (3, 0.1))
    notes = [523.25, 659.25, 783.99, 1046.50]
    tracks = []
    for n, freq in enumerate(notes):
        start = n * 0.1
        length = 0.6 - start
        tracks.append((start, tone(freq, length, 0.18, attack=0.004, release=0.25,
                                   harmonics=bell, decay=3.0)))
    return mix(tracks)


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)  # never clip
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "Audio")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in (("click", click), ("error", error), ("success", success)):
        path = os.path.join(out_dir, name + ".wav")
        write(path, make())
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
