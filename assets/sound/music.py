#!/usr/bin/env python3
"""Background music: a gentle plucked tune of twelve bars that loops.

The tune is written out below as notes; every note is rendered by sox's plucked-string
synthesiser, placed at its time and mixed. The last bar thins out to silence, and the first
note starts from silence, so the loop point sits between two silent samples: no click, whatever
the decoder does with the MP3's padding. sox runs in repeatable mode, so the same score gives
the same file.
"""

import argparse
import os
import shutil
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from encode import SAMPLE_RATE, encode_mp3, run  # noqa: E402

TEMPO = 96                 # beats per minute
BEAT = 60.0 / TEMPO        # seconds
BARS = 12
LENGTH = BARS * 4 * BEAT   # 30 s

# Melody, one bar a line: (beat in the bar, length in beats, MIDI note).
MELODY = [
    [(0, 1, 76), (1, 1, 79), (2, 1, 81), (3, 1, 79)],       # C
    [(0, 2, 76), (2, 1, 72), (3, 1, 74)],                   # Am
    [(0, 1, 77), (1, 1, 81), (2, 1, 84), (3, 1, 81)],       # F
    [(0, 3, 79), (3, 0.5, 74), (3.5, 0.5, 76)],             # G
    [(0, 1, 76), (1, 1, 79), (2, 1, 84), (3, 1, 83)],       # C
    [(0, 2, 81), (2, 1, 79), (3, 1, 76)],                   # Am
    [(0, 1, 77), (1, 1, 76), (2, 1, 74), (3, 1, 77)],       # Dm
    [(0, 3, 79), (3, 1, 79)],                               # G
    [(0, 1, 81), (1, 1, 79), (2, 1, 77), (3, 1, 81)],       # F
    [(0, 1, 79), (1, 1, 77), (2, 1, 76), (3, 1, 74)],       # G
    [(0, 1, 76), (1, 1, 74), (2, 2, 72)],                   # C
    [(0, 2, 72)],                                           # C, then quiet to the loop point
]

# Chords, one per bar: root for the bass and the triad for the soft off-beat plucks.
CHORDS = [
    (48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 59, 62)),
    (48, (60, 64, 67)), (45, (57, 60, 64)), (50, (57, 62, 65)), (43, (55, 59, 62)),
    (41, (57, 60, 65)), (43, (55, 59, 62)), (48, (60, 64, 67)), (48, (60, 64, 67)),
]


def frequency(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def score():
    """All notes as (start s, length s, MIDI note, volume)."""
    notes = []
    for bar, (melody, (root, triad)) in enumerate(zip(MELODY, CHORDS)):
        t0 = bar * 4 * BEAT
        for beat, beats, midi in melody:
            notes.append((t0 + beat * BEAT, beats * BEAT + 0.35, midi, 0.9))
        last_bar = bar == BARS - 1
        # bass on beats 1 and 3 (only beat 1 in the last bar)
        for beat in ((0,) if last_bar else (0, 2)):
            notes.append((t0 + beat * BEAT, 2 * BEAT, root, 0.8))
        # soft chord plucks on beats 2 and 4 (none in the last bar)
        if not last_bar:
            for beat in (1, 3):
                for midi in triad:
                    notes.append((t0 + beat * BEAT, BEAT + 0.2, midi, 0.22))
    return notes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sox", required=True)
    parser.add_argument("--lame", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()

    notes = score()
    end = max(start + length for start, length, _, _ in notes)
    if end > LENGTH - 0.3:
        sys.exit("the last note rings past the loop point (%.2f s of %.2f s)" % (end, LENGTH))

    tmp = tempfile.mkdtemp(dir=args.work, prefix="music-")
    try:
        def render(item):
            index, (start, length, midi, volume) = item
            path = os.path.join(tmp, "n%03d.wav" % index)
            # a plucked string, faded out over its last third so that it ends at zero
            run([args.sox, "-R", "-V1", "-n", "-r", str(SAMPLE_RATE), "-c", "1", "-b", "16", path,
                 "synth", "%.4f" % length, "pluck", "%.3f" % frequency(midi),
                 "fade", "t", "0.004", "%.4f" % length, "%.4f" % (length / 3),
                 "vol", "%.3f" % volume, "pad", "%.5f" % start])
            return path

        with ThreadPoolExecutor(max_workers=4) as pool:
            paths = list(pool.map(render, enumerate(notes)))
        mixed = os.path.join(tmp, "mix.wav")
        run([args.sox, "-R", "-V1", "-m"] + paths + [mixed])
        final = os.path.join(tmp, "final.wav")
        # a little room, soft top end, exact loop length, peak level well under the voices
        run([args.sox, "-R", "-V1", mixed, final,
             "lowpass", "5000", "pad", "0", "1", "reverb", "25", "50", "60", "0", "0", "0",
             "trim", "0", "%.6f" % LENGTH, "fade", "t", "0", "-0", "0.25",
             "norm", "-3"])
        encode_mp3(args.lame, final, args.output, bitrate=112)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
