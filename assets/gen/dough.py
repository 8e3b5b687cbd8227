#!/usr/bin/env python3
"""The dough step: the green dough bowl (back and front), the blue flour bowl, the yellow sugar
bowl and the milk jug (each with its front rim and what it holds), the two heaps that grow in the
dough bowl, the flour stream, the seven milk frames, the electric hand mixer lying on the table,
and the seventeen mixing frames (the whole bowl with the mixer in it).

Each picture is drawn in its own pixels (y down). Places are layer units (y up); `at(...)` turns a
layer point into a picture's pixels, so the streams start at the lips of the tilted containers
and the mixing frames draw the bowl and both heaps exactly where the game shows them. The
manifest's `why` column gives the arithmetic of the sizes.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import GOLD, INK, RED, STROKE, WHITE, document, ellipse, fmt, path, pts  # noqa: E402

BLUR = '<filter id="blur" x="-20%" y="-60%" width="140%" height="220%"><feGaussianBlur stdDeviation="3"/></filter>'

FLOUR = "#fbf8f2"
FLOUR_SHADE = "#e6dccb"
SUGAR = "#fff0b8"
SUGAR_SHADE = "#efd27c"
MILK = "#ffffff"
MILK_SHADE = "#d9ecf8"
DOUGH = "#f5d497"
DOUGH_SHADE = "#e0ae62"
STEEL = "#dfe6ec"
STEEL_MID = "#b9c4cd"
STEEL_DARK = "#8d9aa6"


class Frame:
    """A picture of w x h whose centre sits at layer (cx, cy)."""

    def __init__(self, w, h, cx, cy):
        self.w, self.h, self.cx, self.cy = w, h, cx, cy

    def at(self, x, y):
        return x - self.cx + self.w / 2.0, self.cy + self.h / 2.0 - y

    def shift_to(self, other):
        """translate() that draws this picture's pixels inside the other picture."""
        x0, y0 = other.at(self.cx - self.w / 2.0, self.cy + self.h / 2.0)
        return "translate(%s %s)" % (fmt(x0), fmt(y0))


def bottom_anchored(w, h, x, y):
    return Frame(w, h, x, y + h / 2.0)


# where the game puts things
DOUGH_BOWL = Frame(320, 170, 480, 210)
FLOUR_HEAP = bottom_anchored(180, 170, 466.12, 150)
SUGAR_HEAP = bottom_anchored(176, 130, 517.03, 160)
FLOUR_STREAM = Frame(110, 244, 504.06, 330.98)
MILK_FRAME = Frame(180, 176, 494.98, 310.07)
MIX_FRAME = Frame(330, 340, 481.03, 287.05)
REST = (838.53, 217.17)


def shadow(cx, cy, rx, ry, opacity=0.25):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%s" filter="url(#blur)"/>'
            % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), INK, fmt(opacity)))


def gradient(gid, stops, vertical=False):
    direction = 'x1="0" y1="0" x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="0"'
    return ('<linearGradient id="%s" %s>%s</linearGradient>'
            % (gid, direction, "".join('<stop offset="%s" stop-color="%s"/>' % (fmt(o), c) for o, c in stops)))


def tilted_point(px, py, w, h, rest, degrees):
    """Layer point of pixel (px, py) of a w x h picture centred at rest, turned clockwise by degrees
    (negative turns it anticlockwise, as the pours do)."""
    dx, dy = px - w / 2.0, h / 2.0 - py
    r = math.radians(degrees)
    return (rest[0] + dx * math.cos(r) + dy * math.sin(r),
            rest[1] - dx * math.sin(r) + dy * math.cos(r))


def bowl_body(cx, rim_y, rx, ry, bottom, foot_rx):
    """Outline of a round bowl: the front half of the rim ellipse and the belly down to its foot."""
    left, right = cx - rx, cx + rx
    return ("M %s %s A %s %s 0 0 0 %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(fmt(v) for v in (
        left, rim_y, rx, ry, right, rim_y,
        right, rim_y + (bottom - rim_y) * 0.6, cx + foot_rx * 1.3, bottom, cx, bottom,
        cx - foot_rx * 1.3, bottom, left, rim_y + (bottom - rim_y) * 0.6, left, rim_y)))


class Bowl:
    """One bowl drawn as a back (wall, inside) and a front (front wall, rim, pattern)."""

    def __init__(self, gid, w, h, rim, rx, ry, bottom, foot_rx, wall, inside, band, pattern):
        self.gid, self.w, self.h = gid, w, h
        self.cx, self.rim_y, self.rx, self.ry = rim[0], rim[1], rx, ry
        self.bottom, self.foot_rx = bottom, foot_rx
        self.wall, self.inside, self.band, self.pattern = wall, inside, band, pattern
        self.body = bowl_body(self.cx, self.rim_y, rx, ry, bottom, foot_rx)

    def defs(self):
        return (gradient(self.gid + "wall", self.wall) + gradient(self.gid + "in", self.inside, vertical=True)
                + '<clipPath id="%sfront"><path d="%s"/></clipPath>' % (self.gid, self.body))

    def back(self):
        cx, y = self.cx, self.rim_y
        return (
            shadow(cx, self.bottom + 5, self.rx * 0.8, 7, 0.28)
            + '<path d="%s" fill="url(#%swall)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
            % (self.body, self.gid, INK, fmt(STROKE))
            + ellipse(cx, y, self.rx, self.ry, "url(#%sin)" % self.gid)
            + path("M %s %s Q %s %s %s %s" % (fmt(cx - self.rx * 0.82), fmt(y - 2), fmt(cx),
                                             fmt(y - self.ry * 2.1), fmt(cx + self.rx * 0.82), fmt(y - 2)),
                   stroke=WHITE, width=5, extra='opacity="0.45"')
        )

    def front(self):
        cx, y = self.cx, self.rim_y
        arc = "M %s %s A %s %s 0 0 0 %s %s" % (fmt(cx - self.rx), fmt(y), fmt(self.rx), fmt(self.ry),
                                               fmt(cx + self.rx), fmt(y))
        return (
            '<path d="%s" fill="url(#%swall)"/>' % (self.body, self.gid)
            + '<g clip-path="url(#%sfront)">' % self.gid
            + self.pattern(self)
            + path("M %s %s Q %s %s %s %s" % (fmt(cx - self.rx * 0.78), fmt(y + 20), fmt(cx - self.rx * 0.7),
                                             fmt(self.bottom - 22), fmt(cx - self.rx * 0.3), fmt(self.bottom - 6)),
                   stroke=WHITE, width=8, extra='opacity="0.4"')
            + path(arc, stroke=self.band, width=16)
            + "</g>"
            + ellipse(cx, self.bottom, self.foot_rx, 8, self.wall[-1][1], width=4)
            + '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
            % (self.body, INK, fmt(STROKE))
            + path("M %s %s A %s %s 0 0 0 %s %s" % (fmt(cx - self.rx + 8), fmt(y + 11), fmt(self.rx - 8),
                                                   fmt(self.ry - 3), fmt(cx + self.rx - 8), fmt(y + 11)),
                   width=2.5, extra='opacity="0.5"')
        )


def dots_pattern(colour, spots):
    def draw(bowl):
        return "".join('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.9"/>' % (fmt(x), fmt(y), fmt(r), colour)
                       for x, y, r in spots)
    return draw


def flower(x, y, r, petal, heart):
    out = "".join('<circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                  % (fmt(x + r * math.cos(math.radians(a))), fmt(y + r * math.sin(math.radians(a))), fmt(r * 0.62), petal)
                  for a in range(0, 360, 72))
    return out + '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(x), fmt(y), fmt(r * 0.55), heart)


def flowers_pattern(bowl):
    return "".join(flower(x, y, r, WHITE, GOLD) for x, y, r in (
        (62, 96, 9), (112, 122, 10), (170, 130, 10), (226, 118, 10), (268, 92, 8), (140, 96, 6), (200, 94, 6)))


def stripes_pattern(bowl):
    cx = bowl.cx
    return "".join(path("M %s %s Q %s %s %s %s" % (fmt(cx - bowl.rx), fmt(bowl.rim_y + dy), fmt(cx),
                                                   fmt(bowl.rim_y + dy + bowl.ry * 2.4), fmt(cx + bowl.rx),
                                                   fmt(bowl.rim_y + dy)),
                        stroke=WHITE, width=7, extra='opacity="0.85"') for dy in (34, 52))


GREEN_BOWL = Bowl("g", 320, 170, (160, 40), 152, 32, 158, 70,
                  [(0, "#55a83a"), (0.45, "#7fcc5c"), (1, "#4a9632")],
                  [(0, "#bfe8a6"), (0.6, "#86c96a"), (1, "#5fa847")], "#b5e69a", flowers_pattern)
BLUE_BOWL = Bowl("b", 198, 157, (99, 46), 92, 20, 146, 44,
                 [(0, "#3d95d6"), (0.45, "#5db4ea"), (1, "#2f7fc3")],
                 [(0, "#9fd8f7"), (0.6, "#5aa9df"), (1, "#2c6fae")], "#9dd8fa", stripes_pattern)
YELLOW_BOWL = Bowl("y", 186, 148, (93, 40), 86, 18, 136, 42,
                   [(0, "#f4b81c"), (0.45, "#ffd54a"), (1, "#e39d10")],
                   [(0, "#fff0a8"), (0.6, "#ffd45a"), (1, "#e8a91c")], "#fff0a0",
                   dots_pattern(WHITE, ((38, 70, 7), (70, 96, 8), (116, 98, 8), (150, 72, 7), (93, 70, 5),
                                        (93, 120, 6), (50, 104, 4), (136, 110, 4))))


def bowl_picture(bowl, part, shift=(0.0, 0.0)):
    def draw():
        inner = bowl.back() if part == "back" else bowl.front()
        if shift != (0.0, 0.0):
            inner = '<g transform="translate(%s %s)">%s</g>' % (fmt(shift[0]), fmt(shift[1]), inner)
        return document(bowl.w, bowl.h, inner, defs=BLUR + bowl.defs())
    return draw


# --- heaps and contents -------------------------------------------------------------------------
# The flour heap stands on the dough bowl's floor (layer y 150) and rises to y 284: the front wall
# hides it up to the front rim (y 223), so it seems to fill the bowl as it grows. Its foot stays
# inside the bowl's belly (layer x 418..514 at y 150).

FLOUR_HEAP_PATH = ("M 42 168 C 26 146 8 122 6 98 C 4 80 12 66 24 60 C 26 40 40 26 56 24 "
                   "C 62 10 78 4 92 8 C 108 6 118 16 118 30 C 126 44 130 58 132 68 "
                   "C 150 74 172 86 174 98 C 170 124 152 148 138 168 C 110 171 70 171 42 168 Z")


def flour_heap_art():
    return (
        '<path d="%s" fill="%s" stroke="%s" stroke-width="4.5" stroke-linejoin="round"/>' % (FLOUR_HEAP_PATH, FLOUR, INK)
        + path("M 116 36 C 124 52 128 66 140 76 C 158 82 168 92 164 108 C 158 128 146 146 132 164",
               stroke=FLOUR_SHADE, width=12)
        + path("M 28 66 C 34 46 46 34 62 32", stroke=WHITE, width=6)
        + path("M 56 26 C 58 40 66 46 78 48", stroke=FLOUR_SHADE, width=3)
        + path("M 116 32 C 110 42 100 46 90 46", stroke=FLOUR_SHADE, width=3)
        + "".join('<circle cx="%s" cy="%s" r="2.2" fill="%s"/>' % (fmt(x), fmt(y), FLOUR_SHADE)
                  for x, y in ((44, 76), (70, 60), (100, 66), (146, 88), (84, 84), (118, 92), (30, 90)))
    )


def flour_heap():
    return document(FLOUR_HEAP.w, FLOUR_HEAP.h, flour_heap_art())


# Sugar: one picture for the yellow bowl's contents (left edge at the bowl's left lip, middle on
# its rim line) and the heap on the dough bowl's floor. Widest on the middle line (the rim in the
# small bowl), narrowing below it, so its foot stays inside both bowls' bellies.
SUGAR_PATH = ("M 34 128 C 20 110 6 86 4 65 C 2 54 12 46 22 44 C 28 26 48 12 68 12 C 78 4 98 4 108 12 "
              "C 128 12 148 26 154 44 C 166 46 174 54 172 66 C 170 86 156 110 142 128 C 106 130 70 130 34 128 Z")


def sugar_art():
    sparkles = ((40, 48), (62, 30), (88, 18), (112, 32), (136, 48), (52, 60), (100, 50), (150, 62), (76, 46), (124, 62))
    return (
        '<path d="%s" fill="%s" stroke="%s" stroke-width="4.5" stroke-linejoin="round"/>' % (SUGAR_PATH, SUGAR, INK)
        + path("M 150 48 C 164 56 168 70 160 88 C 154 102 146 114 138 122", stroke=SUGAR_SHADE, width=10)
        + path("M 30 48 C 42 30 60 20 78 18", stroke=WHITE, width=5)
        + "".join('<path d="M %s %s l 3 -4 l 3 4 l -3 4 Z" fill="%s"/>' % (fmt(x - 3), fmt(y), WHITE)
                  for x, y in sparkles)
        + "".join('<circle cx="%s" cy="%s" r="1.8" fill="%s"/>' % (fmt(x + 9), fmt(y + 7), SUGAR_SHADE)
                  for x, y in sparkles[::2])
    )


def sugar():
    return document(SUGAR_HEAP.w, SUGAR_HEAP.h, sugar_art())


# Flour in the blue bowl: left edge at the bowl's left lip (1.3), middle 62 below the bowl's top,
# so its dome rises over the rim (pixel y 46) and the bowl's front hides its lower part.
def flour_in_bowl():
    d = ("M 30 82 C 18 70 8 46 6 30 C 4 20 16 14 28 14 C 36 6 52 2 66 4 C 76 -2 112 -2 124 4 "
         "C 144 2 164 8 170 16 C 182 16 192 22 190 32 C 188 48 176 70 166 82 C 120 84 76 84 30 82 Z")
    body = (
        '<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (d, FLOUR, INK)
        + path("M 170 20 C 184 28 184 44 176 58", stroke=FLOUR_SHADE, width=9)
        + path("M 30 20 C 46 10 64 8 80 8", stroke=WHITE, width=5)
        + "".join('<circle cx="%s" cy="%s" r="2" fill="%s"/>' % (fmt(x), fmt(y), FLOUR_SHADE)
                  for x, y in ((44, 24), (78, 16), (110, 22), (146, 18), (96, 30), (60, 34)))
    )
    return document(194, 84, body)


# --- the milk jug: 136 x 180, the spout on the left (pixel (6, 26)), the handle on the right -----
JUG_W, JUG_H = 136, 180
JUG_SPOUT = (6, 26)
JUG_BODY = ("M 14 30 C 20 36 24 44 22 56 C 18 84 10 118 16 146 C 20 164 36 172 64 172 "
            "C 92 172 106 164 108 146 C 114 118 104 84 100 56 C 98 44 102 36 110 30 Z")


def jug_defs():
    return BLUR + gradient("jug", [(0, "#8fcdee"), (0.45, "#c4e8fa"), (1, "#6fb4de")])


def jug():
    body = (
        shadow(64, 174, 50, 6, 0.28)
        # handle
        + path("M 100 58 C 140 52 142 118 106 124", width=15)
        + path("M 100 58 C 140 52 142 118 106 124", stroke="#a9daf3", width=7)
        # body and the milk in its mouth, the spout tip at (6, 26)
        + '<path d="%s" fill="url(#jug)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (JUG_BODY, INK, fmt(STROKE))
        + '<path d="M 6 26 C 12 20 30 18 60 18 C 90 18 108 22 112 28 C 106 36 86 38 60 38 C 36 38 18 36 6 26 Z" '
          'fill="%s" stroke="%s" stroke-width="4.5" stroke-linejoin="round"/>' % (MILK, INK)
        + ellipse(64, 28, 36, 5, MILK_SHADE, stroke="none", width=0)
        # a white band with a milk drop on it
        + '<path d="M 20 92 C 50 98 78 98 104 92 L 106 112 C 78 118 48 118 18 112 Z" fill="%s" opacity="0.95"/>' % WHITE
        + '<path d="M 62 96 C 56 104 54 108 54 111 C 54 116 58 118 62 118 C 66 118 70 116 70 111 C 70 108 68 104 62 96 Z" '
          'fill="%s" stroke="%s" stroke-width="2.5"/>' % ("#9fd6f2", INK)
    )
    return document(JUG_W, JUG_H, body, defs=jug_defs())


def jug_top():
    # at (67.77, 89.9) in the jug's space: 0.23 left of and 0.1 below its middle, shifted back
    body = (
        '<g transform="translate(0.23 -0.1)">'
        + path("M 6 26 C 18 36 36 38 60 38 C 86 38 106 36 112 28", stroke="#c4e8fa", width=7)
        + path("M 6 26 C 18 36 36 38 60 38 C 86 38 106 36 112 28", width=3)
        + path("M 30 60 C 24 86 22 116 28 144", stroke=WHITE, width=7, extra='opacity="0.6"')
        + "</g>"
    )
    return document(JUG_W, JUG_H, body)


# --- streams ------------------------------------------------------------------------------------
def lip_in(frame, bowl_w, bowl_h, lip_px, pour_at, tilt):
    return frame.at(*tilted_point(lip_px[0], lip_px[1], bowl_w, bowl_h, pour_at, tilt))


def flour_stream():
    # from the blue bowl's left lip, tilted -40 degrees at (606.84, 482.74), into the dough bowl
    sx, sy = lip_in(FLOUR_STREAM, 198, 157, (BLUE_BOWL.cx - BLUE_BOWL.rx, BLUE_BOWL.rim_y), (606.84, 482.74), -40)
    ex, ey = FLOUR_STREAM.at(480, 238)
    d = ("M %s %s C %s %s %s %s %s %s L %s %s C %s %s %s %s %s %s Z" % tuple(fmt(v) for v in (
        sx - 14, sy + 2, sx - 30, sy + 60, ex - 12, ey - 90, ex - 10, ey,
        ex + 12, ey, ex + 14, ey - 90, sx + 2, sy + 50, sx + 12, sy - 4)))
    puffs = ((ex - 22, ey - 6, 16), (ex + 2, ey - 14, 19), (ex + 26, ey - 4, 15), (ex - 4, ey + 4, 14))
    body = (
        '<path d="%s" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>' % (d, FLOUR, INK)
        + path("M %s %s C %s %s %s %s %s %s" % tuple(fmt(v) for v in (
            sx + 4, sy + 10, sx - 8, sy + 70, ex + 6, ey - 90, ex + 4, ey - 30)), stroke=FLOUR_SHADE, width=4)
        + "".join(ellipse(x, y, r, r * 0.8, FLOUR, width=3) for x, y, r in puffs)
        + "".join('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2"/>'
                  % (fmt(x), fmt(y), fmt(r), FLOUR, INK, )
                  for x, y, r in ((ex - 40, ey - 28, 4), (ex + 44, ey - 24, 4.5), (ex + 30, ey - 44, 3),
                                  (ex - 30, ey - 50, 3), (sx - 24, sy + 40, 3)))
    )
    return document(FLOUR_STREAM.w, FLOUR_STREAM.h, body)


JUG_POUR = ((638.78, 410.83), -60)
MILK_POOL = (498, 238)


def milk_frame(n):
    def draw():
        sx, sy = lip_in(MILK_FRAME, JUG_W, JUG_H, JUG_SPOUT, JUG_POUR[0], JUG_POUR[1])
        px, py = MILK_FRAME.at(*MILK_POOL)
        # the stream's centre line from the spout, falling in a curve to the pool
        def line(t):
            x = (1 - t) ** 3 * sx + 3 * (1 - t) ** 2 * t * (sx - 36) + 3 * (1 - t) * t * t * (px + 10) + t ** 3 * px
            y = (1 - t) ** 3 * sy + 3 * (1 - t) ** 2 * t * (sy + 10) + 3 * (1 - t) * t * t * (py - 80) + t ** 3 * py
            return x, y
        start, end = {1: (0, 0.3), 2: (0, 0.7), 3: (0, 1), 4: (0, 1), 5: (0, 1), 6: (0.5, 1), 7: (None, None)}[n]
        pool = {1: 0, 2: 0, 3: 0.35, 4: 0.65, 5: 0.85, 6: 1, 7: 1}[n]
        width = 9 if n < 6 else 6
        parts = []
        if pool:
            rx, ry = 26 + 34 * pool, 6 + 6 * pool
            parts.append('<path d="M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" '
                         'fill="%s" stroke="%s" stroke-width="3.5"/>' % (tuple(fmt(v) for v in (
                             px - rx, py, px - rx, py - ry * 1.3, px - rx * 0.2, py - ry * 1.1, px + rx * 0.2, py - ry,
                             px + rx * 0.7, py - ry * 1.2, px + rx * 1.05, py - ry * 0.6, px + rx, py + ry * 0.2,
                             px + rx * 0.6, py + ry * 1.2, px - rx * 0.9, py + ry * 1.1, px - rx, py)) + (MILK, INK)))
            parts.append(ellipse(px + 6, py - ry * 0.3, rx * 0.5, ry * 0.35, MILK_SHADE, stroke="none", width=0))
        if start is not None:
            samples = [line(start + (end - start) * i / 16.0) for i in range(17)]
            d = "M " + " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y in samples)
            parts.append(path(d, width=width + 7))
            parts.append(path(d, stroke=MILK, width=width))
            parts.append(path(d, stroke=MILK_SHADE, width=2.5, extra='transform="translate(2 0)"'))
            tip = samples[-1]
            if end < 1:
                parts.append(circle_drop(tip[0], tip[1] + 4, width * 0.75))
        if n in (3, 4, 5):
            for i, (dx, dy) in enumerate(((-30, -16), (24, -20), (-12, -26), (38, -10))):
                r = 3.5 if (i + n) % 2 else 4.5
                parts.append(circle_drop(px + dx, py + dy - 3 * (n - 3), r))
        if n == 7:
            parts.append(circle_drop(px + 30, py - 16, 3.5))
            parts.append(path("M %s %s a 14 4 0 0 0 28 0" % (fmt(px - 20), fmt(py - 2)), stroke=MILK_SHADE, width=2.5))
        return document(MILK_FRAME.w, MILK_FRAME.h, "".join(parts))
    return draw


def circle_drop(x, y, r):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2.5"/>' % (fmt(x), fmt(y), fmt(r), MILK, INK)


# --- the electric hand mixer ----------------------------------------------------------------------
# Drawn upright in its own units: the beaters' tips at (0, 0), the body from y -96 to -160, the
# handle on top to y -196 (y down, so negative is up).
MIXER_RED = RED
MIXER_LIGHT = "#ff9c80"


def beater(x, spin):
    """One beater: a shaft and a balloon of wires, squeezed by spin (0..1) as it turns."""
    w = 13 * (0.35 + 0.65 * abs(math.cos(spin * math.pi)))
    loops = ('<path d="M %s -34 C %s -34 %s 0 %s 0 C %s 0 %s -34 %s -34" fill="none" stroke="%s" stroke-width="7" '
             'stroke-linecap="round"/>' % tuple([fmt(x)] + [fmt(x - w), fmt(x - w), fmt(x), fmt(x + w), fmt(x + w), fmt(x)] + [INK]))
    loops_light = loops.replace('stroke="%s" stroke-width="7"' % INK, 'stroke="%s" stroke-width="3"' % STEEL)
    return (path("M %s -96 L %s -30" % (fmt(x), fmt(x)), width=8) + path("M %s -96 L %s -30" % (fmt(x), fmt(x)), stroke=STEEL, width=3.5)
            + loops + loops_light
            + path("M %s -36 L %s -2" % (fmt(x), fmt(x)), stroke=INK, width=2.5))


def mixer(spin=0.0, motion=False):
    body = (
        beater(-16, spin) + beater(16, spin + 0.5)
        # handle: a loop from the body's back to its top
        + '<path d="M -30 -150 C -34 -200 40 -206 48 -160 L 34 -156 C 30 -184 -14 -186 -16 -152 Z" '
          'fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (MIXER_RED, INK, fmt(STROKE))
        # body with a light belly stripe, a white speed button and vents
        + '<path d="M -44 -104 C -48 -140 -36 -160 -4 -162 C 36 -164 54 -146 54 -120 C 54 -104 42 -94 24 -94 '
          'L -26 -94 C -38 -94 -44 -98 -44 -104 Z" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
        % (MIXER_RED, INK, fmt(STROKE))
        + path("M -34 -136 C -28 -150 -12 -154 6 -154", stroke=MIXER_LIGHT, width=6)
        + '<rect x="-30" y="-104" width="62" height="12" rx="6" fill="%s" stroke="%s" stroke-width="4"/>' % (STEEL_MID, INK)
        + '<circle cx="22" cy="-134" r="9" fill="%s" stroke="%s" stroke-width="3.5"/>' % (WHITE, INK)
        + path("M 22 -139 L 22 -130", stroke=RED, width=3)
        + path("M -24 -118 L -4 -118 M -26 -110 L -2 -110", stroke="#b83a26", width=3)
    )
    if motion:
        body += (path("M -34 -20 C -40 -12 -40 -4 -34 4", stroke=WHITE, width=3.5, extra='opacity="0.9"')
                 + path("M 34 -20 C 40 -12 40 -4 34 4", stroke=WHITE, width=3.5, extra='opacity="0.9"'))
    return body


def mixer_thumb():
    # lying on the table, beaters to the left: the upright drawing turned a quarter anticlockwise
    body = (shadow(96, 98, 78, 6, 0.25)
            + '<g transform="translate(4 52.5) rotate(90) scale(0.84)">' + mixer(0.2) + "</g>")
    return document(180, 110, body, defs=BLUR)


# --- mixing frames: the whole bowl with the mixer, 17 frames, 0.3 s each ----------------------------
def mix_colour(p):
    a, b = (0xfb, 0xf4, 0xe0), (0xf5, 0xd4, 0x97)
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * p)) for x, y in zip(a, b))


def mix_frame(n):
    def draw():
        p = (n - 1) / 16.0
        f = MIX_FRAME
        bowl_at = DOUGH_BOWL.shift_to(f)
        flour_at = FLOUR_HEAP.shift_to(f)
        sugar_at = SUGAR_HEAP.shift_to(f)
        parts = ['<g transform="%s">%s</g>' % (bowl_at, GREEN_BOWL.back())]
        # the heaps' own outlines, filled, a little wider than theirs: whatever the frame draws on
        # top, nothing of the two heaps under it can show
        colour = mix_colour(min(1.0, p * 1.6))
        cover = ""
        for at, d in ((sugar_at, SUGAR_PATH), (flour_at, FLOUR_HEAP_PATH)):
            cover += ('<path transform="%s" d="%s" fill="%s" stroke="%s" stroke-width="10" stroke-linejoin="round"/>'
                      % (at, d, colour, colour))
        # the dough mound that the heaps turn into, drawn over them with growing strength
        mx, my = f.at(490, 222)
        mound_d = ("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(fmt(v) for v in (
            mx - 126, my, mx - 126, my - 60, mx - 70, my - 100, mx - 10, my - 100,
            mx + 60, my - 100, mx + 126, my - 56, mx + 126, my)))
        if p < 0.35:
            parts.append(cover.replace('fill="%s" stroke="%s"' % (colour, colour), 'fill="%s" stroke="%s"' % (FLOUR, FLOUR)))
            parts.append('<g transform="%s">%s</g>' % (sugar_at, sugar_art()))
            parts.append('<g transform="%s">%s</g>' % (flour_at, flour_heap_art()))
            parts.append('<g transform="%s" opacity="%s">%s</g>' % (MILK_FRAME.shift_to(f), fmt(1 - p / 0.35),
                                                                  milk_frame(7)().split("</defs>\n", 1)[1].rsplit("</svg>", 1)[0]))
        else:
            parts.append(cover)
        strength = 1.0 if p >= 0.35 else max(0.0, (p - 0.15) / 0.4)
        if strength > 0:
            parts.append('<path d="%s" fill="%s" stroke="%s" stroke-width="4.5" opacity="%s"/>'
                         % (mound_d, mix_colour(p), INK, fmt(strength)))
            parts.append(path("M %s %s C %s %s %s %s %s %s" % tuple(fmt(v) for v in (
                mx - 80, my - 40, mx - 50, my - 64, mx + 30, my - 70, mx + 70, my - 52)),
                stroke=WHITE, width=7, extra='opacity="%s"' % fmt(0.5 * strength)))
        # swirl lines turning with the beaters, fading as the dough gets smooth
        turn = n * 47.0
        swirl = max(0.0, 1 - abs(p - 0.45) / 0.55)
        if swirl > 0.05:
            for k in range(3):
                a = math.radians(turn + k * 120)
                cx, cy = mx + 44 * math.cos(a), my - 36 + 12 * math.sin(a)
                parts.append(path("M %s %s q %s %s %s %s" % (fmt(cx - 26), fmt(cy), fmt(26), fmt(-14 * (1 if k % 2 else -1)),
                                                           fmt(52), fmt(0)),
                                  stroke=DOUGH_SHADE if k != 1 else SUGAR_SHADE, width=5, extra='opacity="%s"' % fmt(swirl)))
        # flour lumps that get mixed in, and dough splats flying off the beaters
        lumps = max(0.0, 1 - p / 0.7)
        for i, (dx, dy) in enumerate(((-70, -30), (-30, -56), (36, -50), (84, -26), (0, -24))):
            if lumps > 0.05 and p >= 0.35:
                parts.append(ellipse(mx + dx, my + dy, 10, 6, FLOUR, width=3, extra='opacity="%s"' % fmt(lumps)))
        if 0.1 < p < 0.9:
            for i in range(3):
                a = math.radians(turn * 1.7 + i * 130)
                parts.append(ellipse(mx + 40 + 70 * math.cos(a), my - 110 + 24 * math.sin(a), 5, 4,
                                     mix_colour(p), width=2.5))
        if p >= 0.95:
            parts.append(path("M %s %s C %s %s %s %s %s %s" % tuple(fmt(v) for v in (
                mx - 60, my - 30, mx - 20, my - 52, mx + 40, my - 52, mx + 80, my - 30)), stroke=DOUGH_SHADE, width=4))
        # the mixer standing in the dough, wobbling a little as it runs
        wobble = math.sin(n * 1.9) * 5 * (1 if n < 17 else 0)
        bx, by = f.at(528 + 12 * math.sin(n * 1.3) * (1 if n < 17 else 0), 236)
        parts.append('<g transform="translate(%s %s) rotate(%s)">%s</g>'
                     % (fmt(bx), fmt(by), fmt(wobble), mixer(spin=(n % 4) / 4.0, motion=n < 17)))
        # a collar of dough where the beaters go in
        parts.append(ellipse(bx, by - 34, 30, 7, mix_colour(p) if p >= 0.35 else FLOUR, width=3))
        parts.append('<g transform="%s">%s</g>' % (bowl_at, GREEN_BOWL.front()))
        return document(f.w, f.h, "".join(parts), defs=BLUR + GREEN_BOWL.defs())
    return draw


DRAWINGS = {
    "green-bowl": bowl_picture(GREEN_BOWL, "back"),
    # at (480.06, 209.71): 0.06 right of and 0.29 below the bowl, shifted back onto its lines
    "green-bowl-top": bowl_picture(GREEN_BOWL, "front", (-0.06, -0.29)),
    "s5-blue-bowl": bowl_picture(BLUE_BOWL, "back"),
    # at (99.22, 78.47) in the bowl's space: 0.22 right of and 0.03 below its middle
    "s5-blue-bowl-top": bowl_picture(BLUE_BOWL, "front", (-0.22, -0.03)),
    "yellow-bowl1": bowl_picture(YELLOW_BOWL, "back"),
    # at (93.22, 73.93): 0.22 right of and 0.07 below its middle
    "yellow-bowl1-top": bowl_picture(YELLOW_BOWL, "front", (-0.22, -0.07)),
    "atta-1": flour_in_bowl,
    "green_item1": flour_heap,
    "yellow bowl suger": sugar,
    "atta-2": flour_stream,
    "jug1": jug,
    "jug1-top": jug_top,
    "s5-hand-mixer-thumb": mixer_thumb,
}
for _n in range(1, 8):
    DRAWINGS["milk-%d" % _n] = milk_frame(_n)
for _n in range(1, 18):
    DRAWINGS["s5_bowl_%d" % _n] = mix_frame(_n)

if __name__ == "__main__":
    from svgkit import write_outputs
    write_outputs(DRAWINGS)
