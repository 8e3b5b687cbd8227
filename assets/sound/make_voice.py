#!/usr/bin/env python3
"""Speaks one voice-over line: espeak-ng, silence trimmed, loudness set, MP3 encoded.

The recipe holds the voice settings (@voice, @pitch, @speed, @maxspeed lines) and one line
"file<TAB>cue seconds<TAB>text". The spoken file must end well inside its cue, because the
cue stops the sound when it runs out; if it is too long at the chosen pace the words are
spoken faster, step by step, only as much as needed, but never beyond @maxspeed: a line that
needs more is too long for a small child to follow and has to be worded shorter.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from encode import SAMPLE_RATE, decoded_length, encode_mp3, run  # noqa: E402

# The length check leaves 0.05 s; keep a little more so that decoding differences never cut a word.
SAFETY = 0.07


def read_recipe(path):
    settings = {"voice": "en-us+f3", "pitch": "60", "speed": "150", "amplitude": "120", "maxspeed": "200"}
    line = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            raw = raw.rstrip("\n")
            if raw.startswith("@"):
                key, value = raw[1:].split("\t", 1)
                settings[key.strip()] = value.strip()
            elif raw.strip():
                line = raw
    name, cue, text = line.split("\t", 2)
    return settings, name, float(cue), text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--espeak", required=True)
    parser.add_argument("--sox", required=True)
    parser.add_argument("--lame", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--tag", default="", help="keeps the scratch files of one language apart")
    parser.add_argument("--report", help="writes 'length<TAB>words per minute' here, for the listing")
    parser.add_argument("recipe")
    parser.add_argument("output")
    args = parser.parse_args()

    settings, name, cue, text = read_recipe(args.recipe)
    stem = os.path.join(args.work, "voice-" + (args.tag + "-" if args.tag else "") + name.replace(" ", "_"))
    raw, trimmed = stem + "-raw.wav", stem + "-trimmed.wav"
    clean, mp3 = stem + ".wav", stem + ".mp3"
    target = cue - SAFETY
    speed = int(settings["speed"])
    fastest = int(settings["maxspeed"])
    label = "%s%s" % (args.tag + "/" if args.tag else "", name)
    for _ in range(8):
        run([args.espeak, "-v", settings["voice"], "-s", str(speed), "-p", settings["pitch"],
             "-a", settings["amplitude"], "-w", raw, text])
        # trim the silence espeak leaves around the words, then soften the edges and set the level
        run([args.sox, "-R", "-V1", raw, trimmed,
             "silence", "1", "0.01", "0.1%", "reverse", "silence", "1", "0.01", "0.1%", "reverse"])
        run([args.sox, "-R", "-V1", trimmed, "-r", str(SAMPLE_RATE), "-c", "1", "-b", "16", clean,
             "highpass", "90", "fade", "t", "0.008", "-0", "0.02", "norm", "-1"])
        encode_mp3(args.lame, clean, mp3)
        length = decoded_length(args.sox, mp3)
        if length <= target:
            break
        if speed >= fastest:
            sys.exit("%s: '%s' takes %.3f s even at %d words/min, more than its %.2f s cue allows; "
                     "say it in fewer words" % (label, text, length, speed, cue))
        speed = min(fastest, int(speed * length / target) + 2)
    else:
        sys.exit("%s: cannot fit '%s' into %.2f s" % (label, text, cue))
    os.replace(mp3, args.output)
    if args.report:
        with open(args.report, "w", encoding="utf-8") as f:
            f.write("%.3f\t%d\n" % (length, speed))
    print("%s: %.3f s of a %.2f s cue at %d words/min" % (label, length, cue, speed))


if __name__ == "__main__":
    main()
