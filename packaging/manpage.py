#!/usr/bin/env python3
"""The manual page of `littlepie`, made from its own --help text, so the two never disagree.

    manpage.py LITTLEPIE VERSION DATE OUT.6.gz

Runs `LITTLEPIE --help` and turns it into a section 6 page: the first help line gives the
synopsis, the second the name line, every "Heading:" a subsection and every option line a
tagged paragraph (its continuation lines joined on). Written gzip-compressed, without a time
stamp, so that the same help text always gives the same bytes.
"""

import gzip
import re
import subprocess
import sys

OPTION = re.compile(r"^  (-\S.*?)(?:\s{2,}(\S.*))?$")
CONTINUATION = re.compile(r"^\s{6,}(\S.*)$")


def roff(text):
    """Plain text as roff: backslashes and dashes escaped, no line starting with a control character."""
    text = text.replace("\\", "\\e").replace("-", "\\-").replace("`", "\\(ga").replace("'", "\\(aq")
    if text.startswith("."):
        text = "\\&" + text
    return text


def option_tag(tag):
    """'--size WxH' -> bold option, italic value; several options split at their commas."""
    parts = []
    for item in tag.split(", "):
        words = item.split(" ", 1)
        piece = "\\fB" + roff(words[0]) + "\\fR"
        if len(words) > 1:
            piece += " \\fI" + roff(words[1]) + "\\fR"
        parts.append(piece)
    return ", ".join(parts)


def page(help_text, version, date):
    lines = help_text.rstrip("\n").split("\n")
    if len(lines) < 2 or not lines[0].startswith("Usage: "):
        raise SystemExit("manpage.py: the help text does not start with a Usage line")
    usage = lines[0][len("Usage: "):].split(" ", 1)
    program = usage[0]
    summary = lines[1]
    name_line = summary.split(": ", 1)[1] if ": " in summary else summary
    name_line = name_line.rstrip(".")

    out = [
        '.TH %s 6 "%s" "%s %s" "Games"' % (program.upper(), date, program, version),
        ".SH NAME",
        "%s \\- %s" % (roff(program), roff(name_line)),
        ".SH SYNOPSIS",
        ".B %s" % roff(program),
    ]
    if len(usage) > 1:
        out.append(roff(usage[1]))
    out += [".SH DESCRIPTION", roff(summary), ".SH OPTIONS"]

    in_option = False
    for line in lines[2:]:
        if not line.strip():
            in_option = False
            continue
        option = OPTION.match(line)
        more = CONTINUATION.match(line)
        if in_option and more and not line.lstrip().startswith("-"):
            out.append(roff(more.group(1)))
        elif option:
            out += [".TP", option_tag(option.group(1).strip())]
            if option.group(2):
                out.append(roff(option.group(2)))
            in_option = True
        elif line.endswith(":") and not line.startswith(" "):
            out.append(".SS " + roff(line[:-1]))
            in_option = False
        else:
            out += [".PP", roff(line.strip())]
            in_option = False
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__.strip().split("\n\n")[1])
    program, version, date, target = sys.argv[1:]
    help_text = subprocess.run([program, "--help"], check=True, capture_output=True, text=True).stdout
    data = page(help_text, version, date).encode("utf-8")
    with open(target, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as packed:
            packed.write(data)


if __name__ == "__main__":
    main()
