#!/usr/bin/env python3
"""Fails when a generated picture's pixel size differs from its manifest row."""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402


def main():
    manifest_path, assets = sys.argv[1:3]
    problems = []
    count = 0
    for row in manifest.read(manifest_path):
        if not row["name"].endswith(".png"):
            continue
        count += 1
        path = os.path.join(assets, row["name"])
        if row["width"] is None or row["height"] is None:
            problems.append("%s: the manifest gives no size" % row["name"])
            continue
        if not os.path.exists(path):
            problems.append("%s: not generated" % row["name"])
            continue
        size = manifest.png_size(path)
        if size is None:
            problems.append("%s: not a PNG" % row["name"])
        elif size != (row["width"], row["height"]):
            problems.append("%s: is %d x %d, the manifest says %d x %d"
                            % (row["name"], size[0], size[1], row["width"], row["height"]))
    if problems:
        sys.stderr.write("picture sizes do not match manifest.tsv:\n  " + "\n  ".join(problems) + "\n")
        sys.exit(1)
    print("%d pictures match their manifest sizes" % count)


if __name__ == "__main__":
    main()
