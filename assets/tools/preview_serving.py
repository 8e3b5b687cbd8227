#!/usr/bin/env python3
"""The serving step's screens, drawn like preview_scene.py draws the others, with two things only
this step needs: the drink bar emptied to a fraction, and bites cut out of the pie.

    preview_serving.py ASSETS_DIR OUT.png SCENE      (scenes: see SCENES; "list" lists them)

The cook and the tray card stand in the cook's group, which the game draws before the table.
Bites are the bite picture's alpha taken out of the pie and its decoration (the canvas copy the
game bites), at layer points with the rotation of each bite.
"""

import base64
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402


def cook_group(dx=0.0, cook="main-character1.png", card=None, lid="eyeclose1.png"):
    items = [("eye-white-part.png", 202.01, 549.13, {}), (cook, 263.46, 351.01, {}),
             ("eyeball1.png", 171.04, 548.64, {}), ("eyeball2.png", 230.87, 548.15, {}),
             (lid, 202.98, 551.15, {})]
    if card:
        items.append((card, 490.6, 393.89, {}))
    return [(f, x + dx, y, o) for f, x, y, o in items]


PLATE_XY = (496.6, 180.29)
ITEMS = [  # the served sprites in the game's creation order, by the serving step that shows them
    (1, ("color_paper.png", 511.03, 98.41, {})),
    (4, ("knife-main.png", 269.94, 176.8, {})),
    (3, ("spoon-main.png", 694.23, 187.74, {})),
    (5, ("back_glass.png", 118.68, 244.16, {})),
    (5, ("straw.png", 165.53, 280.08, {})),
    (5, ("cold_drink.png", 118.68, 256.16, {"bar": 1.0})),
    (5, ("frant_glass.png", 116.73, 239.14, {})),
    (6, ("paper_main.png", 903.38, 201.2, {})),
    (2, ("plate.png",) + PLATE_XY + ({},)),
    (7, ("Apple-pie.png",) + PLATE_XY + ({"bitten": True},)),
    (8, ("apple_pie_on_decotation.png",) + PLATE_XY + ({"bitten": True},)),
]
TARGETS = {1: PLATE_XY, 2: PLATE_XY, 3: (694.23, 187.74), 4: (269.94, 176.8), 5: (118.68, 244.16),
           6: (903.38, 201.2), 7: PLATE_XY, 8: PLATE_XY}


def serving(served, cook_dx=0.0, card=None, carried=None, drink=1.0, cook="main-character1.png"):
    """The table with the items of steps below `served`; the marker on the next target."""
    items = [("BG_iphone5.png", 512, 384, {})] + cook_group(cook_dx, cook, card)
    items.append(("table.png", 512.97, 145.35, {"sx": 1.35}))
    for step, (f, x, y, o) in ITEMS:
        if step < served:
            o = dict(o)
            if "bar" in o:
                o["bar"] = drink
            items.append((f, x, y, o))
    if served <= 8:
        items.append(("hint.png",) + TARGETS[served] + ({"rot": 20},))
    if carried:
        items.append(carried)
    return items + [("Setting.png", -118, 714, {"s": 0.9})]


BITES = [(430, 184, 0), (500, 204, 124), (566, 182, 251)]

SCENES = {
    # the cook has slid in with the first card; the marker waits on the plate
    "serving": serving(1, card="s7_thumb_1.png"),
    # the knife card carried toward the marker beside the plate; the cook has gone out to the left
    "serving-carry": serving(4, cook_dx=-820, carried=("s7_thumb_4.png", 330, 240, {})),
    "serving-glass": serving(5, card="s7_thumb_5.png"),
    # everything served, the cook back with its thumbs up
    "serving-done": serving(9, cook="main-character.png"),
    # three bites out of the pie and the glass half drunk
    "serving-eaten": serving(9, cook="main-character.png", drink=0.5) + [("bites",) + tuple(BITES)],
    "serving-empty": serving(9, cook="main-character.png", drink=0.0) + [("bites",) + tuple(BITES)],
}


def image_tag(assets, file_name, x, y, o):
    path = os.path.join(assets, file_name)
    w, h = manifest.png_size(path)
    with open(path, "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    sx, sy = o.get("sx", o.get("s", 1.0)), o.get("sy", o.get("s", 1.0))
    place = "translate(%.3f %.3f) rotate(%.3f) scale(%.4f %.4f) translate(%.3f %.3f)" % (
        x, 768 - y, o.get("rot", 0), sx, sy, -0.5 * w, -0.5 * h)
    return w, h, place, '<image href="data:image/png;base64,%s" width="%d" height="%d" transform="%s"/>' % (
        data, w, h, place)


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "list":
        print(" ".join(sorted(SCENES)))
        return
    if len(sys.argv) != 4 or sys.argv[3] not in SCENES:
        sys.exit(__doc__)
    assets, out, name = sys.argv[1:4]
    scene = SCENES[name]
    bites = [e for e in scene if e[0] == "bites"]
    defs, parts = [], []
    if bites:
        # white keeps, the bite's alpha (turned black) takes away
        marks = []
        for bx, by, rot in bites[0][1:]:
            _, _, _, tag = image_tag(assets, "eatting_img.png", bx, by, {"rot": rot})
            marks.append(tag.replace("<image ", '<image filter="url(#black)" '))
        defs.append('<filter id="black"><feColorMatrix type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 1 0"/>'
                    '</filter><mask id="bitten" maskUnits="userSpaceOnUse" x="-2000" y="-2000" width="5000" height="5000">'
                    '<rect x="-2000" y="-2000" width="5000" height="5000" fill="white"/>%s</mask>' % "".join(marks))
    for entry in scene:
        if entry[0] == "bites":
            continue
        file_name, x, y, o = entry
        if not os.path.exists(os.path.join(assets, file_name)):
            continue
        w, h, place, image = image_tag(assets, file_name, x, y, o)
        if "bar" in o:
            # a bar sinking from the top: only the lower fraction of the picture shows
            clip = "bar%d" % len(parts)
            defs.append('<clipPath id="%s"><rect x="0" y="%.3f" width="%d" height="%.3f" transform="%s"/></clipPath>'
                        % (clip, h * (1 - o["bar"]), w, h * o["bar"], place))
            image = '<g clip-path="url(#%s)">%s</g>' % (clip, image)
        if o.get("bitten") and bites:
            image = '<g mask="url(#bitten)">%s</g>' % image
        parts.append('<g transform="matrix(0.75 0 0 1 128 0)">%s</g>' % image)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720" viewBox="0 0 1024 768" '
           'preserveAspectRatio="none"><defs>%s</defs><rect width="1024" height="768"/>%s</svg>'
           % ("".join(defs), "".join(parts)))
    subprocess.run(["rsvg-convert", "--format=png", "-o", out], input=svg.encode("utf-8"), check=True)


if __name__ == "__main__":
    main()
