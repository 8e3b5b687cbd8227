#!/usr/bin/env python3
"""Checks the #include lines of the engine and the game against the layers.

The engine (engine/) knows nothing of the game, the platform or SDL; the game (app/, menus/,
host/, kitchen/) may use the engine but neither the platform (platform/) nor SDL. Tests and the
platform itself are not checked: they may include anything.

    check_layering.py ROOT

prints one line per include that breaks a rule, as FILE:LINE: what, and exits 1 when there is any.
"""

import os
import re
import sys

GAME = ("app", "menus", "host", "kitchen")
# For each layer, the layers it may not include, with their names in the messages.
FORBIDDEN = {
    "engine": {"game": "game code", "platform": "platform code", "SDL": "SDL"},
    "game": {"platform": "platform code", "SDL": "SDL"},
}
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of_folder(top):
    if top == "engine":
        return "engine"
    if top in GAME:
        return "game"
    if top == "platform":
        return "platform"
    if re.match(r"SDL", top):
        return "SDL"
    return None


def target_layer(root, including, target, quoted):
    """The layer an include names: SDL by its header's name, project code by its top folder."""
    if re.match(r"SDL", target.split("/")[0]):
        return "SDL"
    rel = os.path.normpath(target)
    if quoted:
        # A quoted include may be relative to the including file.
        beside = os.path.normpath(os.path.join(os.path.dirname(including), target))
        if os.path.isfile(beside):
            rel = os.path.relpath(beside, root)
    return layer_of_folder(rel.split(os.sep)[0])


def main(argv):
    if len(argv) != 2:
        print("usage: check_layering.py ROOT", file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1])
    problems = []
    scanned = {"engine": 0, "game": 0}
    for top in ("engine",) + GAME:
        layer = layer_of_folder(top)
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(folder, name)
                scanned[layer] += 1
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        quoted, target = match.group(1) == '"', match.group(2)
                        named = target_layer(root, path, target, quoted)
                        what = FORBIDDEN[layer].get(named)
                        if what:
                            who = "the engine" if layer == "engine" else "game code"
                            problems.append(f"{os.path.relpath(path, root)}:{number}: {who} includes {what} ({target})")
    # A root without the engine is a mistake in the call, not a clean tree.
    if scanned["engine"] == 0:
        print(f"check_layering: no engine sources under {root}", file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    print(f"{len(problems)} include line(s) break the layers in {scanned['engine']} engine and "
          f"{scanned['game']} game files")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
