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


def held(name, w, h, x, y, rot=0.0, children=()):
    """A container and its children, which sit in its bottom-left-origin space and turn with it;
    children are (file, cx, cy, options) with the child's anchor in options (default centre)."""
    import math
    a = math.radians(rot)
    items = [(name, x, y, {"rot": rot})]
    for file_name, cx, cy, o in children:
        dx, dy = cx - w / 2.0, cy - h / 2.0
        # clockwise by rot on screen, y up in the design
        lx = x + dx * math.cos(a) + dy * math.sin(a)
        ly = y - dx * math.sin(a) + dy * math.cos(a)
        items.append((file_name, lx, ly, dict(o, rot=rot)))
    return items


def flour_bowl(x, y, rot=0.0, flour=1.0):
    inside = [("atta-1.png", 1.3, 95, {"ax": 0, "s": flour})] if flour else []
    return held("s5-blue-bowl.png", 198, 157, x, y, rot, inside + [("s5-blue-bowl-top.png", 99.22, 78.47, {})])


def sugar_bowl(x, y, rot=0.0, sugar=1.0):
    inside = [("yellow bowl suger.png", 4.38, 112.35, {"ax": 0, "s": sugar})] if sugar else []
    return held("yellow-bowl1.png", 186, 148, x, y, rot, inside + [("yellow-bowl1-top.png", 93.22, 73.93, {})])


def jug(x, y, rot=0.0):
    return held("jug1.png", 136, 180, x, y, rot, [("jug1-top.png", 67.77, 89.9, {})])


def dough_bowl(flour=1.0, sugar=1.0, milk=None, streams=(), containers=(), mixer=(1300, 194.23), top=()):
    """The dough step in the game's drawing order: bowl, heaps, containers, marker and streams,
    the rim (z 15), the mixer."""
    items = [("green-bowl.png", 480, 210, {})]
    if sugar:
        items.append(("yellow bowl suger.png", 517.03, 160, {"s": sugar, "ay": 0}))
    if flour:
        items.append(("green_item1.png", 466.12, 150, {"s": flour, "ay": 0}))
    items += list(containers) + list(streams)
    if milk:
        items.append((milk, 494.98, 310.07, {}))
    return items + [("green-bowl-top.png", 480.06, 209.71, {}), ("s5-hand-mixer-thumb.png",) + tuple(mixer) + ({},)] + list(top)


HINT_FLOUR = ("hint.png", 606.84, 482.74, {"rot": 20})


BIG_BOWL = ("steel-big-bowl.png", 496.11, 196.74, {})
BIG_RIM = ("steel-big-bowl-top.png", 496.11, 196.74, {})


def sugar_bowl(x, y, rot=0.0, sugar=1.0):
    """The sugar bowl with its sugar (anchored left-middle at (12.81, 90.39)) and its rim, both in
    its bottom-left-origin space (206 x 166), turned with it."""
    import math
    a = math.radians(-rot)
    def child(lx, ly):
        dx, dy = lx - 103, ly - 83
        return x + dx * math.cos(a) - dy * math.sin(a), y + dx * math.sin(a) + dy * math.cos(a)
    items = [("sugar-bowl.png", x, y, {"rot": rot})]
    if sugar > 0:
        items.append(("s3-sugar-6.png",) + child(12.81, 90.39) + ({"rot": rot, "ax": 0, "sx": sugar},))
    return items + [("sugar-bowl-top.png",) + child(103.28, 82.93) + ({"rot": rot},)]


def oven(x=682.23, door="close_door.png", switch="owan-off-button.png", gauge=0.0, dish=None):
    """The oven, its switch and panel (children at (633, 299) and (626.79, 177.77) of its 657 x 406
    space), the door, the dish where the step puts it and the gauge filled to a fraction."""
    ox, oy = x - 328.5, 271 - 203
    items = [("owan.png", x, 271, {}), (switch, ox + 633, oy + 299, {}), ("owan-panel1.png", ox + 626.79, oy + 177.77, {})]
    inside = dish is not None and dish[1] == 782.59
    if inside and door == "open_door.png":
        items += [(door, x, 271, {}), dish]
    elif inside:
        items += [dish, (door, x, 271, {})]
    else:
        items += [(door, x, 271, {})] + ([dish] if dish else [])
    if gauge > 0:
        items.append(("owan-panel2.png", x - 682.23 + 980.47, 245.62, {"crop_bottom": gauge}))
    return items



def dough_bowl_at(x, y, dough=True):
    """The pie step's navy bowl with its children at (97.76, 78) and (101.65, 74.42) of its 200 x 150
    bottom-left-origin space."""
    items = [("dark-blue-bowl.png", x, y, {})]
    if dough:
        items.append(("atta_circle.png", x - 100 + 97.76, y - 75 + 78, {}))
    return items + [("dark-blue-bowl-top.png", x - 100 + 101.65, y - 75 + 74.42, {})]


def pie_dish(*layers, top=None):
    """The pie dish and what lies in it, at the places the pie step gives them."""
    items = [("s6-bowel.png", 857.49, 191.23, {})]
    names = {"crust": ("shape.png", 858.47, 193.26, {}), "filling": ("apple_mixing_owen1.png", 867.55, 216.2, {}),
             "crumble": ("paneer1.png", 858.47, 210, {})}
    items += [names[n] for n in layers]
    return items + ([(top, 859.44, 217.2, {})] if top else [])


BOARD = ("wood.png", 431.58, 208.25, {})
PIE_SHEET = (430.61, 222.68)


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
    # the dough step: the flour bowl waiting, the sugar bowl, the jug and the mixer parked at x 1300
    "dough": kitchen(dough_bowl(0, 0, containers=flour_bowl(838.53, 217.17) + sugar_bowl(1300, 217.17) + jug(1300, 217.17),
                                top=[HINT_FLOUR, ("hand.png", 869.49, 189.28, {})])),
    # 1.6 s into the flour pour: the bowl tilted, half its flour gone, the heap growing
    "dough-flour": kitchen(dough_bowl(0.55, 0, containers=flour_bowl(606.84, 482.74, -40, 0.45)
                                      + sugar_bowl(1300, 217.17), streams=[("atta-2.png", 504.06, 330.98, {})])),
    "dough-sugar": kitchen(dough_bowl(1, 0.6, containers=sugar_bowl(612.84, 470.74, -40, 0.4) + jug(1300, 217.17),
                                      streams=[("sugar-1.png", 507.95, 339.98, {})])),
    "dough-milk": kitchen(dough_bowl(1, 1, "milk-4.png", containers=jug(638.78, 410.83, -60))),
    "dough-mixer": kitchen(dough_bowl(1, 1, "milk-7.png", mixer=(837.55, 194.23),
                                      top=[("hand.png", 874.52, 176.31, {})])),
    # the mixer tapped: the frames over the heaps, which stay shown under them
    "dough-tap": kitchen([("yellow bowl suger.png", 517.03, 160, {"ay": 0}), ("green_item1.png", 466.12, 150, {"ay": 0}),
                          ("s5_bowl_1.png", 481.03, 287.05, {}), ("hand.png", 541.02, 321.01, {})]),
    "dough-mix": kitchen([("yellow bowl suger.png", 517.03, 160, {"ay": 0}), ("green_item1.png", 466.12, 150, {"ay": 0}),
                          ("s5_bowl_9.png", 481.03, 287.05, {})], lid="eyeclose.png"),
    "dough-done": kitchen([("yellow bowl suger.png", 517.03, 160, {"ay": 0}), ("green_item1.png", 466.12, 150, {"ay": 0}),
                           ("s5_bowl_17.png", 481.03, 287.05, {}), ("black-background.png", 512, 384, {"sx": 1.35}),
                           ("next.png", 1102.88, 142.83, {"ay": 0.25})], cook="main-character1.png"),
    # the filling step: the apples waiting, the sugar pouring, the pepper puffing, the stirring
    "filling": kitchen([BIG_BOWL, ("s3_apple_1.png", 143.65, 220.17, {}), BIG_RIM]
                       + sugar_bowl(1500, 217.74)
                       + [("spoon-thumb.png", -300, 181.26, {}), ("hint.png", 557.4, 395.92, {"rot": 20}),
                          ("hand.png", 193.58, 164.32, {})]),
    "filling-pour": kitchen([BIG_BOWL, ("s3_apple_7.png", 557.4, 395.92, {})]
                            + sugar_bowl(613.82, 514.19, -50, 0.5)
                            + [("s3-sugar-6.png", 515.08, 207.69, {"s": 0.5}), ("sugar-1.png", 534.05, 329.53, {}),
                               BIG_RIM]),
    "filling-pepper": kitchen([BIG_BOWL, ("s3_apple_7.png", 557.4, 395.92, {}), ("s3-sugar-6.png", 515.08, 207.69, {}),
                               ("papper_img_1.png", 475.03, 201.2, {}), ("pepper_anim_4.png", 465, 225, {}), BIG_RIM,
                               ("paper-botal.png", 545, 310, {"rot": -130}), ("spoon-thumb.png", 158, 181.26, {}),
                               ("hand.png", 203.47, 138.38, {})]),
    "filling-stir": kitchen([BIG_BOWL, ("apple_mixing_5.png", 500, 282.1, {}), BIG_RIM]),
    "filling-stirred": kitchen([BIG_BOWL, ("apple_mixing_12.png", 500, 282.1, {}), BIG_RIM]),
    # the oven: arrived (tap the door), open with the dish in, baking with the gauge half full, done
    "oven": kitchen([("own_plate_1.png", 196.11, 196.74, {})] + oven()
                    + [("hand.png", 892.35, 256.16, {})]),
    "oven-open": kitchen(oven(door="open_door.png", dish=("own_plate_1.png", 782.59, 290.61, {}))
                         + [("hand.png", 479.09, 239.14, {})]),
    "oven-baking": kitchen(oven(switch="owan-on-button.png", gauge=0.5,
                                dish=("own_plate_1.png", 782.59, 290.61, {}))),
    "oven-switch": kitchen(oven(dish=("own_plate_2.png", 782.59, 290.61, {}))
                           + [("hand.png", 1022.22, 324.99, {})]),
    "oven-done": kitchen(oven(door="open_door.png")
                         + [("own_plate_2.png", 519.94, 457.28, {"s": 1.3}),
                            ("black-background.png", 512, 384, {"sx": 1.35}),
                            ("next.png", 1102.88, 142.83, {"ay": 0.25})], cook="main-character1.png"),
    # the pie step: the dough to the board, rolling, cutting row 5, pouring, the first strip, brushing,
    # the pie in the oven, the baked pie shown at the end
    "pie": kitchen([BOARD, ("s6_item_1.png", 435, 300.1, {})] + dough_bowl_at(131.65, 206.23) + pie_dish()
                   + [("hint.png", 430.61, 222.68, {"rot": 20}), ("hand.png", 161.64, 188.23, {})]),
    "pie-roll": kitchen([BOARD, ("s6_image_5.png",) + PIE_SHEET + ({},), ("s6_item_2.png", 435, 226, {})]
                        + dough_bowl_at(-350, 206.23) + pie_dish() + [("hand.png", 465.15, 257.13, {})]),
    "pie-crust": kitchen([BOARD, ("s6_item_1.png", 435, 300.1, {})] + dough_bowl_at(131.65, 206.23) + pie_dish("crust")
                         + [("s6_image_9.png", 700, 215, {}), ("hand.png", 700, 215, {})]),
    "pie-cut": kitchen([BOARD, ("cutting-5.png",) + PIE_SHEET + ({},), ("cutter1.png", 379.22, 250, {})]
                       + pie_dish("crust") + [("hand.png", 379.22, 250, {})]),
    "pie-fill": kitchen([BOARD, ("cutting-8.png",) + PIE_SHEET + ({},), ("s6_paneer_1.png", 150, 193.26, {})]
                        + pie_dish("crust", "filling") + [("s6_apple_3.png", 824.42, 482.74, {"s": 0.7}),
                                                          ("apple_mixing_owen1.png", 840, 330, {"s": 0.7})]),
    "pie-topping": kitchen([BOARD, ("cutting-8.png",) + PIE_SHEET + ({},)] + pie_dish("crust", "filling")
                           + [("s6_paneer_2.png", 860, 482.74, {}), ("paneer-pices.png", 864.42, 330, {}),
                              ("hint.png", 880, 482.74, {"rot": 30})]),
    "pie-strip": kitchen([BOARD, ("cutting-9.png",) + PIE_SHEET + ({},)] + pie_dish("crust", "filling", "crumble")
                         + [("cutting-10.png", 640, 210, {}), ("hand.png", 640, 210, {})]),
    "pie-lattice": kitchen([BOARD, ("cutting-9.png",) + PIE_SHEET + ({},)] + pie_dish("crust", "filling", "crumble", top="pices_1.png")
                           + [("hand.png", 463.2, 148.35, {})]),
    "pie-brush": kitchen([("redi_egg_mix.png", 150, 208, {}), ("brush-thumb.png", 478.12, 200.23, {})]
                         + pie_dish("crust", "filling", "crumble", top="pices_4.png")
                         + [("brush-2.png", 880, 200, {}), ("hand.png", 187.58, 190.26, {})]),
    "pie-oven": kitchen([("s6_apple_pie1.png", 207.49, 191.23, {})] + oven(door="open_door.png")
                        + [("hand.png", 235.41, 177.29, {})]),
    "pie-baking": kitchen(oven(switch="owan-on-button.png", gauge=0.6, dish=("s6_apple_pie2.png", 782.59, 290.61, {}))),
    "pie-in": kitchen(oven(door="open_door.png", dish=("s6_apple_pie1.png", 782.59, 290.61, {}))
                      + [("hand.png", 498.06, 233.14, {})]),
    "pie-done": kitchen(oven(x=1582.23, door="open_door.png")
                        + [("s6_apple_pie2.png", 519.94, 457.28, {"s": 1.3}),
                           ("black-background.png", 512, 384, {"sx": 1.35}),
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
        if "crop_bottom" in o:
            # a bar growing from the bottom: only the lower fraction of the picture shows
            clip = "clip%d" % len(parts)
            image = ('<clipPath id="%s"><rect x="0" y="%.3f" width="%d" height="%.3f" transform="%s"/></clipPath>'
                     '<g clip-path="url(#%s)">%s</g>' % (clip, h * (1 - o["crop_bottom"]), w, h * o["crop_bottom"],
                                                          place, clip, image))
        parts.append(image if o.get("unsqueezed") else
                     '<g transform="matrix(0.75 0 0 1 128 0)">%s</g>' % image)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720" viewBox="0 0 1024 768" '
           'preserveAspectRatio="none"><rect width="1024" height="768"/>%s</svg>' % "".join(parts))
    subprocess.run(["rsvg-convert", "--format=png", "-o", out], input=svg.encode("utf-8"), check=True)


if __name__ == "__main__":
    main()
