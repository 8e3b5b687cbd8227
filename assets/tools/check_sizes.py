#!/usr/bin/env python3
"""Fails when a generated picture's pixel size differs from its manifest row, or when it breaks
one of the placement rules of its row (rules.py: the points the hint hand shows must lie in the
picture's box, widths that keep a parked tool out of reach, and so on).

    check_sizes.py MANIFEST ASSETS_DIR
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402
import rules  # noqa: E402


def main():
    manifest_path, assets = sys.argv[1:3]
    problems = []
    count = checked = 0
    pictures = {}
    for row in manifest.read(manifest_path):
        where = "%s:%d" % (os.path.basename(manifest_path), row["line"])
        try:
            row_rules = rules.parse(row["rules"])
        except ValueError as error:
            problems.append("%s: %s: %s" % (where, row["name"], error))
            continue
        if not row["name"].endswith(".png"):
            if row_rules:
                problems.append("%s: %s: placement rules are for pictures" % (where, row["name"]))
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
            continue
        if size != (row["width"], row["height"]):
            problems.append("%s: is %d x %d, the manifest says %d x %d"
                            % (row["name"], size[0], size[1], row["width"], row["height"]))
            continue
        checked += len(row_rules)
        problems += ["%s: %s" % (where, p) for p in rules.check(row["name"], size, row_rules, assets, pictures)]
    if problems:
        sys.stderr.write("pictures do not match manifest.tsv:\n  " + "\n  ".join(problems) + "\n")
        sys.exit(1)
    print("%d pictures match their manifest sizes, %d placement rules hold" % (count, checked))


if __name__ == "__main__":
    main()
