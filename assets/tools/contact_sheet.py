#!/usr/bin/env python3
"""Every picture of the manifest on one sheet, named and sized, on a checkerboard so that
transparent parts show."""

import argparse
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--montage", required=True)
    parser.add_argument("manifest")
    parser.add_argument("assets")
    parser.add_argument("output")
    args = parser.parse_args()

    pictures = [row["name"] for row in manifest.read(args.manifest) if row["name"].endswith(".png")]
    # mid grey: white art, dark outlines and the see-through parts all stand out against it
    command = [args.montage, "-background", "#9c968e",
               "-font", "DejaVu-Sans", "-pointsize", "13", "-fill", "#1e1410",
               "-tile", "8x", "-geometry", "200x200>+8+8"]
    for name in pictures:
        command += ["-label", "%s\n%%wx%%h" % name, os.path.join(args.assets, name)]
    tmp = args.output + ".part.png"
    command.append(tmp)
    subprocess.run(command, check=True)
    os.replace(tmp, args.output)


if __name__ == "__main__":
    main()
