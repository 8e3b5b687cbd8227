#!/usr/bin/env python3
"""Checks that every asset the game's sources name is in the manifest and was generated.

Scans C++ sources for string literals ending in .png, .mp3 or .plist. A printf-style numbered
name ("errow-%d.png") is expanded over the numbers the code uses with it: a frame count right
after it in the call (pattern, N) -> 1..N, or (pattern, A, B) -> A..B, else the range of the
for loop just above it. When neither can be seen, the manifest must hold a numbered run of such
files. Also fails when a manifest row has no generated file.
"""

import argparse
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402

SOURCE_SUFFIXES = (".cpp", ".cc", ".cxx", ".h", ".hpp", ".hh", ".inl", ".ipp")
ASSET_NAME = re.compile(r"\.(png|mp3|plist)$")
# a whole file name, not a piece of one such as ".png" or ").png" glued to other text at run time
FILE_NAME = re.compile(r"^[A-Za-z0-9_%][A-Za-z0-9 _%.+-]*\.(png|mp3|plist)$")
NUMBER_FIELD = re.compile(r"%0?(\d*)[diu]")
CALL_COUNT = re.compile(r"\s*,\s*(\d+)\s*(?:,\s*(\d+)\s*)?\)")
FOR_RANGE = re.compile(r"for\s*\(\s*(?:[\w:]+\s+)?(\w+)\s*=\s*(\d+)\s*;\s*\1\s*(<=|<)\s*(\d+)")
# written by the game at run time, not shipped
RUNTIME_FILES = {"Image_Save.png"}


def string_literals(text):
    """(line, value, end offset) of every string literal outside comments."""
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delim = text[i + 2:open_paren]
            close = text.find(")" + delim + '"', open_paren)
            close = n if close < 0 else close
            end = min(n, close + len(delim) + 2)
            yield line, text[open_paren + 1:close], end
            line += text.count("\n", i, end)
            i = end
        elif c == '"':
            j, value = i + 1, []
            while j < n and text[j] != '"':
                if text[j] == "\\" and j + 1 < n:
                    value.append(text[j + 1])
                    j += 2
                else:
                    value.append(text[j])
                    j += 1
            yield line, "".join(value), j + 1
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        else:
            i += 1


def loop_range(lines, line_number):
    """Values of the nearest for loop in the dozen lines up to the given one, or None."""
    for k in range(line_number - 1, max(-1, line_number - 13), -1):
        match = FOR_RANGE.search(lines[k])
        if match:
            first, op, last = int(match.group(2)), match.group(3), int(match.group(4))
            return range(first, last + 1 if op == "<=" else last)
    return None


def asset_names(text, listed):
    """(line, name, kind, names) for every asset name in a source's string literals. kind "names":
    the files it names (a numbered name expanded over the numbers the code uses with it); "run": a
    numbered name whose numbers cannot be seen, with the (number, file) pairs of the listed files
    it matches, in number order; "unreadable": a name whose files cannot be told."""
    lines = text.split("\n")
    for line, value, end in string_literals(text):
        if not ASSET_NAME.search(value):
            continue
        name = os.path.basename(value)
        if not FILE_NAME.match(name):
            continue
        if "%" not in name:
            yield line, name, "names", [name]
        elif NUMBER_FIELD.search(name) and len(re.findall(r"%", name)) == 1:
            call = CALL_COUNT.match(text, end)
            if call and call.group(2):
                numbers = range(int(call.group(1)), int(call.group(2)) + 1)
            elif call:
                numbers = range(1, int(call.group(1)) + 1)
            else:
                numbers = loop_range(lines, line)
            if numbers is not None:
                yield line, name, "names", [name % i for i in numbers]
            else:
                pattern = re.compile("^" + NUMBER_FIELD.sub(r"(\\d+)", re.escape(name).replace(r"\%", "%")) + "$")
                yield line, name, "run", sorted((int(m.group(1)), m.group(0)) for m in map(pattern.match, listed) if m)
        else:
            yield line, name, "unreadable", []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()

    rows = manifest.read(args.manifest)
    listed = {row["name"] for row in rows}
    missing = {}       # name -> first place it is named
    unreadable = []
    named = set()
    for folder in args.folders:
        top = os.path.join(args.root, folder)
        for base, _, files in sorted(os.walk(top)):
            for file_name in sorted(files):
                if not file_name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(base, file_name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                where_base = os.path.relpath(path, args.root)
                for line, name, kind, names in asset_names(text, listed):
                    where = "%s:%d" % (where_base, line)
                    if kind == "unreadable":
                        unreadable.append("%s (%s)" % (name, where))
                        continue
                    if kind == "run":
                        found = [number for number, _ in names]
                        if not found:
                            missing.setdefault(name, where)
                        elif found != list(range(found[0], found[0] + len(found))):
                            missing.setdefault("%s (numbers %s are not a run)" % (name, found), where)
                        named.add(name)
                        continue
                    for one in names:
                        named.add(one)
                        if one not in listed and one not in RUNTIME_FILES:
                            missing.setdefault(one, where)

    not_built = sorted(row["name"] for row in rows
                       if not os.path.exists(os.path.join(args.assets, row["name"])))
    for item in unreadable:
        print("note: cannot tell which files %s names" % item)
    print("%d asset names found in the sources, %d rows in the manifest" % (len(named), len(rows)))
    failed = False
    if missing:
        print("missing from the manifest: " + ", ".join("%s (%s)" % (k, missing[k]) for k in sorted(missing)))
        failed = True
    if not_built:
        print("in the manifest but not generated: " + ", ".join(not_built))
        failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
