#!/usr/bin/env python3
"""Synthesises one sound effect from its line of effects.tsv and encodes it to MP3.

Line: file, shortest allowed length, longest allowed length, peak level in dB, sox steps.
Steps are sox command lines (everything after "sox") separated by " | "; "@out" is the
finished sound and "@1".."@9" are scratch files. sox runs in repeatable mode, so noise is the
same on every build.
"""

import argparse
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from encode import SAMPLE_RATE, encode_mp3, run  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sox", required=True)
    parser.add_argument("--lame", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("recipe")
    parser.add_argument("output")
    args = parser.parse_args()

    with open(args.recipe, encoding="utf-8") as f:
        line = f.read().strip("\n")
    name, _shortest, _longest, level, steps = line.split("\t", 4)
    stem = os.path.join(args.work, "effect-" + re.sub(r"[^A-Za-z0-9_.-]", "_", name))

    def path_of(token):
        if token == "@out":
            return stem + "-out.wav"
        if re.fullmatch(r"@[1-9]", token):
            return "%s-%s.wav" % (stem, token[1])
        return token

    for step in steps.split(" | "):
        run([args.sox, "-R", "-V1"] + [path_of(t) for t in step.split()])
    final = stem + ".wav"
    run([args.sox, "-R", "-V1", path_of("@out"), "-r", str(SAMPLE_RATE), "-c", "1", "-b", "16",
         final, "norm", level])
    encode_mp3(args.lame, final, args.output)


if __name__ == "__main__":
    main()
