#!/usr/bin/env python3
"""Stages a native build's asset folder for the web's packages: the game's files in DST/main, each
voice pack in DST/voice/<language> (a page downloads only the one it speaks), the contact sheet
(a picture for people checking the art) left out, and every picture recompressed losslessly with
optipng when it is there (the same pixels, about a third fewer bytes to download).

    stage_assets.py SRC DST [--optipng PATH] [--jobs N]

A file is staged again only when its source is newer than the staged copy; staged files whose
source is gone are removed. DST/stamp is touched at the end.
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys

LEFT_OUT = {"contact-sheet.png"}


def staged_path(relative, dst):
    parts = relative.split(os.sep)
    if parts[0] == "voice" and len(parts) > 2:
        return os.path.join(dst, "voice", *parts[1:])
    return os.path.join(dst, "main", relative)


def stage(src_file, dst_file, optipng):
    os.makedirs(os.path.dirname(dst_file), exist_ok=True)
    partial = dst_file + ".partial"
    if os.path.exists(partial):
        os.remove(partial)
    if optipng and src_file.endswith(".png"):
        # -strip all drops text and time chunks; the pixels stay exactly as they were.
        done = subprocess.run([optipng, "-quiet", "-o2", "-strip", "all", "-out", partial, src_file],
                              capture_output=True, text=True)
        if done.returncode != 0 or not os.path.exists(partial):
            raise RuntimeError("optipng failed on %s: %s" % (src_file, done.stderr.strip()))
        # A file optipng cannot shrink is kept as it came.
        if os.path.getsize(partial) >= os.path.getsize(src_file):
            shutil.copyfile(src_file, partial)
    else:
        shutil.copyfile(src_file, partial)
    os.replace(partial, dst_file)
    return os.path.getsize(src_file), os.path.getsize(dst_file)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("src")
    parser.add_argument("dst")
    parser.add_argument("--optipng", default="")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    options = parser.parse_args(argv)
    src, dst = os.path.abspath(options.src), os.path.abspath(options.dst)
    if not os.path.isfile(os.path.join(src, "manifest.tsv")):
        print("stage_assets: %s is not a built asset folder (no manifest.tsv)" % src, file=sys.stderr)
        return 1

    wanted, work = set(), []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            relative = os.path.relpath(os.path.join(folder, name), src)
            if relative in LEFT_OUT:
                continue
            source, target = os.path.join(src, relative), staged_path(relative, dst)
            wanted.add(target)
            if not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(source):
                work.append((source, target))

    for folder, _, files in os.walk(dst):
        for name in files:
            path = os.path.join(folder, name)
            if path not in wanted and name != "stamp":
                os.remove(path)

    before = after = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        for size_in, size_out in pool.map(lambda job: stage(job[0], job[1], options.optipng), work):
            before += size_in
            after += size_out
    if work:
        print("stage_assets: %d files staged, %.2f MB to %.2f MB%s" % (
            len(work), before / 1e6, after / 1e6, "" if options.optipng else " (no optipng: pictures as built)"))
    with open(os.path.join(dst, "stamp"), "w") as f:
        f.write("%d files\n" % len(wanted))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
