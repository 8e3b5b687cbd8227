#!/usr/bin/env python3
"""Particle descriptions: each is a property list the emitter can use, ends by itself, and
names a texture that the manifest lists and the build made.

One file is allowed to emit without end, ENDLESS below, because of how the game uses it."""

import argparse
import math
import os
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402

REQUIRED = (
    "maxParticles", "duration", "emitterType", "particleLifespan", "particleLifespanVariance", "angle",
    "angleVariance", "speed", "speedVariance", "gravityx", "gravityy", "sourcePositionVariancex",
    "sourcePositionVariancey", "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha", "startParticleSize",
    "finishParticleSize", "rotationStart", "rotationEnd", "blendFuncSource", "blendFuncDestination",
    "textureFileName",
)


# The apple step makes one peel-spark system for the whole scene and shows it for 0.5 s at every
# counted spot. A system that ends removes itself from the scene once its particles are gone, and
# the step would then show a freed one; so this file emits for ever (duration -1) and the step's
# show and hide make the bursts. No other file may do that.
ENDLESS = {"apple_Pilling_Particle.plist"}


def read_plist(path):
    root = ET.parse(path).getroot()
    items = list(root.find("dict"))
    values = {}
    for key, value in zip(items[0::2], items[1::2]):
        if value.tag in ("real", "integer"):
            values[key.text] = float(value.text)
        else:
            values[key.text] = value.text
    return values


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--manifest", required=True)
    parser.add_argument("assets")
    args = parser.parse_args()
    rows = manifest.read(args.manifest)
    listed = {row["name"] for row in rows}
    problems = []
    count = 0
    for row in rows:
        if not row["name"].endswith(".plist"):
            continue
        count += 1
        name = row["name"]
        try:
            p = read_plist(os.path.join(args.assets, name))
        except (OSError, ET.ParseError, AttributeError) as error:
            problems.append("%s: unreadable (%s)" % (name, error))
            continue
        absent = [k for k in REQUIRED if k not in p]
        if absent:
            problems.append("%s: lacks %s" % (name, ", ".join(absent)))
            continue
        endless = name in ENDLESS
        if endless and p["duration"] != -1:
            problems.append("%s: must emit without end (duration -1), it is %s" % (name, p["duration"]))
        elif not endless and not (0 < p["duration"] < 10):
            problems.append("%s: duration %s does not end by itself" % (name, p["duration"]))
        if p["maxParticles"] < 1 or p["particleLifespan"] <= 0:
            problems.append("%s: emits nothing" % name)
        if p["emitterType"] not in (0, 1):
            problems.append("%s: emitterType must be 0 (gravity) or 1 (radial)" % name)
        texture = p["textureFileName"]
        if texture not in listed or not os.path.exists(os.path.join(args.assets, texture)):
            problems.append("%s: texture %s is not a generated asset" % (name, texture))
        life = p["particleLifespan"] + p["particleLifespanVariance"]
        if endless:
            # each particle still dies soon, so a hidden burst leaves nothing behind for long
            print("%s: %d particles at most, emits without end (shown and hidden by the game), each lives %.2f s, "
                  "texture %s" % (name, p["maxParticles"], life, texture))
            if not math.isfinite(life) or life > 2:
                problems.append("%s: particles live for %.1f s" % (name, life))
            continue
        last = p["duration"] + life
        print("%s: %d particles at most, emits %.2f s, gone after %.2f s, texture %s"
              % (name, p["maxParticles"], p["duration"], last, texture))
        if not math.isfinite(last) or last > 6:
            problems.append("%s: particles live on for %.1f s" % (name, last))
    if problems:
        print("\n".join(problems))
        sys.exit(1)
    print("%d particle descriptions are fine" % count)


if __name__ == "__main__":
    main()
