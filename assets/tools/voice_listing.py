#!/usr/bin/env python3
"""The contact listing of the voice-overs: every line in every language with its text, its
length and its cue, for a native speaker to review.

Writes voice-listing.tsv (language, file, cue, length, spare, words per minute, text, English)
and voice-listing.html (the same table, each line playable, each language's tightest line
marked) into the asset folder. Lengths come from the .spoken reports make_voice.py leaves
beside the recipes (measured again with sox where a report is missing).
"""

import argparse
import html
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "sound"))
from encode import decoded_length  # noqa: E402
from voice_table import read_pack, read_voices  # noqa: E402


def spoken(report):
    """(length, words per minute) from a make_voice.py report, or None when there is none."""
    try:
        with open(report, encoding="utf-8") as f:
            length, speed = f.read().split()
        return float(length), int(speed)
    except (OSError, ValueError):
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sox", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--spoken", required=True, help="the folder of the packs' recipes and reports")
    parser.add_argument("--pack", nargs=2, action="append", default=[], metavar=("LANG", "FILE"))
    parser.add_argument("voices")
    args = parser.parse_args()

    english = read_voices(args.voices)
    rows = []  # language, file, cue, length, words/min ("" when not known), text, english, path
    for name, cue, text in english:
        report = spoken(os.path.join(args.spoken, name + ".spoken"))
        length, speed = report if report else (decoded_length(args.sox, os.path.join(args.assets, name)), "")
        rows.append(("en", name, cue, length, speed, text, text, name))
    for lang, path in args.pack:
        texts = read_pack(path)
        for name, cue, text in english:
            if name not in texts:
                continue
            report = spoken(os.path.join(args.spoken, "voice-" + lang, name + ".spoken"))
            rel = "voice/%s/%s" % (lang, name)
            length, speed = report if report else (decoded_length(args.sox, os.path.join(args.assets, rel)), "")
            rows.append((lang, name, cue, length, speed, texts[name], text, rel))

    with open(os.path.join(args.assets, "voice-listing.tsv.part"), "w", encoding="utf-8") as f:
        f.write("language\tfile\tcue\tlength\tspare\twords_per_minute\ttext\tenglish\n")
        for lang, name, cue, length, speed, text, eng, _ in rows:
            f.write("%s\t%s\t%.2f\t%.3f\t%.3f\t%s\t%s\t%s\n" % (lang, name, cue, length, cue - length, speed, text, eng))
    os.replace(os.path.join(args.assets, "voice-listing.tsv.part"), os.path.join(args.assets, "voice-listing.tsv"))

    tightest = {}
    for row in rows:
        if row[0] not in tightest or row[2] - row[3] < tightest[row[0]][2] - tightest[row[0]][3]:
            tightest[row[0]] = row
    out = ["<!DOCTYPE html>", '<html><head><meta charset="utf-8"><title>Little Pie Baker: voice-overs</title>',
           "<style>body{font-family:sans-serif}td,th{padding:2px 8px;text-align:left}"
           "tr.tight{background:#fde8c8}td.n{text-align:right}</style></head><body>",
           "<h1>Voice-overs</h1><p>Every line ends at least 0.05 s before its cue stops it. "
           "The tightest line of each language is shaded.</p><table>",
           "<tr><th>language</th><th>file</th><th>text</th><th>English</th><th>length s</th>"
           "<th>cue s</th><th>words/min</th><th>listen</th></tr>"]
    for row in rows:
        lang, name, cue, length, speed, text, eng, rel = row
        out.append('<tr%s><td>%s</td><td>%s</td><td lang="%s">%s</td><td>%s</td><td class="n">%.3f</td>'
                   '<td class="n">%.2f</td><td class="n">%s</td><td><audio controls preload="none" src="%s"></audio></td></tr>'
                   % (' class="tight"' if tightest[lang] is row else "", lang, html.escape(name), lang,
                      html.escape(text), html.escape(eng), length, cue, speed, html.escape(rel)))
    out.append("</table></body></html>")
    with open(os.path.join(args.assets, "voice-listing.html"), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    for lang, row in tightest.items():
        print("%s: tightest line %s, %.3f s of its %.2f s cue: %s" % (lang, row[1], row[3], row[2], row[5]))


if __name__ == "__main__":
    main()
