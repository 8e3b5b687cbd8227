#!/usr/bin/env python3
"""The pie step: the pastry board, the dough bowl and its dough, the rolling pin, the dough sheet
as it is rolled out and cut, the pastry cutter, the bowls of filling and crumble, the pie dish and
what goes into it (crust, filling, crumble, the strips of the lattice), the egg wash bowl, the
pastry brush, and the pie itself, unbaked and baked.

Most pictures are drawn in layer units (y up) around the place the game puts them, through
`placed`, so that things which must line up (the crust in the dish, the filling in the crust, the
lattice over the rim, the rows of cuts on the rolled sheet) are drawn from one geometry. The
manifest's `why` column gives the arithmetic of each size.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (BLUE, GOLD, GREEN, INK, RED, STROKE, WHITE, YOLK, YOLK_DEEP, document,  # noqa: E402
                    ellipse, fmt, path, pts, write_outputs)

DOUGH = "#f7dcaa"
DOUGH_SHADE = "#e6bd80"
DOUGH_LIGHT = "#fff1d6"
WOOD = "#dba369"
WOOD_DARK = "#b57a45"
WOOD_LIGHT = "#efc58f"
DISH = "#e4553a"
DISH_DARK = "#b93a27"
DISH_LIGHT = "#ff8a6c"
FILLING = "#f2b63f"
FILLING_DARK = "#d9892a"
APPLE_BIT = "#fde79a"
CINNAMON = "#a9581f"
CRUMBLE = "#f4cf86"
CRUMBLE_DARK = "#d99c4c"
WASHED = "#f8d27a"
BAKED = "#e99a3f"
BAKED_DARK = "#b86a26"
BAKED_LIGHT = "#f9c46e"
NAVY = "#2b5a9e"
NAVY_DARK = "#1f4278"
BRISTLE = "#fbefd2"

BLUR = '<filter id="blur" x="-20%" y="-60%" width="140%" height="220%"><feGaussianBlur stdDeviation="3"/></filter>'


def placed(w, h, cx, cy, body):
    """Body drawn in layer units (y up) for a w x h picture whose centre the game puts at (cx, cy)."""
    return '<g transform="matrix(1 0 0 -1 %s %s)">%s</g>' % (fmt(w / 2.0 - cx), fmt(h / 2.0 + cy), body)


def smooth(points):
    """Closed smooth path through the points (Catmull-Rom as cubic Beziers)."""
    n = len(points)
    d = "M %s %s" % (fmt(points[0][0]), fmt(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C %s %s %s %s %s %s" % tuple(fmt(v) for v in c1 + c2 + p2)
    return d + " Z"


def blob(cx, cy, a, b, power=2.0, n=72, wobble=0.0, seed=0):
    """Superellipse outline around (cx, cy): power 2 is an ellipse, more is squarer."""
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        c, s = math.cos(t), math.sin(t)
        r = 1.0 + wobble * math.sin(5 * t + seed) * math.cos(3 * t - seed)
        out.append((cx + a * r * math.copysign(abs(c) ** (2.0 / power), c),
                    cy + b * r * math.copysign(abs(s) ** (2.0 / power), s)))
    return out


def shadow(cx, cy, rx, ry, opacity=0.25):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%s" filter="url(#blur)"/>'
            % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), INK, fmt(opacity)))


def dots(points, r, fill, opacity=1.0):
    return "".join('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>'
                   % (fmt(x), fmt(y), fmt(r), fill, fmt(opacity)) for x, y in points)


def lcg(seed):
    """A small repeatable random sequence, so every build draws the same crumbs."""
    state = [seed * 2654435761 % 4294967296 or 1]

    def next_value():
        state[0] = (state[0] * 1103515245 + 12345) % 2147483648
        return state[0] / 2147483648.0
    return next_value


# --- the board: 456 x 320 at (431.58, 208.25), slid to (-400, 208) -------------------------------
# Half-width 228 < 229.33, so at x -400 it ends at layer x -172, left of the last x a finger reaches
# (-170.67); the wood spans x 203.6..659.6, under the whole rolled sheet (x 357..649, y 150..358).

BOARD = (431.58, 208.25, 456, 320)


def board():
    cx, cy, w, h = BOARD
    x0, x1, y0, y1 = cx - 224, cx + 224, 92.0, 364.0
    plank = ('<rect x="%s" y="%s" width="%s" height="%s" rx="34" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (fmt(x0), fmt(y0), fmt(x1 - x0), fmt(y1 - y0), WOOD, INK, fmt(STROKE)))
    edge = ('<rect x="%s" y="%s" width="%s" height="14" rx="7" fill="%s"/>'
            % (fmt(x0 + 10), fmt(y0 + 4), fmt(x1 - x0 - 20), WOOD_DARK))
    grain = "".join(path("M %s %s C %s %s %s %s %s %s" % tuple(fmt(v) for v in (
        x0 + 30, y, cx - 60, y + 8 * s, cx + 60, y - 8 * s, x1 - 30, y)), stroke=WOOD_DARK, width=3,
        extra='opacity="0.55"') for y, s in ((150, 1), (205, -1), (262, 1), (318, -1)))
    knots = ellipse(cx - 130, 236, 14, 7, WOOD_DARK, stroke="none", width=0, extra='opacity="0.5"') \
        + ellipse(cx + 150, 178, 10, 5, WOOD_DARK, stroke="none", width=0, extra='opacity="0.5"')
    shine = path("M %s %s L %s %s" % (fmt(x0 + 40), fmt(y1 - 14), fmt(x1 - 120), fmt(y1 - 14)),
                 stroke=WOOD_LIGHT, width=6, extra='opacity="0.9"')
    flour = dots([(cx - 170, 300), (cx - 150, 320), (cx - 182, 140), (cx + 190, 330), (cx + 175, 120),
                  (cx - 120, 110)], 4, WHITE, 0.7)
    body = shadow(cx, y0 - 2, 210, 10) + plank + edge + grain + knots + shine + flour
    return document(w, h, placed(w, h, cx, cy, body), defs=BLUR)


# --- the dough sheet: s6_image_1..9, cutting-2..10, 450 x 280 at (430.61, 222.68) ------------------
# The seven cut rows (y 330, 324.99, 301, 267, 250, 219.2, 193.26 between x 372 and 630) lie in a
# superellipse around (503, 254), 146 x 104, power 2.6: the rolled sheet is drawn there, so every
# row from its start to its end runs on the dough. Rolling grows it from a thick disc on the spot
# the dough ball lands (the marker at (430.61, 222.68)) to that sheet in nine frames.

SHEET_AT = (430.61, 222.68)
SHEET_W, SHEET_H = 450, 280
SHEET = (503.0, 254.0, 146.0, 104.0, 2.6)
ROWS = [(427, 579, 330), (400, 608, 324.99), (381, 622, 301), (372, 630, 267), (379, 630, 250),
        (395, 611, 219.2), (432, 578, 193.26)]
FIRST_STRIP = (219.2, 250)  # between rows 6 and 5: it holds the strip hint's start (459.15, 233.14)
STRIP_HINT = (459.15, 233.14)


def sheet_shape(frame):
    """Centre, half-axes and power of the sheet in rolling frame 1..9."""
    t = (frame - 1) / 8.0
    ease = 1 - (1 - t) ** 1.6
    cx = 440 + (SHEET[0] - 440) * ease
    cy = 228 + (SHEET[1] - 228) * ease
    a = 64 + (SHEET[2] - 64) * ease
    b = 44 + (SHEET[3] - 44) * ease
    return cx, cy, a, b, 2.0 + (SHEET[4] - 2.0) * ease


def sheet_defs(outline_d):
    return BLUR + '<clipPath id="dough"><path d="%s"/></clipPath>' % outline_d


def dough_surface(cx, cy, a, b, power, thick):
    """The sheet's body: an edge showing its thickness, the top, soft light and flour."""
    top = smooth(blob(cx, cy, a, b, power))
    side = smooth(blob(cx, cy - thick, a, b, power))
    light = smooth(blob(cx - a * 0.15, cy + b * 0.2, a * 0.55, b * 0.42, 2.0))
    return (shadow(cx, cy - thick - 4, a * 0.95, b * 0.5, 0.22)
            + path(side, fill=DOUGH_SHADE, width=STROKE)
            + path(top, fill=DOUGH, width=STROKE)
            + '<path d="%s" fill="%s" opacity="0.6"/>' % (light, DOUGH_LIGHT)
            + dots([(cx - a * 0.5, cy + b * 0.3), (cx + a * 0.4, cy - b * 0.35), (cx + a * 0.1, cy + b * 0.6),
                    (cx - a * 0.2, cy - b * 0.55), (cx + a * 0.62, cy + b * 0.2)], 3, WHITE, 0.75))


def rolling_frame(frame):
    def draw():
        cx, cy, a, b, power = sheet_shape(frame)
        thick = 16 - 10 * (frame - 1) / 8.0
        body = dough_surface(cx, cy, a, b, power, thick)
        if frame < 9:
            # pressed marks where the pin went over, fading as the sheet gets smooth
            body += "".join(path("M %s %s Q %s %s %s %s" % tuple(fmt(v) for v in (
                cx - a * 0.7, cy + dy, cx, cy + dy + 4, cx + a * 0.7, cy + dy)), stroke=DOUGH_SHADE, width=3,
                extra='opacity="%s"' % fmt(0.8 - frame * 0.08)) for dy in (-b * 0.35, b * 0.1, b * 0.5))
        return document(SHEET_W, SHEET_H, placed(SHEET_W, SHEET_H, SHEET_AT[0], SHEET_AT[1], body), defs=BLUR)
    return draw


def cut_line(y):
    cx, _, a, _, _ = SHEET
    return (path("M %s %s L %s %s" % (fmt(cx - a - 10), fmt(y), fmt(cx + a + 10), fmt(y)), stroke=DOUGH_SHADE, width=7)
            + path("M %s %s L %s %s" % (fmt(cx - a - 10), fmt(y), fmt(cx + a + 10), fmt(y)),
                   stroke=INK, width=2.5, extra='opacity="0.85"')
            + path("M %s %s L %s %s" % (fmt(cx - a - 10), fmt(y - 4), fmt(cx + a + 10), fmt(y - 4)),
                   stroke=DOUGH_LIGHT, width=2))


def cut_sheet(rows_cut, without_first_strip=False):
    """cutting-2..8: the rolled sheet with the first rows_cut rows cut, each cut running across the
    whole sheet at its row's height; cutting-9 also lacks the first strip (rows 5 to 6)."""
    def draw():
        cx, cy, a, b, power = SHEET
        outline = smooth(blob(cx, cy, a, b, power))
        light = smooth(blob(cx - a * 0.15, cy + b * 0.2, a * 0.55, b * 0.42, 2.0))
        body = (shadow(cx, cy - 10, a * 0.95, b * 0.5, 0.22)
                + path(smooth(blob(cx, cy - 6, a, b, power)), fill=DOUGH_SHADE, width=STROKE)
                + '<path d="%s" fill="%s"/>' % (outline, DOUGH)
                + '<g clip-path="url(#dough)"><path d="%s" fill="%s" opacity="0.6"/>%s</g>'
                % (light, DOUGH_LIGHT, "".join(cut_line(y) for _, _, y in ROWS[:rows_cut]))
                + path(outline, width=STROKE))
        defs = sheet_defs(outline)
        if without_first_strip:
            lo, hi = FIRST_STRIP
            defs += ('<mask id="gap" maskUnits="userSpaceOnUse" x="0" y="0" width="1200" height="800">'
                     '<rect x="0" y="0" width="1200" height="800" fill="white"/>'
                     '<rect x="0" y="%s" width="1200" height="%s" fill="black"/></mask>'
                     % (fmt(lo + 1), fmt(hi - lo - 2)))
            body = '<g mask="url(#gap)">%s</g>' % body
        return document(SHEET_W, SHEET_H, placed(SHEET_W, SHEET_H, SHEET_AT[0], SHEET_AT[1], body), defs=defs)
    return draw


def first_strip():
    """cutting-10: the first strip alone, carried centred on the finger that took it at the strip
    hint's start, so it is drawn where it lay, seen from that point."""
    cx, cy, a, b, power = SHEET
    lo, hi = FIRST_STRIP
    outline = smooth(blob(cx, cy, a, b, power))
    band = '<rect x="%s" y="%s" width="%s" height="%s"/>' % (fmt(cx - a - 10), fmt(lo), fmt(2 * a + 20), fmt(hi - lo))
    body = ('<g clip-path="url(#dough)"><g clip-path="url(#strip)">'
            '<rect x="300" y="150" width="420" height="200" fill="%s"/>'
            '<rect x="300" y="%s" width="420" height="6" fill="%s" opacity="0.7"/></g></g>'
            % (DOUGH, fmt(hi - 9), DOUGH_LIGHT)
            + '<g clip-path="url(#strip)">%s</g>' % path(outline, width=STROKE)
            + path("M %s %s L %s %s" % (fmt(cx - a), fmt(lo), fmt(cx + a), fmt(lo)), width=4)
            + path("M %s %s L %s %s" % (fmt(cx - a), fmt(hi), fmt(cx + a), fmt(hi)), width=4))
    defs = sheet_defs(outline) + '<clipPath id="strip">%s</clipPath>' % band
    return document(SHEET_W, SHEET_H, placed(SHEET_W, SHEET_H, STRIP_HINT[0], STRIP_HINT[1], body), defs=defs)


# --- the rolling pin: s6_item_1, s6_item_2, 520 x 108 at (435, 300.1) ----------------------------
# The pin's y follows the finger (x stays 435). The roller runs under the whole sheet (x 352..654)
# and its axis is 22 below the picture's middle, so the roller (28 round) spans 50 below to 6
# above the finger: the hint's start, 43 below the middle (465.15, 257.13), is on the wood, and so
# is the finger while rolling.

PIN_AT = (435.0, 300.1)
PIN_W, PIN_H = 520, 108


def rolling_pin(frame):
    def draw():
        cx, cy = PIN_AT
        ay = cy - 22
        x0, x1 = 352.0, 654.0
        roller = ('<rect x="%s" y="%s" width="%s" height="56" rx="22" fill="%s" stroke="%s" stroke-width="%s"/>'
                  % (fmt(x0), fmt(ay - 28), fmt(x1 - x0), WOOD_LIGHT, INK, fmt(STROKE)))
        # grain rings that move between the two frames, so the wobble reads as rolling
        phase = 0 if frame == 1 else 18
        rings = "".join(path("M %s %s Q %s %s %s %s" % tuple(fmt(v) for v in (
            x, ay - 24, x + 8, ay, x, ay + 24)), stroke=WOOD_DARK, width=3, extra='opacity="0.55"')
            for x in [x0 + 30 + phase + 36 * i for i in range(8)])
        light = path("M %s %s L %s %s" % (fmt(x0 + 18), fmt(ay + 14 - phase * 0.2), fmt(x1 - 18), fmt(ay + 14 - phase * 0.2)),
                     stroke=WHITE, width=6, extra='opacity="0.6"')
        handles = ""
        for hx0, hx1 in ((x0 - 44, x0 + 2), (x1 - 2, x1 + 44)):
            handles += ('<rect x="%s" y="%s" width="%s" height="26" rx="13" fill="%s" stroke="%s" stroke-width="%s"/>'
                        % (fmt(hx0), fmt(ay - 13), fmt(hx1 - hx0), RED, INK, fmt(STROKE)))
            handles += path("M %s %s L %s %s" % (fmt(hx0 + 10), fmt(ay + 5), fmt(hx1 - 12), fmt(ay + 5)),
                            stroke="#ff9a86", width=4)
        body = handles + roller + rings + light
        return document(PIN_W, PIN_H, placed(PIN_W, PIN_H, cx, cy, body))
    return draw


# --- the dough bowl: dark-blue-bowl and its front, 200 x 150 at (131.65, 206.23) -----------------
# The dough sits at (97.76, 78) in the bowl's bottom-left-origin space (2.24 left of and 3 above its
# middle) and the front at (101.65, 74.42). The box x 31.65..231.65, y 131.23..281.23 holds the
# carry hint's start (161.64, 188.23); parked at x -350 it ends at x -250.

BOWL_BODY = "M 10 66 C 12 120 50 142 100 142 C 150 142 188 120 190 66"


def dough_bowl():
    body = (shadow(100, 144, 76, 6)
            + ellipse(100, 140, 42, 7, NAVY_DARK, width=4)
            + '<path d="%s Z" fill="%s"/>' % (BOWL_BODY, NAVY)
            + ellipse(100, 66, 90, 22, NAVY_DARK, width=STROKE)
            + path("M 24 62 A 78 15 0 0 1 176 62", stroke="#5b8fd6", width=4, extra='opacity="0.8"'))
    return document(200, 150, body, defs=BLUR)


def dough_bowl_top():
    front = BOWL_BODY + " A 90 22 0 0 1 10 66 Z"
    body = ('<g transform="translate(-1.65 -0.58)">'
            + '<path d="%s" fill="%s"/>' % (front, NAVY)
            + path("M 30 92 Q 44 124 84 134", stroke="#7fb0ee", width=7, extra='opacity="0.7"')
            + dots([(46, 104), (78, 118), (122, 118), (154, 104), (100, 126)], 5, WHITE, 0.95)
            + path(front, width=STROKE)
            + path("M 10 66 A 90 22 0 0 0 190 66", stroke=INK, width=12)
            + path("M 10 66 A 90 22 0 0 0 190 66", stroke="#4b7fcb", width=6)
            + "</g>")
    return document(200, 150, body)


# --- the dough ball: atta_circle, 120 x 84, in the bowl and under the finger -------------------------

def dough_ball():
    body = (ellipse(60, 50, 54, 30, DOUGH_SHADE, width=STROKE)
            + ellipse(60, 44, 52, 32, DOUGH, stroke="none", width=0)
            + path("M 8 48 C 8 18 30 10 60 10 C 90 10 112 18 112 48", width=STROKE)
            + ellipse(44, 32, 20, 9, DOUGH_LIGHT, stroke="none", width=0, extra='opacity="0.85"')
            + dots([(78, 30), (88, 44), (34, 54)], 2.6, WHITE, 0.8)
            + path("M 30 62 Q 60 72 92 60", stroke=DOUGH_SHADE, width=3))
    return document(120, 84, body)


# --- the pastry cutter: cutter-thumb and cutter1..7, 180 x 180 --------------------------------------
# In use (cutter1..7) the wheel is the picture's middle, so the cutter stands on the checkpoint it is
# put on and the handle rises to the right, clear of the row. The wheel is 28 round. Lying on the table (cutter-thumb, at
# (131, 189)) the handle's end holds the tap hint (184.5, 164.32), pixel (143.5, 114.7). 180 wide:
# parked at x -350 it ends at x -260.

CUTTER = 180


def cutter_wheel(cx, cy, r, turn):
    spokes = "".join(path("M %s %s L %s %s" % tuple(fmt(v) for v in (
        cx, cy, cx + r * 0.78 * math.cos(a), cy + r * 0.78 * math.sin(a))), stroke="#8d9aa6", width=3)
        for a in [math.radians(turn + 60 * i) for i in range(6)])
    return (circle_tag(cx, cy, r, "#dfe6ec", 4.5) + circle_tag(cx, cy, r - 6, "#f4f7f9", 0)
            + "".join('<path d="M %s %s L %s %s" stroke="%s" stroke-width="3"/>' % tuple(
                [fmt(cx + (r - 1) * math.cos(a)), fmt(cy + (r - 1) * math.sin(a)),
                 fmt(cx + (r + 4) * math.cos(a)), fmt(cy + (r + 4) * math.sin(a)), INK])
                for a in [math.radians(turn + 15 * i) for i in range(24)])
            + spokes + circle_tag(cx, cy, 6, GOLD, 3))


def circle_tag(cx, cy, r, fill, width):
    stroke = INK if width else "none"
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
        fmt(cx), fmt(cy), fmt(r), fill, stroke, fmt(width))


def cutter_handle(x0, y0, x1, y1):
    """Fork from the wheel's axle to a chunky green handle."""
    mx, my = x0 + (x1 - x0) * 0.32, y0 + (y1 - y0) * 0.32
    return (path("M %s %s L %s %s" % (fmt(x0), fmt(y0), fmt(mx), fmt(my)), width=11)
            + path("M %s %s L %s %s" % (fmt(x0), fmt(y0), fmt(mx), fmt(my)), stroke="#b9c4cd", width=5)
            + path("M %s %s L %s %s" % (fmt(mx), fmt(my), fmt(x1), fmt(y1)), width=30)
            + path("M %s %s L %s %s" % (fmt(mx), fmt(my), fmt(x1), fmt(y1)), stroke=GREEN, width=21)
            + path("M %s %s L %s %s" % (fmt(mx + 6), fmt(my - 4), fmt(x1 - 6), fmt(y1 - 2)), stroke="#a8e08a", width=4))


def cutter(frame):
    def draw():
        body = cutter_handle(90, 90, 156, 26) + cutter_wheel(90, 90, 28, frame * 360 / 7.0 / 6)
        return document(CUTTER, CUTTER, shadow_px(90, 118, 22, 4) + body, defs=BLUR)
    return draw


def shadow_px(cx, cy, rx, ry):
    return shadow(cx, cy, rx, ry, 0.2)


def cutter_thumb():
    body = shadow_px(96, 124, 70, 8) + cutter_handle(56, 84, 150, 116) + cutter_wheel(56, 84, 26, 0)
    return document(CUTTER, CUTTER, body, defs=BLUR)


# --- bowls carried to the dish and tipped over it ---------------------------------------------------
# s6_apple_1..3 (240 x 240, shown at 0.7): at (131, 191) the box holds the hint's start
# (160.67, 135.38), picture offset (42.39, -79.46) = pixel (162.4, 199.5), on the bowl's body.
# s6_paneer_1..3 (200 x 170): at (150, 193.26) the box holds (185.64, 163.26) = pixel (135.6, 115).
# Frames 2 and 3 tip the bowl to the right by 35 and 70 degrees about its middle.

def heap_of_apple(cx, cy, rx, ry, seed):
    rnd = lcg(seed)
    body = path("M %s %s C %s %s %s %s %s %s Z" % tuple(fmt(v) for v in (
        cx - rx, cy, cx - rx * 0.7, cy - ry * 1.6, cx + rx * 0.7, cy - ry * 1.6, cx + rx, cy)),
        fill=FILLING, width=4)
    for _ in range(14):
        x = cx + (rnd() * 2 - 1) * rx * 0.75
        y = cy - rnd() * ry * 1.0 - 4
        s = 7 + rnd() * 5
        body += ('<rect x="%s" y="%s" width="%s" height="%s" rx="3" fill="%s" stroke="%s" stroke-width="2" '
                 'transform="rotate(%s %s %s)"/>' % (fmt(x - s / 2), fmt(y - s / 2), fmt(s), fmt(s * 0.85), APPLE_BIT,
                                                     FILLING_DARK, fmt(rnd() * 90), fmt(x), fmt(y)))
    body += dots([(cx + (rnd() * 2 - 1) * rx * 0.7, cy - rnd() * ry) for _ in range(8)], 1.8, CINNAMON)
    return body


def crumbs(cx, cy, rx, ry, n, seed, size=5.0):
    rnd = lcg(seed)
    out = ""
    for _ in range(n):
        a, r = rnd() * 2 * math.pi, math.sqrt(rnd())
        x, y = cx + math.cos(a) * r * rx, cy + math.sin(a) * r * ry
        s = size * (0.7 + rnd() * 0.6)
        out += ('<path d="%s" fill="%s" stroke="%s" stroke-width="1.6"/>'
                % (smooth(blob(x, y, s, s * 0.8, 2.0, n=7, wobble=0.25, seed=rnd() * 6)),
                   CRUMBLE if rnd() > 0.3 else CRUMBLE_DARK, "#b27a3a"))
    return out


def tipping_bowl(w, h, bowl, fill, contents, tilt, spill):
    cx, rim_y, rx, ry, bottom = bowl
    body_d = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s" % tuple(fmt(v) for v in (
        cx - rx, rim_y, cx - rx + 4, bottom - 10, cx - rx * 0.45, bottom, cx, bottom,
        cx + rx * 0.45, bottom, cx + rx - 4, bottom - 10, cx + rx, rim_y))
    bowl_svg = (ellipse(cx, bottom - 2, rx * 0.42, 7, fill[1], width=4)
                + '<path d="%s Z" fill="%s"/>' % (body_d, fill[0])
                + ellipse(cx, rim_y, rx, ry, fill[1], width=STROKE)
                + contents
                + path(body_d + " A %s %s 0 0 1 %s %s" % (fmt(rx), fmt(ry), fmt(cx - rx), fmt(rim_y)),
                       fill=fill[0], width=STROKE)
                + path("M %s %s Q %s %s %s %s" % tuple(fmt(v) for v in (
                    cx - rx * 0.75, rim_y + 18, cx - rx * 0.6, bottom - 16, cx - rx * 0.15, bottom - 8)),
                    stroke=fill[2], width=7, extra='opacity="0.8"')
                + dots([(cx - rx * 0.35, rim_y + 34), (cx + rx * 0.05, rim_y + 44), (cx + rx * 0.45, rim_y + 34)],
                       5, WHITE, 0.9))
    out = '<g transform="rotate(%s %s %s)">%s</g>' % (fmt(tilt), fmt(w / 2.0), fmt(h / 2.0), bowl_svg)
    if not tilt:
        out = shadow(cx, bottom + 4, rx * 0.7, 5, 0.22) + out
    return out + spill


def filling_bowl(frame):
    def draw():
        w = h = 240
        bowl = (120, 140, 100, 24, 222)
        tilt = (0, 35, 70)[frame - 1]
        contents = heap_of_apple(120, 146, 88, 22, 7) if frame < 3 else heap_of_apple(150, 150, 46, 12, 7)
        spill = "" if frame == 1 else (heap_of_apple(214, 98, 22, 10, 3) if frame == 2 else
                                       heap_of_apple(222, 150, 16, 10, 5) + heap_of_apple(212, 208, 22, 12, 9))
        return document(w, h, tipping_bowl(w, h, bowl, (GREEN, "#3f8f2e", "#a8e08a"), contents, tilt, spill), defs=BLUR)
    return draw


def topping_bowl(frame):
    def draw():
        w, h = 200, 170
        bowl = (100, 72, 82, 20, 150)
        tilt = (0, 35, 70)[frame - 1]
        contents = crumbs(100, 80, 70, 14, 26 if frame < 3 else 10, 11)
        spill = "" if frame == 1 else crumbs(176, 84, 12, 14, 6, 4) if frame == 2 else \
            crumbs(180, 110, 12, 30, 9, 6)
        return document(w, h, tipping_bowl(w, h, bowl, (YOLK, YOLK_DEEP, "#ffe38a"), contents, tilt, spill), defs=BLUR)
    return draw


# --- the pie dish and what is laid in it ------------------------------------------------------------
# The dish (s6-bowel, 310 x 150 at (857.49, 191.23)): rim ellipse around (858, 206), 140 x 54, the
# well inside 124 x 44, the foot down to y 130 on the table. The crust, the filling, the crumble and
# the lattice are drawn on the same lines, each in its own picture at its own place.

DISH_AT = (857.49, 191.23)
DISH_W, DISH_H = 310, 150
RIM = (858.0, 206.0, 140.0, 54.0)
WELL = (858.0, 207.0, 124.0, 44.0)
CRUST_AT = (858.47, 193.26)         # where the crust comes to rest
FILLING_AT = (867.55, 216.2)
FILLING_W, FILLING_H = 250, 100
TOPPING_AT = (858.47, 210.0)
TOPPING_W, TOPPING_H = 240, 100
TOP_AT = (859.44, 217.2)
TOP_W, TOP_H = 310, 150


def dish_body(colour=DISH, dark=DISH_DARK, light=DISH_LIGHT):
    cx, cy, rx, ry = RIM
    wall = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s" % tuple(fmt(v) for v in (
        cx - rx, cy, cx - rx + 6, cy - 50, cx - 60, cy - 72, cx, cy - 72,
        cx + 60, cy - 72, cx + rx - 6, cy - 50, cx + rx, cy))
    return (shadow(cx, cy - 74, 120, 8, 0.3)
            + '<path d="%s Z" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (wall, colour, INK, fmt(STROKE))
            + path("M %s %s Q %s %s %s %s" % tuple(fmt(v) for v in (cx - rx + 22, cy - 18, cx - 80, cy - 60, cx - 30, cy - 66)),
                   stroke=light, width=7, extra='opacity="0.8"')
            + dots([(cx - 84, cy - 40), (cx - 30, cy - 52), (cx + 30, cy - 52), (cx + 84, cy - 40)], 6, WHITE, 0.95)
            + ellipse(cx, cy, rx, ry, dark, width=STROKE))


def pie_dish():
    cx, cy, rx, ry = WELL
    body = (dish_body() + ellipse(cx, cy, rx, ry, "#c9452f", stroke="#9e2f1f", width=3)
            + path("M %s %s A %s %s 0 0 1 %s %s" % tuple(fmt(v) for v in (cx - rx + 10, cy + 8, rx - 10, ry - 8, cx + rx - 10, cy + 8)),
                   stroke=DISH_LIGHT, width=4, extra='opacity="0.6"'))
    return document(DISH_W, DISH_H, placed(DISH_W, DISH_H, DISH_AT[0], DISH_AT[1], body), defs=BLUR)


def crimped_edge(colour, dark, n=30, gloss=None):
    """The crust's fluted edge along the rim: a ring of little pinched bumps."""
    cx, cy, rx, ry = RIM
    out = ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="22"/>'
           % (fmt(cx), fmt(cy), fmt(rx - 8), fmt(ry - 6), INK)
           + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="15"/>'
           % (fmt(cx), fmt(cy), fmt(rx - 8), fmt(ry - 6), colour))
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = cx + (rx - 8) * math.cos(a), cy + (ry - 6) * math.sin(a)
        out += ellipse(x, y, 9, 7, colour, stroke=dark, width=2.2)
    if gloss:
        # light caught along the far left of the edge
        arc = [(cx + (rx - 8) * math.cos(math.radians(a)), cy + (ry - 4) * math.sin(math.radians(a))) for a in range(100, 165, 5)]
        out += path("M " + " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y in arc), stroke=gloss, width=4, extra='opacity="0.9"')
    return out


def crust():
    cx, cy, rx, ry = WELL
    body = (ellipse(cx, cy, rx + 6, ry + 4, DOUGH, width=3)
            + ellipse(cx, cy - 4, rx - 16, ry - 14, DOUGH_SHADE, stroke="none", width=0, extra='opacity="0.6"')
            + dots([(cx - 50, cy + 10), (cx + 40, cy - 14), (cx + 70, cy + 12), (cx - 20, cy - 20)], 2.6, DOUGH_LIGHT)
            + crimped_edge(DOUGH, DOUGH_SHADE))
    return document(DISH_W, DISH_H, placed(DISH_W, DISH_H, CRUST_AT[0], CRUST_AT[1], body))


def filling_in_dish():
    cx, cy, rx, ry = WELL
    mound = smooth(blob(cx, cy + 4, rx - 14, ry - 8, 2.0, wobble=0.04, seed=1))
    rnd = lcg(21)
    bits = ""
    for _ in range(26):
        a, r = rnd() * 2 * math.pi, math.sqrt(rnd()) * 0.85
        x, y = cx + math.cos(a) * r * (rx - 22), cy + 4 + math.sin(a) * r * (ry - 14)
        s = 9 + rnd() * 6
        bits += ('<rect x="%s" y="%s" width="%s" height="%s" rx="3" fill="%s" stroke="%s" stroke-width="2" '
                 'transform="rotate(%s %s %s)"/>' % (fmt(x - s / 2), fmt(y - s / 2), fmt(s), fmt(s * 0.8), APPLE_BIT,
                                                     FILLING_DARK, fmt(rnd() * 90), fmt(x), fmt(y)))
    body = (path(mound, fill=FILLING, width=4) + bits
            + dots([(cx + (rnd() * 2 - 1) * 80, cy + 4 + (rnd() * 2 - 1) * 22) for _ in range(14)], 2, CINNAMON)
            + path("M %s %s Q %s %s %s %s" % tuple(fmt(v) for v in (cx - 70, cy + 20, cx - 30, cy + 32, cx + 10, cy + 30)),
                   stroke="#ffe7a3", width=4, extra='opacity="0.8"'))
    return document(FILLING_W, FILLING_H, placed(FILLING_W, FILLING_H, FILLING_AT[0], FILLING_AT[1], body))


def topping_in_dish():
    cx, cy, rx, ry = WELL
    body = crumbs(cx, cy + 6, rx - 30, ry - 16, 70, 5, 6.5)
    return document(TOPPING_W, TOPPING_H, placed(TOPPING_W, TOPPING_H, TOPPING_AT[0], TOPPING_AT[1], body))


def topping_pour():
    # paneer-pices: the crumble falling from the tipped bowl, a loose stream of crumbs
    return document(150, 110, crumbs(75, 55, 50, 42, 34, 8, 6))


# --- the lattice: pices_1..5 (310 x 150 at (859.44, 217.2)), s6_apple_pie1/2 (at the dish's place) ---
# The lattice is three strips across and five along the dish, woven over and under, clipped to the
# well; the crust's fluted edge is laid round it. pices_1 is the first strip alone. The box of the
# pie top holds the brushing hint's end (888.46, 179.23).

ACROSS = [182.0, 207.0, 232.0]              # strips running left-right, 15 deep
ALONG = [774.0, 816.0, 858.0, 900.0, 942.0]  # strips running front-back, 24 wide


def lattice(colour, dark, light, shine=0.0, across=ACROSS, along=ALONG, weave=True):
    cx, cy, rx, ry = WELL
    clip = '<clipPath id="well"><ellipse cx="%s" cy="%s" rx="%s" ry="%s"/></clipPath>' % (
        fmt(cx), fmt(cy), fmt(rx + 4), fmt(ry + 3))

    def h_strip(y, x0=cx - rx - 10, x1=cx + rx + 10, ends=True):
        if ends:
            out = ('<rect x="%s" y="%s" width="%s" height="15" rx="5" fill="%s" stroke="%s" stroke-width="3"/>'
                   % (fmt(x0), fmt(y - 7.5), fmt(x1 - x0), colour, INK))
        else:  # a piece over a crossing: only its long edges are outlined
            out = ('<rect x="%s" y="%s" width="%s" height="15" fill="%s"/>' % (fmt(x0), fmt(y - 7.5), fmt(x1 - x0), colour)
                   + path("M %s %s L %s %s M %s %s L %s %s" % tuple(fmt(v) for v in (
                       x0, y - 7.5, x1, y - 7.5, x0, y + 7.5, x1, y + 7.5)), width=3)
                   + path("M %s %s L %s %s" % (fmt(x0 - 2), fmt(y - 10), fmt(x1 + 2), fmt(y - 10)), stroke=dark, width=3,
                          extra='opacity="0.5"'))
        return out + path("M %s %s L %s %s" % (fmt(x0 + 4), fmt(y + 3), fmt(x1 - 4), fmt(y + 3)), stroke=light, width=3)

    def v_strip(x):
        return ('<rect x="%s" y="%s" width="24" height="%s" rx="7" fill="%s" stroke="%s" stroke-width="3"/>'
                % (fmt(x - 12), fmt(cy - ry - 8), fmt(2 * ry + 16), colour, INK)
                + path("M %s %s L %s %s" % (fmt(x - 5), fmt(cy - ry - 4), fmt(x - 5), fmt(cy + ry + 4)), stroke=light, width=4))
    shade = "".join('<rect x="%s" y="%s" width="%s" height="6" fill="%s" opacity="0.35"/>'
                    % (fmt(cx - rx - 10), fmt(y - 13), fmt(2 * rx + 20), INK) for y in across)
    body = shade + "".join(h_strip(y) for y in across) + "".join(v_strip(x) for x in along)
    if weave:
        # over and under: at every other crossing the strip across lies on top again
        for i, y in enumerate(across):
            for j, x in enumerate(along):
                if (i + j) % 2 == 0:
                    body += h_strip(y, x - 13.5, x + 13.5, ends=False)
    if shine:
        body += "".join(path("M %s %s L %s %s" % (fmt(x + 4), fmt(cy - 30), fmt(x + 4), fmt(cy + 30)), stroke=WHITE,
                             width=3, extra='opacity="%s"' % fmt(shine * 0.6)) for x in along[1::2])
    return clip, '<g clip-path="url(#well)">%s</g>' % body


def pie_top(stage):
    """stage 1: the first strip; 2: the whole lattice; 3..5: egg wash brushed over it."""
    def draw():
        cx, cy, rx, ry = WELL
        if stage == 1:
            clip, body = lattice(DOUGH, DOUGH_SHADE, DOUGH_LIGHT, across=[ACROSS[1]], along=[], weave=False)
            return document(TOP_W, TOP_H, placed(TOP_W, TOP_H, TOP_AT[0], TOP_AT[1], body), defs=clip)
        wash = (stage - 2) / 3.0
        colour = mix(DOUGH, WASHED, wash)
        clip, body = lattice(colour, DOUGH_SHADE, mix(DOUGH_LIGHT, "#fff6cf", wash), shine=0.8 * wash)
        body += crimped_edge(colour, DOUGH_SHADE, gloss="#fff6cf" if stage > 2 else None)
        if 2 < stage < 5:
            # the wet band the brush has reached so far, sweeping left to right
            edge = cx - rx + 2 * rx * (stage - 2) / 3.0
            body += ('<g clip-path="url(#well)"><path d="M %s %s L %s %s" stroke="%s" stroke-width="5" '
                     'stroke-dasharray="2 10" stroke-linecap="round" opacity="0.9"/></g>'
                     % (fmt(edge), fmt(cy - ry), fmt(edge), fmt(cy + ry), YOLK))
        return document(TOP_W, TOP_H, placed(TOP_W, TOP_H, TOP_AT[0], TOP_AT[1], body), defs=clip)
    return draw


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(ca, cb))


def whole_pie(baked):
    """s6_apple_pie1 (brushed, not baked) and s6_apple_pie2 (baked golden): the dish with its
    filling under the lattice, in one picture. 310 x 150 like the dish it replaces; baked and
    scaled 1.3 it is the pie the child takes out of the oven."""
    def draw():
        cx, cy, rx, ry = WELL
        if baked:
            colour, dark, light, fill = BAKED, BAKED_DARK, BAKED_LIGHT, "#d98a2b"
        else:
            colour, dark, light, fill = WASHED, DOUGH_SHADE, "#fff6cf", FILLING
        clip, top = lattice(colour, dark, light, shine=0.5 if baked else 0.8)
        body = (dish_body() + ellipse(cx, cy, rx, ry, fill, stroke="none", width=0)
                + '<g clip-path="url(#well)">%s</g>' % (
                    crumbs(cx, cy, rx - 10, ry - 6, 50, 5, 6) if not baked else
                    crumbs(cx, cy, rx - 10, ry - 6, 50, 5, 6).replace(CRUMBLE, "#f0b35a").replace(CRUMBLE_DARK, "#c97a32"))
                + top + crimped_edge(colour, dark, gloss=light))
        if baked:
            # bubbling juice in the gaps and a sprinkle of sugar that caught the heat
            body += dots([(801, 187), (839, 223), (877, 187), (915, 223), (820, 205), (896, 205)], 3.2, "#fff0b0", 0.9)
            body += dots([(790, 240), (860, 246), (930, 238), (760, 206), (956, 206)], 2.2, WHITE, 0.9)
        return document(DISH_W, DISH_H, placed(DISH_W, DISH_H, DISH_AT[0], DISH_AT[1], body), defs=BLUR + clip)
    return draw


# --- the egg wash bowl: redi_egg_mix, 200 x 130 at (150, 208), slid to (-400, 208) ----------------
# The dip rectangle (x 69.72..207.72, y 229.17..266.17) lies over its rim and the wash (rim around
# layer y 236); 200 wide, so at x -400 it ends at -300.

def egg_bowl():
    w, h = 200, 130
    cx, rim_y, rx, ry, bottom = 100.0, 37.0, 92.0, 22.0, 120.0
    body_d = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s" % tuple(fmt(v) for v in (
        cx - rx, rim_y, cx - rx + 4, bottom - 16, cx - 44, bottom, cx, bottom,
        cx + 44, bottom, cx + rx - 4, bottom - 16, cx + rx, rim_y))
    body = (shadow(cx, bottom + 3, 70, 5, 0.22)
            + '<path d="%s A %s %s 0 0 1 %s %s Z" fill="%s" stroke="%s" stroke-width="%s"/>'
            % (body_d, fmt(rx), fmt(ry), fmt(cx - rx), fmt(rim_y), WHITE, INK, fmt(STROKE))
            + path("M %s %s Q %s %s %s %s" % tuple(fmt(v) for v in (cx - rx + 4, rim_y + 32, cx, rim_y + 48, cx + rx - 4, rim_y + 32)),
                   stroke=BLUE, width=9)
            + ellipse(cx, rim_y, rx, ry, "#f1f5f8", width=STROKE)
            + ellipse(cx, rim_y + 3, rx - 10, ry - 6, YOLK, stroke=YOLK_DEEP, width=2.5)
            + path("M %s %s Q %s %s %s %s" % tuple(fmt(v) for v in (cx - 50, rim_y + 2, cx - 20, rim_y - 8, cx + 20, rim_y - 4)),
                   stroke="#ffe38a", width=4)
            + dots([(cx + 34, rim_y + 6), (cx + 46, rim_y + 1), (cx - 30, rim_y + 8)], 3, "#fff4c6", 0.9))
    return document(w, h, body, defs=BLUR)


# --- the pastry brush -----------------------------------------------------------------------------
# brush-thumb (170 x 80 at (478.12, 200.23)): the brush lying on the table; the hint's start
# (478.12, 180) is 20 below the middle, on the handle. 80 tall: below the screen at y -100 it ends
# at y -60.
# brush-1, brush-2 (110 x 180, centred on the finger): the bristles point up and away, their tips
# 82 above the finger, so at the dipping hint's end (187.58, 190.26) they reach into the wash (the
# box reaches y 280, over the dip rectangle from y 229.17).

def brush_shape(wet):
    tuft = "#f6cf52" if wet else BRISTLE
    body = ('<g transform="rotate(-14 55 90)">'
            # handle down to the finger and below
            + '<rect x="44" y="70" width="22" height="104" rx="11" fill="%s" stroke="%s" stroke-width="%s"/>'
            % (RED, INK, fmt(STROKE))
            + path("M 51 84 L 51 160", stroke="#ff9a86", width=4)
            + '<circle cx="55" cy="162" r="4" fill="#9e2f1f"/>'
            # ferrule
            + '<rect x="36" y="56" width="38" height="20" rx="5" fill="#dfe6ec" stroke="%s" stroke-width="4"/>' % INK
            + path("M 40 66 L 70 66", stroke="#8d9aa6", width=2.5)
            # bristles
            + '<path d="M 36 58 C 30 40 32 20 40 8 C 48 4 62 4 70 8 C 78 20 80 40 74 58 Z" fill="%s" stroke="%s" '
              'stroke-width="%s" stroke-linejoin="round"/>' % (tuft, INK, fmt(STROKE))
            + "".join(path("M %s 54 L %s 14" % (fmt(x), fmt(x + (x - 55) * 0.15)), stroke="#e2c98f" if not wet else YOLK_DEEP,
                           width=2) for x in (44, 50, 56, 62, 68)))
    if wet:
        body += ('<path d="M 50 6 C 46 0 50 -4 55 6 Z" fill="%s"/>' % YOLK
                 + path("M 44 20 Q 48 12 56 12", stroke="#fff4c6", width=3))
    return body + "</g>"


def brush(wet):
    def draw():
        return document(110, 180, brush_shape(wet))
    return draw


def brush_thumb():
    # the upright brush turned to lie left to right, its handle's axis at pixel y 58 (the hint's
    # start is pixel y 60)
    lying = brush_shape(False).replace('transform="rotate(-14 55 90)"', 'transform="translate(-2 113) rotate(-90)"')
    return document(170, 80, shadow(85, 72, 76, 5, 0.2) + lying, defs=BLUR)


DRAWINGS = {
    "wood": board,
    "dark-blue-bowl": dough_bowl,
    "dark-blue-bowl-top": dough_bowl_top,
    "atta_circle": dough_ball,
    "cutter-thumb": cutter_thumb,
    "s6-bowel": pie_dish,
    "shape": crust,
    "apple_mixing_owen1": filling_in_dish,
    "paneer1": topping_in_dish,
    "paneer-pices": topping_pour,
    "cutting-10": first_strip,
    "cutting-9": cut_sheet(7, without_first_strip=True),
    "redi_egg_mix": egg_bowl,
    "brush-thumb": brush_thumb,
    "brush-1": brush(False),
    "brush-2": brush(True),
    "s6_apple_pie1": whole_pie(False),
    "s6_apple_pie2": whole_pie(True),
}
for _f in range(1, 10):
    DRAWINGS["s6_image_%d" % _f] = rolling_frame(_f)
for _k in range(2, 9):
    DRAWINGS["cutting-%d" % _k] = cut_sheet(_k - 1)
for _f in (1, 2):
    DRAWINGS["s6_item_%d" % _f] = rolling_pin(_f)
for _f in range(1, 8):
    DRAWINGS["cutter%d" % _f] = cutter(_f)
for _f in (1, 2, 3):
    DRAWINGS["s6_apple_%d" % _f] = filling_bowl(_f)
    DRAWINGS["s6_paneer_%d" % _f] = topping_bowl(_f)
for _s in range(1, 6):
    DRAWINGS["pices_%d" % _s] = pie_top(_s)

if __name__ == "__main__":
    write_outputs(DRAWINGS)
