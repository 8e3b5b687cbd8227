#!/usr/bin/env python3
"""Writes the pictures each scene uses, for the game to decode ahead of time.

The same scan as check_names.py: every picture a scene's sources name (numbered frames expanded),
and the picture of every particle file they name. A source belongs to the scene whose class name
starts its file name (PlayArea_2_Peeling.cpp -> PlayArea_2); the kitchen every cooking step stands
in is shared by all of them. Output lines: "scene<TAB>picture", in the order the sources name them.
"""

import argparse
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_names  # noqa: E402
import manifest  # noqa: E402

SOURCE_SUFFIXES = check_names.SOURCE_SUFFIXES
# (folder, file-name pattern whose first group is the scene)
SCENE_FILES = [
    ("kitchen/steps", re.compile(r"^(PlayArea_\d+)(?!\d)")),
    ("menus", re.compile(r"^(SplashScreen|MainScreen)\.")),
]
# Sources whose pictures every scene of a kind uses: scene-name pattern -> source paths
SHARED = [
    (re.compile(r"^PlayArea_\d+$"), ["kitchen/KitchenSceneFrame.h", "kitchen/KitchenSceneFrame.cpp", "kitchen/KitchenSteps.cpp",
                                        "menus/SettingPannel.cpp"]),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)\.h"', re.M)
TEXTURE_OF_PARTICLES = re.compile(r"<key>\s*textureFileName\s*</key>\s*<string>\s*([^<\s][^<]*?)\s*</string>")


def pictures_in(path, rows, listed, particle_root):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for _, _, kind, names in check_names.asset_names(text, listed):
        if kind == "run":
            names = [name for _, name in names]
        for name in names:
            if name.endswith(".png") and name in listed:
                yield name
            elif name.endswith(".plist") and name in rows:
                source = os.path.join(particle_root, rows[name]["source"])
                if os.path.exists(source):
                    with open(source, encoding="utf-8", errors="replace") as f:
                        match = TEXTURE_OF_PARTICLES.search(f.read())
                    if match and match.group(1) in listed:
                        yield match.group(1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--root", required=True, help="the repository")
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()

    rows = {row["name"]: row for row in manifest.read(args.manifest)}
    listed = set(rows)
    particle_root = os.path.dirname(os.path.abspath(args.manifest))
    scenes = {}  # scene -> its pictures in order, no repeats
    for folder, pattern in SCENE_FILES:
        top = os.path.join(args.root, folder)
        for file_name in sorted(os.listdir(top)):
            match = pattern.match(file_name)
            if not match or not file_name.endswith(SOURCE_SUFFIXES):
                continue
            pictures = scenes.setdefault(match.group(1), [])
            path = os.path.join(top, file_name)
            sources = [path]
            # A part another scene's sources hold (the oven of the filling step, which the pie step
            # bakes in too) counts for every scene that includes its header.
            with open(path, encoding="utf-8", errors="replace") as f:
                for included in INCLUDE.findall(f.read()):
                    stem = os.path.basename(included)
                    part = pattern.match(stem + ".h")
                    # a part of a scene (PlayArea_3_Oven), not a whole other scene (MainScreen)
                    if not part or part.group(1) == stem or os.path.dirname(os.path.join(args.root, included)) != top:
                        continue
                    for suffix in (".h", ".cpp"):
                        other = os.path.join(args.root, included + suffix)
                        if os.path.exists(other) and other != path:
                            sources.append(other)
            for source in sources:
                for name in pictures_in(source, rows, listed, particle_root):
                    if name not in pictures:
                        pictures.append(name)
    for scene_pattern, sources in SHARED:
        shared = []
        for source in sources:
            for name in pictures_in(os.path.join(args.root, source), rows, listed, particle_root):
                if name not in shared:
                    shared.append(name)
        for scene, pictures in scenes.items():
            if scene_pattern.match(scene):
                # The kitchen first: it is built before the step's own pictures.
                scenes[scene] = shared + [name for name in pictures if name not in shared]

    lines = ["# The pictures each scene uses (written by assets/tools/scene_pictures.py): scene<TAB>picture"]
    for scene in sorted(scenes):
        lines += ["%s\t%s" % (scene, name) for name in scenes[scene]]
    with open(args.output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("%d scenes, %d pictures listed" % (len(scenes), sum(len(p) for p in scenes.values())))


if __name__ == "__main__":
    main()
