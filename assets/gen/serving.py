#!/usr/bin/env python3
"""The serving step: the laid table and what the cook brings for it.

The paper runner, plate, spoon, knife, the glass (back, front, straw and the drink that empties),
the napkin, the apple pie and its cream-and-cherry top; the eight round tray cards the cook
carries in; the bite shape that is cut out of the pie; and the crumb of the bite particles.

Each picture is drawn in its own pixels (y down). Pictures that stand together are drawn from
their layer places (design units, y up) through `Place`, so that the glass's parts, the straw and
the drink, and the pie on its plate, line up exactly as the game lays them out. The manifest's
`why` column gives the arithmetic behind each size.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (CREAM, GOLD, INK, PASTRY, PASTRY_DARK, RED, STROKE, WHITE, circle, document,  # noqa: E402
                    ellipse, fmt, path, pts)

PAPER = "#ffe3ec"
PAPER_DEEP = "#ff9fbd"
LACE = "#fffaf4"
PLATE_BLUE = "#7cc7ee"
WELL = "#dff1fb"
STEEL = "#dfe6ec"
STEEL_MID = "#b9c4cd"
STEEL_DARK = "#8d9aa6"
GLASS = "#d6f1fc"
JUICE = "#ffb21f"
JUICE_DEEP = "#f28a0c"
FILLING = "#e9a23b"
FILLING_DEEP = "#c8741f"
CRUST_LIGHT = "#ffd08a"
# the baked crust and the dish, as the pie step bakes them
BAKED = "#e99a3f"
BAKED_DARK = "#b86a26"
BAKED_LIGHT = "#f9c46e"
DISH = "#e4553a"
DISH_DEEP = "#b93a27"
NAPKIN = "#8fd3f4"
NAPKIN_DEEP = "#4aa3df"
LEAF = "#59b547"
CHERRY = "#e0263b"

BLUR = '<filter id="blur" x="-20%" y="-60%" width="140%" height="220%"><feGaussianBlur stdDeviation="3"/></filter>'


class Place:
    """A picture of w x h pixels whose centre the game puts at layer point (cx, cy)."""

    def __init__(self, w, h, cx, cy):
        self.w, self.h, self.cx, self.cy = w, h, cx, cy

    def x(self, lx):
        return lx - self.cx + self.w / 2.0

    def y(self, ly):
        return self.cy + self.h / 2.0 - ly

    def p(self, lx, ly):
        return self.x(lx), self.y(ly)


def shadow(cx, cy, rx, ry, opacity=0.22):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%s" filter="url(#blur)"/>'
            % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), INK, fmt(opacity)))


def ellipse_points(cx, cy, rx, ry, n, start=0.0):
    return [(cx + rx * math.cos(start + 2 * math.pi * i / n), cy + ry * math.sin(start + 2 * math.pi * i / n))
            for i in range(n)]


# --- layer places, fixed by the step -------------------------------------------------------------

PAPER_AT = Place(560, 300, 511.03, 98.41)
PLATE_AT = Place(344, 124, 496.6, 180.29)
PIE_AT = Place(270, 150, 496.6, 180.29)      # the pie and its decoration share this place
KNIFE_AT = Place(40, 130, 269.94, 176.8)
SPOON_AT = Place(52, 148, 694.23, 187.74)
GLASS_BACK_AT = Place(130, 210, 118.68, 244.16)
GLASS_FRONT_AT = Place(130, 210, 116.73, 239.14)
DRINK_AT = Place(104, 158, 118.68, 256.16)
STRAW_AT = Place(84, 204, 165.53, 280.08)
NAPKIN_AT = Place(176, 124, 903.38, 201.2)

# the glass in layer units: rim ellipse, foot ellipse, and the thick base's top (the drink's floor)
RIM_Y, RIM_RX, RIM_RY = 336.0, 56.0, 8.0
FOOT_Y, FOOT_RX, FOOT_RY = 150.0, 46.0, 7.0
DRINK_FLOOR = 177.16            # DRINK_AT's lowest row: the base is 27 units of solid glass
DRINK_TOP = 335.16              # DRINK_AT's top row: the drink fills the glass to just under the rim
GLASS_X = 118.68

# the pie in layer units: the dish and the crust's top ellipse
PIE_X = 496.6
DISH_TOP_Y, DISH_RX, DISH_RY = 192.0, 128.0, 50.0
DISH_FOOT_Y, DISH_FOOT_RX, DISH_FOOT_RY = 160.0, 110.0, 34.0
CRUST_Y, CRUST_RX, CRUST_RY = 197.0, 118.0, 44.0

# the plate in layer units
PLATE_Y, PLATE_RX, PLATE_RY = 184.0, 166.0, 54.0


# --- the paper runner: 560 x 300 at (511.03, 98.41) ----------------------------------------------
# It lies on the table top from layer y 244 (behind the plate) to the table's front edge (y 110),
# bends over the edge and hangs down the front to y 48, with a lace hem. The box's lower 98 units
# are empty: the place is fixed and the hem has to show above the screen's bottom.

def paper_body(o):
    back, front, hem = o.y(244), o.y(112), o.y(58)
    top = [(o.x(262), back), (o.x(760), back), (o.x(792), front), (o.x(230), front)]
    flap = "M %s %s L %s %s L %s %s L %s %s Z" % tuple(fmt(v) for v in (
        o.x(230), front, o.x(792), front, o.x(792), hem, o.x(230), hem))
    scallops = []
    n = 16
    for i in range(n):
        x0 = o.x(230) + (562.0 * i) / n
        scallops.append(circle(x0 + 562.0 / n / 2, hem, 562.0 / n / 2 + 1, LACE, width=3))
    dots = []
    for row, ly in enumerate((232, 204, 176, 148, 124)):
        t = (244 - ly) / 132.0
        x0, x1 = 262 - 32 * t + 26, 760 + 32 * t - 26
        k = 9
        for i in range(k + 1):
            if (i + row) % 2:
                continue
            dots.append(o.p(x0 + (x1 - x0) * i / k, ly))
    flowers = []
    for lx in (300, 400, 511, 622, 722):
        cx, cy = o.p(lx, 82)
        petals = "".join(ellipse(cx + 10 * math.cos(a), cy + 10 * math.sin(a), 7, 7, WHITE, stroke="none", width=0)
                         for a in [2 * math.pi * i / 5 - math.pi / 2 for i in range(5)])
        flowers.append(petals + circle(cx, cy, 5.5, GOLD, width=0, stroke="none"))
    body = (
        '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
        % (pts(top), PAPER, INK, fmt(STROKE))
        + '<polygon points="%s" fill="none" stroke="%s" stroke-width="4" stroke-dasharray="2 9" '
          'stroke-linecap="round" stroke-linejoin="round"/>'
        % (pts([(o.x(274), o.y(236)), (o.x(748), o.y(236)), (o.x(774), o.y(120)), (o.x(248), o.y(120))]), WHITE)
        + "".join(circle(x, y, 5, PAPER_DEEP, stroke="none", width=0, extra='opacity="0.8"') for x, y in dots)
        + "".join(scallops)
        + path(flap, fill=PAPER_DEEP, width=STROKE)
        # the bend over the table's rounded edge
        + path("M %s %s L %s %s" % (fmt(o.x(232)), fmt(o.y(104)), fmt(o.x(790)), fmt(o.y(104))),
               stroke=WHITE, width=5, extra='opacity="0.55"')
        + path("M %s %s L %s %s" % (fmt(o.x(232)), fmt(o.y(68)), fmt(o.x(790)), fmt(o.y(68))),
               stroke=WHITE, width=3, extra='stroke-dasharray="10 8" opacity="0.9"')
        + "".join(flowers)
    )
    return body


def color_paper():
    return document(PAPER_AT.w, PAPER_AT.h, paper_body(PAPER_AT))


# --- plate: 344 x 124 at (496.6, 180.29); the pie's dish stands in its well ----------------------

def plate_body(o):
    cx, cy = o.p(PIE_X, PLATE_Y)
    rx, ry = PLATE_RX, PLATE_RY
    rim_dots = "".join(circle(x, y, 3.6, WHITE, stroke="none", width=0)
                       for x, y in ellipse_points(cx, cy, rx - 10, ry - 7.5, 22, 0.07))
    return (
        shadow(cx, cy + ry - 2, rx - 16, 9, 0.25)
        + ellipse(cx, cy + 6, rx, ry, "#e3e9ee")
        + ellipse(cx, cy, rx, ry, WHITE)
        + ellipse(cx, cy, rx - 10, ry - 7.5, PLATE_BLUE, stroke="none", width=0)
        + rim_dots
        + ellipse(cx, cy + 1, rx - 22, ry - 15, WHITE, stroke="none", width=0)
        + ellipse(cx, cy + 3, rx - 40, ry - 22, WELL, stroke="#a9d9f2", width=3)
        + "".join(circle(x, y, 4.5, "#ffb3c7", stroke="none", width=0)
                  for x, y in ellipse_points(cx, cy + 3, rx - 62, ry - 32, 12, 0.26))
        + path("M %s %s A %s %s 0 0 1 %s %s" % (fmt(cx - rx + 24), fmt(cy - 16), fmt(rx - 20), fmt(ry - 12),
                                                fmt(cx - 40), fmt(cy - ry + 10)),
               stroke=WHITE, width=5, extra='opacity="0.85"')
    )


def plate():
    return document(PLATE_AT.w, PLATE_AT.h, plate_body(PLATE_AT), defs=BLUR)


# --- knife: 40 x 130 at (269.94, 176.8), lying left of the plate, blade up ---------------------

def knife_body(o):
    w, h = o.w, o.h
    blade = ("M %s 8 C %s 6 %s 30 %s 78 L %s 78 L %s 14 C %s 8 %s 8 %s 8 Z"
             % tuple(fmt(v) for v in (w / 2 - 2, w / 2 + 12, w / 2 + 12, w / 2 + 9, w / 2 - 9, w / 2 - 9,
                                      w / 2 - 9, w / 2 - 6, w / 2 - 2)))
    return (
        shadow(w / 2 + 3, h / 2 + 4, 12, h / 2 - 10, 0.2)
        + path(blade, fill=STEEL, width=4)
        + path("M %s 20 L %s 72" % (fmt(w / 2 + 4), fmt(w / 2 + 5)), stroke=WHITE, width=3, extra='opacity="0.9"')
        + '<rect x="%s" y="76" width="22" height="48" rx="10" fill="%s" stroke="%s" stroke-width="4"/>'
        % (fmt(w / 2 - 11), PASTRY_DARK, INK)
        + circle(w / 2, 90, 2.8, CREAM, stroke="none", width=0)
        + circle(w / 2, 110, 2.8, CREAM, stroke="none", width=0)
    )


def knife():
    return document(KNIFE_AT.w, KNIFE_AT.h, knife_body(KNIFE_AT), defs=BLUR)


# --- spoon: 52 x 148 at (694.23, 187.74), lying right of the plate, bowl up ---------------------

def spoon_body(o):
    w = o.w
    return (
        shadow(w / 2 + 3, 78, 14, 64, 0.2)
        + path("M %s 52 C %s 80 %s 110 %s 138 A 7 7 0 0 1 %s 138 C %s 110 %s 80 %s 52 Z"
               % tuple(fmt(v) for v in (w / 2 - 5, w / 2 - 6, w / 2 - 8, w / 2 - 7, w / 2 + 7, w / 2 + 8,
                                        w / 2 + 6, w / 2 + 5)), fill=STEEL, width=4)
        + ellipse(w / 2, 30, 20, 26, STEEL, width=4)
        + ellipse(w / 2 + 1, 33, 13, 18, STEEL_MID, stroke="none", width=0)
        + path("M %s 18 C %s 24 %s 34 %s 42" % (fmt(w / 2 - 9), fmt(w / 2 - 12), fmt(w / 2 - 11), fmt(w / 2 - 7)),
               stroke=WHITE, width=4)
        + path("M %s 70 L %s 128" % (fmt(w / 2 + 1), fmt(w / 2 + 2)), stroke=WHITE, width=2.5, extra='opacity="0.9"')
    )


def spoon():
    return document(SPOON_AT.w, SPOON_AT.h, spoon_body(SPOON_AT), defs=BLUR)


# --- the glass: back wall, straw, drink, front wall ----------------------------------------------
# back_glass 130 x 210 at (118.68, 244.16), frant_glass 130 x 210 at (116.73, 239.14) (drawn on
# the back's lines), cold_drink 104 x 158 at (118.68, 256.16), straw 84 x 204 at (165.53, 280.08).

def glass_outline(o):
    """The tumbler's side walls and foot, as a closed path in o's pixels."""
    lx0, lx1 = GLASS_X - RIM_RX, GLASS_X + RIM_RX
    fx0, fx1 = GLASS_X - FOOT_RX, GLASS_X + FOOT_RX
    return ("M %s %s L %s %s A %s %s 0 0 0 %s %s L %s %s"
            % tuple(fmt(v) for v in (o.x(lx0), o.y(RIM_Y), o.x(fx0), o.y(FOOT_Y), FOOT_RX, FOOT_RY,
                                     o.x(fx1), o.y(FOOT_Y), o.x(lx1), o.y(RIM_Y))))


def back_glass():
    o = GLASS_BACK_AT
    cx, ry = o.x(GLASS_X), o.y(RIM_Y)
    body = (
        shadow(cx + 6, o.y(FOOT_Y) + 2, FOOT_RX + 8, 7, 0.25)
        + '<path d="%s Z" fill="%s" opacity="0.55"/>' % (glass_outline(o), GLASS)
        # the inside of the rim, seen across the mouth
        + ellipse(cx, ry, RIM_RX, RIM_RY, "#eaf8fe", width=3.5)
    )
    return document(o.w, o.h, body, defs=BLUR)


def frant_glass():
    o = GLASS_FRONT_AT
    ob = GLASS_BACK_AT
    # drawn in the back's pixels, then shifted onto the front's place
    dx, dy = o.x(0) - ob.x(0), o.y(0) - ob.y(0)
    cx, ry = ob.x(GLASS_X), ob.y(RIM_Y)
    base_top = ob.y(DRINK_FLOOR)
    base = ("M %s %s L %s %s A %s %s 0 0 0 %s %s L %s %s A %s 5 0 0 1 %s %s Z"
            % tuple(fmt(v) for v in (ob.x(GLASS_X - 48.5), base_top, ob.x(GLASS_X - FOOT_RX), ob.y(FOOT_Y),
                                     FOOT_RX, FOOT_RY, ob.x(GLASS_X + FOOT_RX), ob.y(FOOT_Y),
                                     ob.x(GLASS_X + 48.5), base_top, 48.5, ob.x(GLASS_X - 48.5), base_top)))
    body = (
        '<g transform="translate(%s %s)">' % (fmt(dx), fmt(dy))
        + path(base, fill="#c3e8f8", width=0, stroke="none", extra='opacity="0.8"')
        + path("M %s %s A 48.5 5 0 0 0 %s %s" % (fmt(ob.x(GLASS_X - 48.5)), fmt(base_top),
                                               fmt(ob.x(GLASS_X + 48.5)), fmt(base_top)),
               stroke="#9fd6ee", width=3)
        # shine down the left and a little on the right
        + path("M %s %s L %s %s" % (fmt(ob.x(GLASS_X - 42)), fmt(ob.y(318)), fmt(ob.x(GLASS_X - 36)), fmt(ob.y(196))),
               stroke=WHITE, width=9, extra='opacity="0.75"')
        + path("M %s %s L %s %s" % (fmt(ob.x(GLASS_X - 26)), fmt(ob.y(316)), fmt(ob.x(GLASS_X - 24)), fmt(ob.y(290))),
               stroke=WHITE, width=5, extra='opacity="0.6"')
        + path("M %s %s L %s %s" % (fmt(ob.x(GLASS_X + 40)), fmt(ob.y(300)), fmt(ob.x(GLASS_X + 36)), fmt(ob.y(230))),
               stroke=WHITE, width=4, extra='opacity="0.5"')
        + path("M %s %s A %s %s 0 0 0 %s %s" % (fmt(cx - RIM_RX), fmt(ry), fmt(RIM_RX), fmt(RIM_RY),
                                              fmt(cx + RIM_RX), fmt(ry)), stroke=INK, width=STROKE)
        + path(glass_outline(ob), width=STROKE)
        + "</g>"
    )
    return document(o.w, o.h, body)


def drink_shape(o):
    """The drink inside the glass walls, its surface at the picture's top."""
    top_y, floor_y = DRINK_TOP - 7.0, DRINK_FLOOR + 3.0

    def half(ly):  # inner half-width of the glass at layer height ly
        return FOOT_RX + (RIM_RX - FOOT_RX) * (ly - FOOT_Y) / (RIM_Y - FOOT_Y) - 4.0
    ht, hb = half(top_y), half(floor_y)
    return (top_y, ht, "M %s %s L %s %s A %s 3 0 0 0 %s %s L %s %s A %s 7 0 0 1 %s %s Z"
            % tuple(fmt(v) for v in (o.x(GLASS_X - ht), o.y(top_y), o.x(GLASS_X - hb), o.y(floor_y), hb,
                                     o.x(GLASS_X + hb), o.y(floor_y), o.x(GLASS_X + ht), o.y(top_y), ht,
                                     o.x(GLASS_X - ht), o.y(top_y))))


def cold_drink():
    o = DRINK_AT
    top_y, ht, shape = drink_shape(o)
    defs = ('<linearGradient id="juice" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.45" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (JUICE, "#ffc94d", JUICE_DEEP))
    bubbles = "".join(circle(o.x(GLASS_X + dx), o.y(ly), r, "none", stroke=WHITE, width=2,
                             extra='opacity="0.8"')
                      for dx, ly, r in ((-22, 200, 4), (14, 222, 3), (-8, 252, 5), (26, 270, 3.5), (-30, 292, 3),
                                        (6, 300, 4), (20, 196, 2.5), (-18, 318, 2.5)))
    ice = "".join('<rect x="%s" y="%s" width="26" height="24" rx="5" fill="%s" stroke="%s" stroke-width="2.5" '
                  'opacity="0.85" transform="rotate(%s %s %s)"/>'
                  % (fmt(o.x(GLASS_X + dx) - 13), fmt(o.y(ly) - 12), "#fff4d6", "#f5b347", fmt(rot),
                     fmt(o.x(GLASS_X + dx)), fmt(o.y(ly)))
                  for dx, ly, rot in ((-16, 312, -14), (14, 306, 18)))
    body = (
        '<path d="%s" fill="url(#juice)" opacity="0.92"/>' % shape
        + bubbles
        + ellipse(o.x(GLASS_X), o.y(top_y), ht, 7, "#ffd36b", stroke=JUICE_DEEP, width=2.5)
        + ice
    )
    return document(o.w, o.h, body, defs=defs)


STRAW_POINTS = [(134.0, 186.0), (176.0, 352.0), (186.0, 368.0), (202.0, 374.0)]


def straw():
    o = STRAW_AT
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = [o.p(*p) for p in STRAW_POINTS]
    d = "M %s %s L %s %s Q %s %s %s %s" % tuple(fmt(v) for v in (x0, y0, x1, y1, x2, y2, x3, y3))
    body = (
        path(d, stroke=INK, width=15)
        + path(d, stroke=WHITE, width=9)
        + '<path d="%s" fill="none" stroke="%s" stroke-width="9" stroke-dasharray="9 9"/>' % (d, RED)
    )
    return document(o.w, o.h, body)


# --- napkin: 176 x 124 at (903.38, 201.2), a folded blue napkin with a little fork on it ------

def napkin_body(o):
    w, h = o.w, o.h
    cloth = [(22, 34), (156, 26), (162, 100), (16, 108)]
    hem = [(30, 86), (159, 79)]
    fork = "M 52 94 L 112 44 M 112 44 L 122 24 M 112 44 L 131 30 M 112 44 L 104 22 M 100 34 L 122 48"
    return (
        shadow(w / 2 + 4, h / 2 + 12, 74, 42, 0.2)
        + '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
        % (pts(cloth), NAPKIN, INK, fmt(STROKE))
        # the folded edge, a stripe and stitching along the hem
        + path("M 22 34 L 156 26", stroke="#c9ecfb", width=6)
        + path("M %s %s L %s %s" % (hem[0] + hem[1]), stroke=WHITE, width=9)
        + path("M %s %s L %s %s" % (hem[0] + hem[1]), stroke=NAPKIN_DEEP, width=3)
        + '<polygon points="%s" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="3 7" '
          'stroke-linecap="round"/>' % (pts([(30, 42), (148, 35), (153, 94), (26, 100)]), WHITE)
        + "".join(circle(x, y, 4, WHITE, stroke="none", width=0) for x, y in ((44, 60), (76, 54), (140, 50), (60, 74)))
        + path(fork, stroke=INK, width=10)
        + path(fork, stroke=STEEL, width=5)
        + path("M 60 88 L 92 61", stroke=WHITE, width=2)
    )


def paper_main():
    return document(NAPKIN_AT.w, NAPKIN_AT.h, napkin_body(NAPKIN_AT), defs=BLUR)


# --- the apple pie: 270 x 150 at (496.6, 180.29), in a red dish standing in the plate's well ----
# Every pixel inside the dish's outline is opaque, so a bite cut out of the canvas copy shows the
# plate (or, at the very back, the paper) through a clean hole.

def pie_body(o):
    cx = o.x(PIE_X)
    top_y, foot_y, crust_y = o.y(DISH_TOP_Y), o.y(DISH_FOOT_Y), o.y(CRUST_Y)
    wall = ("M %s %s L %s %s A %s %s 0 0 0 %s %s L %s %s Z"
            % tuple(fmt(v) for v in (cx - DISH_RX, top_y, cx - DISH_FOOT_RX, foot_y, DISH_FOOT_RX, DISH_FOOT_RY,
                                     cx + DISH_FOOT_RX, foot_y, cx + DISH_RX, top_y)))
    # the woven lattice: strips running back to front (wide) and across (foreshortened), each
    # crossing alternately over and under, clipped to the filling
    fill_rx, fill_ry = CRUST_RX - 6, CRUST_RY - 5
    long_x = [cx + i * 36 for i in range(-3, 4)]
    cross_y = [crust_y + j * 17 for j in range(-2, 3)]
    y_back, y_front = crust_y - fill_ry - 6, crust_y + fill_ry + 6
    x_left, x_right = cx - fill_rx - 6, cx + fill_rx + 6

    def strip(x0, y0, x1, y1, w):
        line = "M %s %s L %s %s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1))
        return (path(line, stroke=INK, width=w + 6)
                + path(line, stroke=BAKED, width=w)
                + path(line, stroke=BAKED_LIGHT, width=w * 0.25, extra='opacity="0.7"'))

    def long_strip(x):
        return strip(x - 3, y_back, x + 3, y_front, 16)

    def cross_strip(y):
        return strip(x_left, y, x_right, y, 10)
    lattice = "".join(cross_strip(y) for y in cross_y) + "".join(long_strip(x) for x in long_x)
    # where a cross strip goes over, draw a short piece of it again on top
    over = []
    for i, x in enumerate(long_x):
        for j, y in enumerate(cross_y):
            if (i + j) % 2 == 0:
                over.append('<g clip-path="url(#over%d%d)">%s</g>' % (i, j, cross_strip(y)))
    clips = "".join('<clipPath id="over%d%d"><rect x="%s" y="%s" width="26" height="20"/></clipPath>'
                    % (i, j, fmt(x - 13 + 3 * (y - crust_y) / (y_front - y_back)), fmt(y - 10))
                    for i, x in enumerate(long_x) for j, y in enumerate(cross_y) if (i + j) % 2 == 0)
    chunks = "".join(path("M %s %s l 9 -3 l 3 7 l -9 3 Z" % (fmt(x), fmt(y)), fill="#ffe08a", width=2.5)
                     for x, y in ((cx - 54, crust_y - 8), (cx + 18, crust_y - 24), (cx + 52, crust_y + 10),
                                  (cx - 18, crust_y + 26), (cx - 88, crust_y + 6), (cx + 86, crust_y - 6)))
    crimp = "".join(ellipse(x, y, 9, 7, BAKED, width=3.5)
                    for x, y in ellipse_points(cx, crust_y, CRUST_RX - 1, CRUST_RY - 1, 32, 0.05))
    crimp_shine = "".join(circle(x - 2, y - 2, 2.2, BAKED_LIGHT, stroke="none", width=0)
                          for x, y in ellipse_points(cx, crust_y, CRUST_RX - 1, CRUST_RY - 1, 32, 0.05))
    defs = (BLUR + '<clipPath id="fill"><ellipse cx="%s" cy="%s" rx="%s" ry="%s"/></clipPath>'
            % (fmt(cx), fmt(crust_y), fmt(fill_rx), fmt(fill_ry)) + clips
            + '<linearGradient id="dish" x1="0" y1="0" x2="1" y2="0">'
              '<stop offset="0" stop-color="%s"/><stop offset="0.35" stop-color="%s"/>'
              '<stop offset="1" stop-color="%s"/></linearGradient>' % (DISH_DEEP, DISH, DISH_DEEP)
            + '<radialGradient id="filling" cx="0.5" cy="0.4" r="0.6"><stop offset="0" stop-color="%s"/>'
              '<stop offset="1" stop-color="%s"/></radialGradient>' % (FILLING, FILLING_DEEP))
    body = (
        shadow(cx, foot_y + 4, DISH_FOOT_RX, 10, 0.3)
        + path(wall, fill="url(#dish)", width=STROKE)
        + path("M %s %s Q %s %s %s %s" % (fmt(cx - DISH_RX + 16), fmt(top_y + 14), fmt(cx - DISH_RX + 30),
                                        fmt(foot_y + 18), fmt(cx - 50), fmt(foot_y + DISH_FOOT_RY - 3)),
               stroke="#f08a80", width=6, extra='opacity="0.8"')
        + ellipse(cx, top_y, DISH_RX, DISH_RY, DISH)
        + ellipse(cx, crust_y, CRUST_RX, CRUST_RY, BAKED_DARK, width=STROKE)
        + ellipse(cx, crust_y, fill_rx, fill_ry, "url(#filling)", width=3)
        + '<g clip-path="url(#fill)">' + chunks + lattice + "".join(over) + "</g>"
        + crimp + crimp_shine
    )
    return body, defs


def apple_pie():
    body, defs = pie_body(PIE_AT)
    return document(PIE_AT.w, PIE_AT.h, body, defs=defs)


# --- the pie's top: the same 270 x 150 place; a cream swirl with a cherry, cream dots round the
# edge, two apple slices and a mint leaf, and a dusting of sugar ---------------------------------

def cream_swirl(cx, cy, s):
    """A swirl of whipped cream standing on (cx, cy), s its half-width."""
    d = ("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z"
         % tuple(fmt(v) for v in (cx - s, cy,
                                  cx - s * 1.1, cy - s * 0.7, cx - s * 0.4, cy - s * 0.9, cx - s * 0.2, cy - s * 1.2,
                                  cx, cy - s * 1.75, cx + s * 0.45, cy - s * 1.1, cx + s * 0.35, cy - s * 0.95,
                                  cx + s * 1.1, cy - s * 0.7, cx + s * 1.05, cy, cx + s, cy)))
    return (path(d, fill=WHITE, width=4)
            + path("M %s %s C %s %s %s %s %s %s" % tuple(fmt(v) for v in (
                cx - s * 0.75, cy - s * 0.3, cx - s * 0.3, cy - s * 0.05, cx + s * 0.35, cy - s * 0.25,
                cx + s * 0.7, cy - s * 0.55)), stroke="#e6ddd2", width=3)
            + path("M %s %s C %s %s %s %s %s %s" % tuple(fmt(v) for v in (
                cx - s * 0.45, cy - s * 0.85, cx - s * 0.1, cy - s * 0.7, cx + s * 0.2, cy - s * 0.9,
                cx + s * 0.3, cy - s * 1.05)), stroke="#e6ddd2", width=3))


def apple_slice(cx, cy, angle):
    return ('<g transform="rotate(%s %s %s)">' % (fmt(angle), fmt(cx), fmt(cy))
            + path("M %s %s A 24 15 0 0 0 %s %s Z" % (fmt(cx - 24), fmt(cy), fmt(cx + 24), fmt(cy)),
                   fill="#fff1c9", width=3.5)
            + path("M %s %s A 24 15 0 0 0 %s %s" % (fmt(cx - 22), fmt(cy + 2), fmt(cx + 22), fmt(cy + 2)),
                   stroke="#e8443a", width=5)
            + circle(cx - 5, cy + 5, 1.8, INK, stroke="none", width=0)
            + circle(cx + 5, cy + 5, 1.8, INK, stroke="none", width=0)
            + "</g>")


def decoration_body(o):
    cx, cy = o.p(PIE_X, CRUST_Y)
    dots = "".join(cream_swirl(x, y + 5, 9.5) for x, y in ellipse_points(cx, cy, CRUST_RX - 18, CRUST_RY - 12, 10, 0.31)
                   if abs(x - cx) > 30 or y > cy)
    leaf = ("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z"
            % tuple(fmt(v) for v in (cx + 14, cy - 28, cx + 24, cy - 42, cx + 40, cy - 42, cx + 46, cy - 38,
                                     cx + 40, cy - 26, cx + 26, cy - 22, cx + 14, cy - 28)))
    body = (
        dots
        + apple_slice(cx - 40, cy + 4, -16)
        + apple_slice(cx + 40, cy + 4, 16)
        + cream_swirl(cx, cy + 12, 26)
        + path(leaf, fill=LEAF, width=3.5)
        + path("M %s %s Q %s %s %s %s" % tuple(fmt(v) for v in (cx + 16, cy - 28, cx + 30, cy - 35, cx + 44, cy - 38)),
               stroke="#3e8a31", width=2.5)
        + path("M %s %s Q %s %s %s %s" % tuple(fmt(v) for v in (cx + 2, cy - 36, cx + 6, cy - 52, cx + 16, cy - 58)),
               stroke="#5b8a2f", width=3.5)
        + circle(cx + 1, cy - 35, 11, CHERRY, width=4)
        + circle(cx - 3, cy - 39, 3.2, "#ff9aa6", stroke="none", width=0)
    )
    return body


def apple_pie_on_decotation():
    return document(PIE_AT.w, PIE_AT.h, decoration_body(PIE_AT))


# --- tray cards: 120 x 120 at the cook's hand (490.6, 393.89) -------------------------------------
# A round silver tray with a gold rim, and the item on it, drawn from the item's own picture.

THUMB = 120


def card(inner, scale, iw, ih, dx=0.0, dy=0.0):
    c = THUMB / 2.0
    defs = ('<radialGradient id="tray" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="0.7" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
            % (STEEL, STEEL_MID))
    return document(THUMB, THUMB,
                    circle(c, c, 55, GOLD, width=STROKE)
                    + circle(c, c, 47, "url(#tray)", stroke="#e0a92a", width=3)
                    + '<g transform="translate(%s %s) scale(%s) translate(%s %s)">'
                    % (fmt(c + dx), fmt(c + dy), fmt(scale), fmt(-iw / 2.0), fmt(-ih / 2.0))
                    + inner + "</g>"
                    + path("M 22 44 A 42 42 0 0 1 44 20", stroke=WHITE, width=5, extra='opacity="0.9"'),
                    defs=defs + BLUR)


def thumb(n):
    def draw():
        if n == 1:
            o = Place(560, 300, 511.03, 98.41)
            return card('<g transform="translate(0 -40)">' + paper_body(o) + "</g>", 0.17, 560, 200)
        if n == 2:
            return card(plate_body(PLATE_AT), 0.26, PLATE_AT.w, PLATE_AT.h)
        if n == 3:
            return card('<g transform="rotate(35 26 74)">' + spoon_body(SPOON_AT) + "</g>", 0.55, 52, 148)
        if n == 4:
            return card('<g transform="rotate(35 20 65)">' + knife_body(KNIFE_AT) + "</g>", 0.6, 40, 130)
        if n == 5:
            return card(glass_icon(), 0.36, 160, 240, dy=-2)
        if n == 6:
            return card(napkin_body(NAPKIN_AT), 0.5, NAPKIN_AT.w, NAPKIN_AT.h)
        if n == 7:
            body, defs = pie_body(PIE_AT)
            return card_with_defs(body, defs, 0.34, PIE_AT.w, PIE_AT.h, dy=2)
        if n == 8:
            return card(decoration_body(PIE_AT), 0.4, PIE_AT.w, PIE_AT.h, dy=8)
        raise ValueError(n)
    return draw


def card_with_defs(inner, inner_defs, scale, iw, ih, dx=0.0, dy=0.0):
    text = card(inner, scale, iw, ih, dx, dy)
    return text.replace("<defs>", "<defs>" + inner_defs.replace(BLUR, ""), 1)


def glass_icon():
    """The whole glass (back, straw, drink, front) in one 160 x 240 drawing for the tray card."""
    def inner(draw, place):
        text = draw()
        start = text.index("</defs>") + len("</defs>")
        end = text.rindex("</svg>")
        x, y = place.x(0) - icon.x(0), place.y(0) - icon.y(0)
        return '<g transform="translate(%s %s)">%s</g>' % (fmt(-x), fmt(-y), text[start:end])
    icon = Place(160, 240, 130, 270)
    parts = [inner(back_glass, GLASS_BACK_AT), inner(straw, STRAW_AT), inner(cold_drink, DRINK_AT),
             inner(frant_glass, GLASS_FRONT_AT)]
    defs = ('<linearGradient id="juice" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.45" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (JUICE, "#ffc94d", JUICE_DEEP))
    return "<defs>%s</defs>" % defs + "".join(parts)


# --- bite: 56 x 56, an opaque round bite with a scalloped (teeth) edge; its alpha is what the
# game erases from the pie's canvas copy at each tap ------------------------------------------

BITE = 56


def eatting_img():
    c = BITE / 2.0
    n = 9
    r, bump = 22.0, 4.5
    pieces = []
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = 2 * math.pi * (i + 1) / n
        p0 = (c + r * math.cos(a0), c + r * math.sin(a0))
        p1 = (c + r * math.cos(a1), c + r * math.sin(a1))
        chord = math.hypot(p1[0] - p0[0], p1[1] - p0[1])
        rad = chord / 2 + 0.5
        if i == 0:
            pieces.append("M %s %s" % (fmt(p0[0]), fmt(p0[1])))
        pieces.append("A %s %s 0 0 1 %s %s" % (fmt(rad), fmt(rad * (bump / (chord / 2))), fmt(p1[0]), fmt(p1[1])))
    d = " ".join(pieces) + " Z"
    return document(BITE, BITE, '<path d="%s" fill="%s"/>' % (d, INK))


# --- crumb of the bite particles: 24 x 24, a pastry crumb ---------------------------------------

def particle_crumb():
    body = ('<path d="M 5 12 C 4 6 10 3 14 5 C 19 4 21 9 19 13 C 20 18 14 21 10 19 C 6 20 4 16 5 12 Z" '
            'fill="%s" stroke="%s" stroke-width="2"/>' % (BAKED, BAKED_DARK)
            + circle(11, 10, 2.2, BAKED_LIGHT, stroke="none", width=0))
    return document(24, 24, body)


DRAWINGS = {
    "color_paper": color_paper,
    "plate": plate,
    "knife-main": knife,
    "spoon-main": spoon,
    "back_glass": back_glass,
    "straw": straw,
    "cold_drink": cold_drink,
    "frant_glass": frant_glass,
    "paper_main": paper_main,
    "Apple-pie": apple_pie,
    "apple_pie_on_decotation": apple_pie_on_decotation,
    "eatting_img": eatting_img,
    "particle-crumb": particle_crumb,
}
DRAWINGS.update({"s7_thumb_%d" % n: thumb(n) for n in range(1, 9)})

if __name__ == "__main__":
    from svgkit import write_outputs
    write_outputs(DRAWINGS)
