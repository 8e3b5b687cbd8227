#!/usr/bin/env python3
"""Draws the generated pictures where the game puts them, as one 16:9 frame, to judge the art
in place without running the game.

    preview_scene.py ASSETS_DIR OUT.png SCENE        (scenes: see SCENES; "list" lists them)

Layer x is squeezed by 0.75 about x 512 like the game's wide-screen layout, the design space is
stretched over 1280 x 720 like the window, and sprites are centred on their positions unless a
scene says otherwise. Only pictures that exist are drawn.
"""

import base64
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402


def kitchen(items, cook="main-character.png", lid="eyeclose1.png"):
    """The frame every cooking step shares, with the step's own sprites on top."""
    return [
        ("BG_iphone5.png", 512, 384, {}),
        ("eye-white-part.png", 202.01, 549.13, {}),
        (cook, 263.46, 351.01, {}),
        ("eyeball1.png", 171.04, 548.64, {}),
        ("eyeball2.png", 230.87, 548.15, {}),
        (lid, 202.98, 551.15, {}),
        ("table.png", 512.97, 145.35, {"sx": 1.35}),
    ] + items + [("Setting.png", -118, 714, {"s": 0.9})]


BOWL = ("blue-bowel.png", 512.97, 200.23, {})
RIM = ("blue-bowel-top.png", 512.97, 200.23, {})
TRAY = [
    ("egg_glass_bowel.png", 847.93, 204.77, {}),
    ("main-egg1.png", 808.53, 203.71, {}),
    ("main-egg2.png", 887.97, 208.74, {}),
    ("egg_glass_bowel_top.png", 848.58, 205.25, {}),
]

APPLE_BOWL = [
    ("apple_glass_bowel.png", 172.02, 196.74, {}),
    ("bowel_apple4.png", 162.61, 191.23, {}),
    ("bowel_apple5.png", 227.95, 205.74, {}),
    ("bowel_apple1.png", 175.1, 270.59, {}),
    ("bowel_apple3.png", 108.63, 233.14, {}),
    ("bowel_apple2.png", 234.92, 251.14, {}),
    ("apple_glass_bowel_top.png", 172.5, 194.72, {}),
]
PLATE = ("s2_plate.png", 482.01, 192.77, {})


def steel_bowl(x, y, scale=1.0, pieces="1-apple-pices.png"):
    """The steel bowl and its children, which sit in its bottom-left-origin space (310 x 219)."""
    def child(lx, ly):
        return x + (lx - 155) * scale, y + (ly - 109.5) * scale
    items = [("apple-steel-bowl.png", x, y, {"s": scale})]
    if pieces:
        items.append((pieces,) + child(152.56, 102.38) + ({"s": scale},))
    return items + [("apple-steel-bowl-top.png",) + child(155.16, 109.36) + ({"s": scale},)]


SCENES = {
    "splash": [("SplashScreen.png", 512, 384, {"sx": 1.165, "sy": 1.3, "unsqueezed": True})],
    "title": [
        ("Main_bg.png", 512, 384, {"sx": 1.35}),
        ("main_Table.png", 184.74, 152, {}),
        ("character.png", 930, 270, {}),
        ("More_apps.png", 1149.25, 731.85, {}),
        ("play.png", 621.76, 300.25, {}),
        ("title.png", 100.43, 532.67, {}),
    ],
    "egg-start": kitchen([BOWL, ("hand-mixer-thumb.png", 187.1, 205.25, {})] + TRAY
                         + [RIM, ("hint.png", 500, 282.1, {"rot": 20}), ("hand.png", 830, 169.26, {})]),
    "egg-crack": kitchen([BOWL, ("egg-mixer-1.png", 513.46, 214.25, {}),
                          ("brocken-egg-4.png", 512, 318.01, {}), RIM], lid="eyeclose.png"),
    "egg-whisk": kitchen([BOWL, ("egg-mixer-5.png", 513.46, 214.25, {}),
                          ("hand-mixer-main.png", 470, 305, {}), ("errow-3.png", 512.49, 267.59, {}), RIM]),
    "egg-done": kitchen([BOWL, ("egg-mixer-9.png", 513.46, 214.25, {}), ("hand-mixer-main.png", 600, 305, {}), RIM,
                         ("black-background.png", 512, 384, {"sx": 1.35}),
                         ("next.png", 1102.88, 142.83, {"ay": 0.25})], cook="main-character1.png"),
    # the apple step: an apple on the plate, its skin still on, the peeler waiting, the knife parked
    "apple": kitchen([PLATE] + APPLE_BOWL[:3] + APPLE_BOWL[4:]
                     + [("katting-apple-5.png", 484.6, 217.17, {}), ("apple.png", 476.01, 246.19, {}),
                        ("peeler-thumb-.png", 835.61, 175.26, {}), ("Knife_front.png", 1300, 215.22, {}),
                        ("hand.png", 869.49, 148.35, {})]),
    "apple-start": kitchen([PLATE] + APPLE_BOWL + [("peeler-thumb-.png", 835.61, 175.26, {}),
                                                  ("hint.png", 479.09, 219.2, {"rot": 20}),
                                                  ("hand.png", 243.52, 185.23, {})]),
    "apple-cut": kitchen([PLATE] + APPLE_BOWL[:3] + APPLE_BOWL[4:]
                         + [("katting-apple-9.png", 484.6, 217.17, {}), ("Knife_front1.png", 498.35, 247.71, {})]),
    "apple-carry": kitchen([PLATE] + APPLE_BOWL[:3] + APPLE_BOWL[4:] + steel_bowl(824.58, 215.22, pieces=None)
                           + [("katting-apple-12.png", 484.6, 217.17, {}), ("hint.png", 824.58, 215.22, {}),
                              ("hand.png", 535.99, 170.32, {})]),
    "apple-done": kitchen([PLATE] + APPLE_BOWL[:1] + APPLE_BOWL[6:] + steel_bowl(493.03, 364.95, 1.3, "2-apple-pices.png")
                          + [("black-background.png", 512, 384, {"sx": 1.35}),
                             ("next.png", 1102.88, 142.83, {"ay": 0.25})], cook="main-character1.png"),
}


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "list":
        print(" ".join(sorted(SCENES)))
        return
    if len(sys.argv) != 4 or sys.argv[3] not in SCENES:
        sys.exit(__doc__)
    assets, out, name = sys.argv[1:4]
    parts = []
    for file_name, x, y, o in SCENES[name]:
        path = os.path.join(assets, file_name)
        if not os.path.exists(path):
            continue
        w, h = manifest.png_size(path)
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        sx, sy = o.get("sx", o.get("s", 1.0)), o.get("sy", o.get("s", 1.0))
        ax, ay = o.get("ax", 0.5), o.get("ay", 0.5)
        # y up in the design, y down in SVG; rotation clockwise in both
        place = "translate(%.3f %.3f) rotate(%.3f) scale(%.4f %.4f) translate(%.3f %.3f)" % (
            x, 768 - y, o.get("rot", 0), sx, sy, -ax * w, -(1 - ay) * h)
        image = '<image href="data:image/png;base64,%s" width="%d" height="%d" transform="%s"/>' % (
            data, w, h, place)
        parts.append(image if o.get("unsqueezed") else
                     '<g transform="matrix(0.75 0 0 1 128 0)">%s</g>' % image)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720" viewBox="0 0 1024 768" '
           'preserveAspectRatio="none"><rect width="1024" height="768"/>%s</svg>' % "".join(parts))
    subprocess.run(["rsvg-convert", "--format=png", "-o", out], input=svg.encode("utf-8"), check=True)


if __name__ == "__main__":
    main()
