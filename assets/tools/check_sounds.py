#!/usr/bin/env python3
"""Length checks of the generated sounds, as sox decodes them.

voices FILE:  every voice-over ends at least 0.05 s before its cue (voice.txt) stops it, and so
              does every line of each --pack LANG VOICE.LANG.TXT (voice/LANG/NAME), which must
              speak every line of voice.txt.
effects FILE: every effect lies within its shortest/longest bounds (effects.tsv), and each
              --range NAME MIN MAX holds too.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sound"))
from encode import decoded_length  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from voice_table import read_pack  # noqa: E402

MARGIN = 0.05


def table_lines(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith(("#", "@", "file\t")):
                yield line.split("\t")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sox", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--range", nargs=3, action="append", default=[], metavar=("NAME", "MIN", "MAX"))
    parser.add_argument("--pack", nargs=2, action="append", default=[], metavar=("LANG", "FILE"))
    parser.add_argument("mode", choices=("voices", "effects"))
    parser.add_argument("table")
    args = parser.parse_args()

    checks = []  # name, shortest, longest
    untranslated = []
    if args.mode == "voices":
        cues = [(cells[0], float(cells[1])) for cells in table_lines(args.table)]
        for name, cue in cues:
            checks.append((name, 0.2, cue - MARGIN))
        for lang, path in args.pack:
            texts = read_pack(path)
            for name, cue in cues:
                if name in texts:
                    checks.append(("voice/%s/%s" % (lang, name), 0.2, cue - MARGIN))
                else:
                    untranslated.append("voice/%s/%s" % (lang, name))
    else:
        for cells in table_lines(args.table):
            checks.append((cells[0], float(cells[1]), float(cells[2])))
    for name, low, high in args.range:
        checks.append((name, float(low), float(high)))

    failures = len(untranslated)
    for name in untranslated:
        print("FAIL %-24s has no line in its voice pack" % name)
    for name, low, high in checks:
        path = os.path.join(args.assets, name)
        if not os.path.exists(path):
            print("FAIL %-24s not generated" % name)
            failures += 1
            continue
        length = decoded_length(args.sox, path)
        ok = low <= length <= high
        failures += not ok
        print("%s %-24s %6.3f s (allowed %.3f .. %.3f)" % ("ok  " if ok else "FAIL", name, length, low, high))
    print("%d passed, %d failed" % (len(checks) + len(untranslated) - failures, failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
