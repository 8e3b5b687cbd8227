#!/usr/bin/env python3
"""The filling step: the big steel bowl (back and front), the bowl of apple pieces and its pour
into the big bowl, the sugar bowl with its sugar and the sugar stream (the dough step pours from
it too), the pepper shaker, its puffs and specks, the spoon, the twelve stirring frames and the
pie dish with the filling, raw and baked.

What ends up in the big bowl is drawn once, in layer units (design space, y up): the heap of
apple pieces, the sugar mound and the pepper specks. Every picture that shows it (the last pour
frame, the sugar and specks pictures, the first stirring frame) maps those layer points into its
own pixels, so the contents stay in place when one sprite hides and the next shows.
"""

import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import INK, STROKE, WHITE, document, ellipse, fmt, path, write_outputs  # noqa: E402

STEEL = "#dfe6ec"
STEEL_MID = "#b9c4cd"
STEEL_DARK = "#8d9aa6"
FLESH = "#fff2c4"
FLESH_SIDE = "#f1d58a"
PEEL = "#e8443a"
GLAZE = "#e9a23b"
GLAZE_DARK = "#c97a22"
SUGAR = "#ffffff"
SUGAR_SHADE = "#dfe7f0"
PEPPER = "#3a2618"
WOOD = "#e0a45e"
WOOD_DARK = "#b87833"
WOOD_LIGHT = "#f4c98c"
BOWL_PINK = "#ff7c8f"
BOWL_PINK_DARK = "#e0566c"
DISH = "#4aa3df"
DISH_DARK = "#2b74b8"

BLUR = '<filter id="blur" x="-20%" y="-60%" width="140%" height="220%"><feGaussianBlur stdDeviation="3"/></filter>'

# --- places (layer units) ------------------------------------------------------------------------
BIG_BOWL_AT = (496.11, 196.74)          # steel-big-bowl.png and its front
BIG_W, BIG_H = 360, 176
RIM_Y = 210.0                           # the big bowl's rim ellipse, layer y
RIM_RX, RIM_RY = 168.0, 40.0
APPLES_REST = (143.65, 220.17)          # s3_apple_1 at rest
APPLES_POUR = (557.4, 395.92)           # the pour frames
APPLES_W, APPLES_H = 370, 440
STIR_AT = (500.0, 282.1)                # apple_mixing frames
STIR_W, STIR_H = 340, 230
SUGAR_HEAP_AT = (515.08, 207.69)        # s3-sugar-6 as the heap in the big bowl
SUGAR_W, SUGAR_H = 181, 70
SPECKS = [((475.03, 201.2), 11), ((516.05, 182.23), 12)]   # papper_img_1, _2 and their seeds
SPECKS_W, SPECKS_H = 110, 40
HEAP_C = (500.0, 214.0)                 # middle of the apple heap in the big bowl
HEAP_RX, HEAP_RY = 118.0, 22.0


class Frame:
    """Maps layer points into the pixels of a w x h picture centred at (px, py)."""

    def __init__(self, at, w, h):
        self.px, self.py, self.w, self.h = at[0], at[1], w, h

    def __call__(self, lx, ly):
        return lx - self.px + self.w / 2.0, self.py - ly + self.h / 2.0


def shadow(cx, cy, rx, ry, opacity=0.25):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%s" filter="url(#blur)"/>'
            % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), INK, fmt(opacity)))


def steel_defs(extra=""):
    return (BLUR
            + '<linearGradient id="steel" x1="0" y1="0" x2="1" y2="0">'
              '<stop offset="0" stop-color="%s"/><stop offset="0.3" stop-color="%s"/>'
              '<stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
              % (STEEL_MID, WHITE, STEEL, STEEL_DARK)
            + '<linearGradient id="inside" x1="0" y1="0" x2="0" y2="1">'
              '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
              % (STEEL_DARK, STEEL_MID) + extra)


# --- the apple heap ------------------------------------------------------------------------------

def heap_pieces():
    """Pieces of apple in the big bowl: (layer x, layer y, size, turn, has peel, height in the
    mound 0..1), back ones first."""
    rnd = random.Random(7)
    pieces = []
    for _ in range(40):
        a = rnd.uniform(0, 2 * math.pi)
        d = math.sqrt(rnd.uniform(0, 1))
        lift = 26.0 * (1 - d * d)
        x = HEAP_C[0] + HEAP_RX * d * math.cos(a)
        y = HEAP_C[1] + HEAP_RY * d * math.sin(a) + lift
        pieces.append((x, y, rnd.uniform(20, 27), rnd.uniform(-35, 35), rnd.random() < 0.35, 1 - d))
    pieces.sort(key=lambda p: -(p[1] - 26.0 * p[5]))
    return pieces


HEAP = heap_pieces()


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def piece(x, y, size, turn, peel, coat=0.0, opacity=1.0):
    """One chunk of apple centred at pixel (x, y): a light top face, a shaded front face and for
    some a strip of red peel; coat 0..1 turns it from fresh to glazed with sugar and spice."""
    top = mix(FLESH, GLAZE, coat * 0.75)
    side = mix(FLESH_SIDE, GLAZE_DARK, coat * 0.75)
    s = size / 2.0
    body = ('<g transform="translate(%s %s) rotate(%s)" opacity="%s">'
            % (fmt(x), fmt(y), fmt(turn), fmt(opacity)))
    body += ('<path d="M %s %s L %s %s L %s %s L %s %s Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
             % (fmt(-s), fmt(-s * 0.1), fmt(s), fmt(-s * 0.1), fmt(s * 0.85), fmt(s * 0.9), fmt(-s * 0.85), fmt(s * 0.9),
                side, INK))
    body += ('<path d="M %s %s L %s %s L %s %s L %s %s Z" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
             % (fmt(-s * 0.75), fmt(-s * 0.8), fmt(s * 0.8), fmt(-s * 0.8), fmt(s), fmt(-s * 0.1), fmt(-s), fmt(-s * 0.1),
                top, INK))
    if peel:
        body += path("M %s %s L %s %s" % (fmt(-s * 0.82), fmt(s * 0.88), fmt(s * 0.82), fmt(s * 0.88)),
                     stroke=mix(PEEL, "#a8321f", coat * 0.5), width=4.5)
    body += '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.8"/>' % (
        fmt(-s * 0.3), fmt(-s * 0.45), fmt(size * 0.09), WHITE if coat < 0.6 else "#ffe1a6")
    return body + "</g>"


def heap_svg(frame, count=None, coat=0.0, swirl=0.0):
    """The heap (or its first count pieces, the lowest first) in a frame's pixels; swirl turns the
    pieces round the bowl's middle as the spoon stirs them."""
    chosen = HEAP
    if count is not None:
        lowest = sorted(range(len(HEAP)), key=lambda i: HEAP[i][5])[:count]
        chosen = [HEAP[i] for i in sorted(lowest)]
    out = ""
    for i, (x, y, size, turn, peel, height) in enumerate(chosen):
        if swirl:
            dx, dy = (x - HEAP_C[0]) / HEAP_RX, (y - HEAP_C[1] - 26.0 * height) / HEAP_RY
            a = math.atan2(dy, dx) + swirl * (0.6 + 0.4 * ((i * 37) % 11) / 10.0)
            d = math.hypot(dx, dy)
            height = height * (1 - 0.45 * min(1.0, swirl / 3.0))
            x = HEAP_C[0] + HEAP_RX * d * math.cos(a)
            y = HEAP_C[1] + HEAP_RY * d * math.sin(a) + 26.0 * height
            turn += swirl * 40
        px, py = frame(x, y)
        out += piece(px, py, size, turn, peel, coat)
    return out


def glaze_svg(frame, t):
    """The syrup the sugar and juice make as they are stirred in, spreading under the pieces."""
    if t <= 0:
        return ""
    cx, cy = frame(HEAP_C[0], HEAP_C[1] - 2)
    return (ellipse(cx, cy, (HEAP_RX + 22) * (0.55 + 0.45 * t), (HEAP_RY + 10) * (0.55 + 0.45 * t),
                    mix(FLESH_SIDE, GLAZE, t), width=3, extra='opacity="%s"' % fmt(0.5 + 0.5 * t))
            + ellipse(cx - 30, cy - 4, 40 * t, 6 * t, "#ffd98a", stroke="none", width=0, extra='opacity="0.7"'))


# --- sugar -----------------------------------------------------------------------------------------

def sugar_mound(ox, oy, scale=1.0, opacity=1.0):
    """The sugar mound of s3-sugar-6 with its top-left pixel at (ox, oy): a white heap with a
    flat elliptic foot (pixel y 36) and sparkles."""
    rnd = random.Random(5)
    g = '<g transform="translate(%s %s) scale(%s)" opacity="%s">' % (fmt(ox), fmt(oy), fmt(scale), fmt(opacity))
    g += ellipse(90.5, 38, 86, 18, SUGAR_SHADE, width=3.5)
    g += path("M 6 38 C 20 30 40 8 90 6 C 140 8 162 30 175 38 C 150 50 30 50 6 38 Z", fill=SUGAR, width=3.5)
    g += path("M 40 22 C 60 14 80 12 96 12", stroke=SUGAR_SHADE, width=4)
    for _ in range(22):
        x, y = rnd.uniform(22, 160), rnd.uniform(14, 44)
        g += '<rect x="%s" y="%s" width="3.2" height="3.2" fill="%s" transform="rotate(45 %s %s)"/>' % (
            fmt(x), fmt(y), "#c9d6e4" if rnd.random() < 0.6 else "#ffe9a8", fmt(x), fmt(y))
    g += ('<path d="M 118 16 l 3 -8 l 3 8 l 8 3 l -8 3 l -3 8 l -3 -8 l -8 -3 Z" fill="%s" stroke="%s" '
          'stroke-width="1.5"/>' % ("#fff7c2", INK))
    return g + "</g>"


def sugar_heap_svg(frame, scale=1.0, opacity=1.0):
    ox, oy = frame(SUGAR_HEAP_AT[0] - SUGAR_W / 2.0 * scale, SUGAR_HEAP_AT[1] + SUGAR_H / 2.0 * scale)
    return sugar_mound(ox, oy, scale, opacity)


def sugar_in_bowl():
    # also the heap in the big bowl at (515.08, 207.69); in the sugar bowl it is anchored at its left
    # middle at (12.81, 90.39) of the bowl: 181 wide, it fills the mouth from lip to lip
    return document(SUGAR_W, SUGAR_H, sugar_mound(0, 0))


# --- pepper specks -------------------------------------------------------------------------------

def speck_points(at, seed, n=34):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        a = rnd.uniform(0, 2 * math.pi)
        d = math.sqrt(rnd.uniform(0, 1))
        out.append((at[0] + 48 * d * math.cos(a), at[1] + 13 * d * math.sin(a), rnd.uniform(1.6, 2.8)))
    return out


def specks_svg(frame, spread=0.0, opacity=1.0):
    """Both clusters of specks; spread 0..1 carries each speck out over the stirred filling."""
    out = ""
    for at, seed in SPECKS:
        rnd = random.Random(seed + 100)
        for x, y, r in speck_points(at, seed):
            a = rnd.uniform(0, 2 * math.pi)
            d = math.sqrt(rnd.uniform(0.1, 1))
            tx = HEAP_C[0] + (HEAP_RX - 8) * d * math.cos(a)
            ty = HEAP_C[1] + HEAP_RY * d * math.sin(a) + 18 * (1 - d * d)
            px, py = frame(x + (tx - x) * spread, y + (ty - y) * spread)
            out += '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (
                fmt(px), fmt(py), fmt(r), PEPPER, fmt(opacity))
    return out


def pepper_specks(index):
    def draw():
        at, seed = SPECKS[index]
        f = Frame(at, SPECKS_W, SPECKS_H)
        body = ""
        for x, y, r in speck_points(at, seed):
            px, py = f(x, y)
            body += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (fmt(px), fmt(py), fmt(r), PEPPER)
        return document(SPECKS_W, SPECKS_H, body)
    return draw


# --- the big steel bowl: 360 x 176 at (496.11, 196.74) -------------------------------------------
# Rim ellipse at layer y 210 (pixel 74.7), 336 x 80, around the heap (x 382..618) and the sugar
# (x 429..601); foot at pixel 168, layer y 116.7, on the table top (110..273).

def big_bowl_lines():
    f = Frame(BIG_BOWL_AT, BIG_W, BIG_H)
    cx, cy = f(BIG_BOWL_AT[0], RIM_Y)
    body_d = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s" % tuple(fmt(v) for v in (
        cx - RIM_RX, cy, cx - RIM_RX + 2, cy + 62, cx - 90, cy + 92, cx, cy + 92,
        cx + 90, cy + 92, cx + RIM_RX - 2, cy + 62, cx + RIM_RX, cy))
    return cx, cy, body_d


def big_bowl():
    cx, cy, body_d = big_bowl_lines()
    body = (
        shadow(cx, cy + 95, 130, 7, 0.3)
        + ellipse(cx, cy + 91, 70, 8, STEEL_MID, width=4)
        + '<path d="%s Z" fill="url(#steel)"/>' % body_d
        + ellipse(cx, cy, RIM_RX, RIM_RY, "url(#inside)", width=STROKE)
        + path("M %s %s A %s %s 0 0 1 %s %s" % (fmt(cx - 140), fmt(cy + 4), fmt(RIM_RX - 26), fmt(RIM_RY - 10),
                                                fmt(cx + 140), fmt(cy + 4)), stroke="#eef3f6", width=4,
               extra='opacity="0.7"')
    )
    return document(BIG_W, BIG_H, body, defs=steel_defs())


def big_bowl_top():
    cx, cy, body_d = big_bowl_lines()
    front = body_d + " A %s %s 0 0 1 %s %s Z" % (fmt(RIM_RX), fmt(RIM_RY), fmt(cx - RIM_RX), fmt(cy))
    lip = "M %s %s A %s %s 0 0 0 %s %s" % (fmt(cx - RIM_RX), fmt(cy), fmt(RIM_RX), fmt(RIM_RY), fmt(cx + RIM_RX), fmt(cy))
    body = (
        '<path d="%s" fill="url(#steel)"/>' % front
        + path("M %s %s Q %s %s %s %s" % (fmt(cx - 140), fmt(cy + 36), fmt(cx - 120), fmt(cy + 76), fmt(cx - 60),
                                         fmt(cy + 88)), stroke=WHITE, width=11, extra='opacity="0.7"')
        + path("M %s %s Q %s %s %s %s" % (fmt(cx + 128), fmt(cy + 44), fmt(cx + 112), fmt(cy + 72), fmt(cx + 80),
                                         fmt(cy + 84)), stroke=WHITE, width=5, extra='opacity="0.5"')
        + path(front, width=STROKE)
        + path(lip, stroke=INK, width=15)
        + path(lip, stroke="#f4f7f9", width=8)
        + "".join('<circle cx="%s" cy="%s" r="5.5" fill="%s" opacity="0.85"/>' % (fmt(cx + dx), fmt(cy + dy), WHITE)
                  for dx, dy in ((-80, 62), (0, 72), (80, 62)))
    )
    return document(BIG_W, BIG_H, body, defs=steel_defs())


# --- the bowl of apple pieces and its pour: 370 x 440 ---------------------------------------------
# At rest at (143.65, 220.17) the small bowl is drawn 18 below the middle (body layer y ~160..245)
# and its box holds the hint's start (193.58, 164.32). Poured at (557.4, 395.92) the bowl tips to
# the left over the big bowl and the pieces fall into it; the last frame is the heap alone (layer
# x 382..618, y 180..262 inside the picture's x 372..742, y 176..616), so nothing floats over the
# bowl while the sugar and the pepper come after it.

SMALL_OFF = (0.0, -18.0)        # the small bowl's middle relative to the picture's middle
SMALL_RX = 72.0


def small_bowl(lid_pieces, uid):
    """The small steel bowl around (0, 0), y down, with the first lid_pieces of its own heap."""
    rnd = random.Random(3)
    own = []
    for _ in range(16):
        a = rnd.uniform(0, 2 * math.pi)
        d = math.sqrt(rnd.uniform(0, 1))
        own.append((58 * d * math.cos(a), -22 + 9 * d * math.sin(a) - 16 * (1 - d * d), rnd.uniform(14, 19),
                    rnd.uniform(-30, 30), rnd.random() < 0.35))
    own.sort(key=lambda p: p[1])
    body_d = "M -72 -14 C -70 26 -40 46 0 46 C 40 46 70 26 72 -14"
    g = ellipse(0, 46, 34, 6, STEEL_MID, width=3.5)
    g += '<path d="%s Z" fill="url(#steel)"/>' % body_d
    g += ellipse(0, -14, 72, 16, "url(#inside)", width=4.5)
    for x, y, size, turn, peel in own[:lid_pieces]:
        g += piece(x, y, size, turn, peel)
    front = body_d + " A 72 16 0 0 1 -72 -14 Z"
    g += '<path d="%s" fill="url(#steel)"/>' % front
    g += path("M -52 4 Q -40 30 -10 38", stroke=WHITE, width=7, extra='opacity="0.7"')
    g += path(front, width=4.5)
    g += path("M -72 -14 A 72 16 0 0 0 72 -14", stroke=INK, width=10)
    g += path("M -72 -14 A 72 16 0 0 0 72 -14", stroke="#f4f7f9", width=5)
    return g


POUR = [
    # tilt (degrees, to the left), bowl opacity, pieces left in the small bowl, pieces in the air,
    # pieces landed in the big bowl
    (0, 1.0, 16, 0, 0),
    (22, 1.0, 16, 0, 0),
    (55, 1.0, 11, 5, 0),
    (88, 1.0, 5, 8, 12),
    (112, 1.0, 1, 8, 28),
    (118, 0.45, 0, 4, 40),
    (118, 0.0, 0, 0, len(HEAP)),
]


def apples(stage):
    def draw():
        tilt, opacity, left, flying, landed = POUR[stage - 1]
        f = Frame(APPLES_POUR, APPLES_W, APPLES_H)
        cx, cy = APPLES_W / 2.0 + SMALL_OFF[0], APPLES_H / 2.0 - SMALL_OFF[1]
        body = ""
        if stage == 1:
            body += shadow(cx, cy + 50, 66, 6, 0.3)
        body += heap_svg(f, landed) if landed else ""
        # pieces on their way down from the lip to the heap
        if flying:
            a = math.radians(-tilt)
            lip = (cx + (-70) * math.cos(a) - (-12) * math.sin(a), cy + (-70) * math.sin(a) + (-12) * math.cos(a))
            end = f(HEAP_C[0] - 10, HEAP_C[1] + 30)
            rnd = random.Random(stage)
            for i in range(flying):
                s = (i + 0.5) / flying
                x = lip[0] + (end[0] - lip[0]) * s + rnd.uniform(-14, 14)
                y = lip[1] + (end[1] - lip[1]) * s * s + rnd.uniform(-8, 8)
                body += piece(x, y, rnd.uniform(14, 19), rnd.uniform(-60, 60), rnd.random() < 0.35)
        if opacity > 0:
            body += ('<g transform="translate(%s %s) rotate(%s)" opacity="%s">%s</g>'
                     % (fmt(cx), fmt(cy), fmt(-tilt), fmt(opacity), small_bowl(left, stage)))
        if stage == 6:
            for dx, dy in ((-40, -30), (30, -50), (10, 20)):
                body += ('<path d="M %s %s l 4 -11 l 4 11 l 11 4 l -11 4 l -4 11 l -4 -11 l -11 -4 Z" fill="#fff3b0" '
                         'stroke="%s" stroke-width="2"/>' % (fmt(cx + dx), fmt(cy + dy), INK))
        return document(APPLES_W, APPLES_H, body, defs=steel_defs())
    return draw


# --- the sugar bowl: 206 x 166, rim child at (103.28, 82.93), sugar at (12.81, 90.39) --------------
# 206 wide (under 210.7: parked at x 1300 its left edge is beyond layer x 1194.7); 166 tall so that
# at (856.04, 217.74) the box reaches down to y 134.7, under the hint's start (869.49, 148.35).
# Mouth ellipse (103, 70) 190 x 44: its left lip, tipped -50 degrees at (613.82, 514.19), is at
# layer (542.8, 449.8), where the sugar stream starts.

SB_BODY = "M 8 70 C 10 122 50 156 103 156 C 156 156 196 122 198 70"


def sugar_bowl_defs():
    return (BLUR + '<linearGradient id="pink" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.35" stop-color="#ffa3b0"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (BOWL_PINK, BOWL_PINK_DARK))


def sugar_bowl():
    body = (
        shadow(103, 158, 70, 6, 0.3)
        + '<path d="%s Z" fill="url(#pink)"/>' % SB_BODY
        + ellipse(103, 70, 95, 22, "#f6dfe4", width=STROKE)
        + ellipse(103, 74, 84, 16, "#e9c7cf", stroke="none", width=0)
    )
    return document(206, 166, body, defs=sugar_bowl_defs())


def sugar_bowl_top():
    front = SB_BODY + " A 95 22 0 0 1 8 70 Z"
    dots = "".join('<circle cx="%s" cy="%s" r="6" fill="%s"/>' % (fmt(x), fmt(y), WHITE)
                   for x, y in ((40, 112), (76, 132), (120, 136), (160, 116), (58, 96), (103, 108), (146, 96),
                                (180, 94), (24, 92)))
    body = (
        '<g transform="translate(-0.28 -0.07)">'
        + '<path d="%s" fill="url(#pink)"/>' % front
        + dots
        + path("M 26 94 Q 40 130 80 146", stroke=WHITE, width=6, extra='opacity="0.5"')
        + path(front, width=STROKE)
        + path("M 8 70 A 95 22 0 0 0 198 70", stroke=INK, width=12)
        + path("M 8 70 A 95 22 0 0 0 198 70", stroke="#ffe3e8", width=6)
        + ellipse(103, 158, 40, 5, BOWL_PINK_DARK, width=3.5)
        + "</g>"
    )
    return document(206, 166, body, defs=sugar_bowl_defs())


# --- sugar stream: 72 x 250, at (534.05, 329.53) here and (507.95, 339.98) in the dough step ---------
# Here it runs from the tipped bowl's lip (layer y ~450, pixel x ~44) down to the heap (layer
# y 204.5, under the front rim); in the dough step its top lies over the yellow bowl's mouth and
# its foot in the green bowl, under that bowl's rim. The top is a loose spill of grains, so the
# start may sit a little above or below a lip; frames 1 and 2 move the grains down half a step.

def sugar_stream(frame_no):
    def draw():
        rnd = random.Random(20)
        shift = 0 if frame_no == 1 else 9
        core = ("M 34 14 C 40 60 36 120 32 180 C 30 210 28 232 26 246 L 46 246 C 46 230 46 206 46 180 "
                "C 48 120 54 60 56 14 Z")
        body = (path(core, fill=SUGAR, stroke=SUGAR_SHADE, width=3, extra='opacity="0.95"')
                + path("M 42 24 C 46 80 42 150 38 236", stroke="#ffffff", width=4)
                + path("M 50 30 C 50 90 46 150 42 220", stroke="#d7e2ee", width=2, extra='opacity="0.8"'))
        for i in range(60):
            y = (rnd.uniform(0, 250) + shift) % 250
            spread = 8 + 14 * (y / 250.0)
            mid = 45 - 13 * (y / 250.0)
            x = mid + rnd.uniform(-spread, spread)
            r = rnd.uniform(1.2, 2.6)
            fill = SUGAR if i % 3 else "#cfdbe8"
            body += '<rect x="%s" y="%s" width="%s" height="%s" fill="%s" stroke="%s" stroke-width="0.8" ' \
                    'transform="rotate(45 %s %s)"/>' % (fmt(x - r), fmt(y - r), fmt(2 * r), fmt(2 * r), fill,
                                                       "#9fb3c8", fmt(x), fmt(y))
        # sparkles so it reads as sugar against the white wall
        for x, y in ((30, 60 + shift), (56, 130 - shift), (28, 200 + shift)):
            body += ('<path d="M %s %s l 2.5 -7 l 2.5 7 l 7 2.5 l -7 2.5 l -2.5 7 l -2.5 -7 l -7 -2.5 Z" '
                     'fill="#fff6b8" stroke="%s" stroke-width="1.2"/>' % (fmt(x), fmt(y), INK))
        defs = '<linearGradient id="fade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff" ' \
               'stop-opacity="0"/><stop offset="0.1" stop-color="#fff" stop-opacity="1"/></linearGradient>' \
               '<mask id="top"><rect width="72" height="250" fill="url(#fade)"/></mask>'
        return document(72, 250, '<g mask="url(#top)">%s</g>' % body, defs=defs)
    return draw


# --- pepper shaker: 120 x 150 at (862.52, 240.68) ---------------------------------------------------
# The box (802.5..922.5, 165.7..315.7) holds the hint's start (899.49, 190.26), pixel (97, 125),
# on the lower right of the glass. Tipped -130 degrees at (595, 360) its holes point down-left,
# at about (541, 315), where the pepper puffs start.

def pepper_shaker():
    rnd = random.Random(9)
    grains = "".join('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
        fmt(rnd.uniform(30, 92)), fmt(rnd.uniform(70, 136)), fmt(rnd.uniform(1.5, 3)),
        "#1f140c" if rnd.random() < 0.5 else "#5a3d28") for _ in range(70))
    body = (
        shadow(60, 146, 44, 4, 0.3)
        # glass body with the pepper inside
        + '<path d="M 22 46 C 18 80 18 120 24 140 C 40 147 80 147 96 140 C 102 120 102 80 98 46 Z" fill="#eaf6fb" '
          'stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (INK, fmt(STROKE))
        + '<path d="M 26 66 C 24 96 24 122 28 136 C 42 142 78 142 92 136 C 96 122 96 96 94 66 Z" fill="%s"/>' % PEPPER
        + grains
        + path("M 34 56 C 30 86 30 112 34 130", stroke=WHITE, width=7, extra='opacity="0.75"')
        # silver cap with holes and a red band
        + '<path d="M 24 46 C 24 20 40 8 60 8 C 80 8 96 20 96 46 Z" fill="%s" stroke="%s" stroke-width="%s" '
          'stroke-linejoin="round"/>' % (STEEL, INK, fmt(STROKE))
        + '<rect x="18" y="40" width="84" height="14" rx="6" fill="#e4553a" stroke="%s" stroke-width="4"/>' % INK
        + "".join('<circle cx="%s" cy="%s" r="3.2" fill="%s"/>' % (fmt(x), fmt(y), INK)
                  for x, y in ((48, 22), (60, 18), (72, 22), (54, 31), (66, 31)))
        + path("M 36 30 C 38 22 44 16 52 14", stroke=WHITE, width=4, extra='opacity="0.9"')
    )
    return document(120, 150, body, defs=BLUR)


# --- pepper puffs: 130 x 160 at (465, 225), 7 frames of one puff -----------------------------------
# The shaker's holes swing between layer (495, 268) and (541, 315): the top right of the picture
# (530, 305). Each puff falls down-left and lands on the filling around (450..500, 190..210),
# where the specks appear.

def pepper_puff(frame_no):
    def draw():
        f = Frame((465.0, 225.0), 130, 160)
        start, end = f(522, 296), f(478, 204)
        s = (frame_no - 1) / 6.0
        rnd = random.Random(40)
        body = ""
        for i in range(30):
            lag = rnd.uniform(0, 0.45)
            t = max(0.0, min(1.0, s * 1.35 - lag))
            if s * 1.35 - lag < 0:
                continue
            x = start[0] + (end[0] - start[0]) * t + rnd.uniform(-1, 1) * (4 + 26 * t)
            y = start[1] + (end[1] - start[1]) * t * (0.6 + 0.4 * t) + rnd.uniform(-1, 1) * (3 + 8 * t)
            fade = 1.0 if t < 0.85 else max(0.0, (1 - t) / 0.15)
            body += '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (
                fmt(x), fmt(y), fmt(rnd.uniform(1.6, 3.0)), PEPPER, fmt(0.35 + 0.65 * fade))
        # a faint cloud at the holes in the first frames
        if frame_no <= 3:
            body += ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#8a6a50" opacity="%s" filter="url(#blur)"/>'
                     % (fmt(start[0] - 6), fmt(start[1] + 4), fmt(10 + 4 * frame_no), fmt(7 + 2 * frame_no),
                        fmt(0.35 - 0.08 * frame_no)))
        return document(130, 160, body, defs=BLUR)
    return draw


# --- spoon: 220 x 120 at (158, 181.26), parked at (-300, 181.26) ------------------------------------
# 220 wide (under 258: parked at x -300 its right edge, -190, stays left of the screen's edge at
# layer x -170.67); the box (48..268, 121.3..241.3) holds the hint's start (203.47, 138.38), pixel
# (155.5, 102.9), at the end of the handle. The bowl lies to the left, so the -90 degree turn of
# the carried spoon puts it down and the handle up.

def spoon_shape():
    return (
        '<g transform="rotate(24 110 60)">'
        + '<rect x="78" y="50" width="124" height="18" rx="9" fill="%s" stroke="%s" stroke-width="%s"/>'
        % (WOOD, INK, fmt(STROKE))
        + path("M 88 55 L 190 55", stroke=WOOD_LIGHT, width=4)
        + '<circle cx="190" cy="59" r="4" fill="%s"/>' % WOOD_DARK
        + ellipse(52, 59, 40, 27, WOOD, width=STROKE)
        + ellipse(52, 59, 28, 17, WOOD_DARK, stroke="none", width=0, extra='opacity="0.55"')
        + path("M 32 50 Q 40 40 56 40", stroke=WOOD_LIGHT, width=5)
        + "</g>"
    )


def spoon():
    return document(220, 120, shadow(118, 112, 90, 5, 0.25) + spoon_shape(), defs=BLUR)


# --- stirring: 12 frames of 340 x 230 at (500, 282.1) ------------------------------------------------
# The box (330..670, 167..397) covers the big bowl's inside, the child's target while stirring.
# Frame 1 shows exactly the heap, the sugar and the specks the last sprites left there, with the
# spoon in; the spoon then goes twice round the bowl (one round per 1.2 s, the stirring loop's
# length) while the sugar melts into a glaze, the specks spread and the pieces turn golden.

def stirring(frame_no):
    def draw():
        t = (frame_no - 1) / 11.0
        f = Frame(STIR_AT, STIR_W, STIR_H)
        body = glaze_svg(f, t)
        body += heap_svg(f, coat=t, swirl=t * 4.0)
        if t < 1:
            body += sugar_heap_svg(f, scale=max(0.05, 1 - t * 1.15), opacity=max(0.0, 1 - t * 1.1))
        body += specks_svg(f, spread=min(1.0, t * 1.3))
        # the spoon, bowl down in the filling at angle phi round the middle, handle up to the rim
        phi = 2 * math.pi * (frame_no - 1) / 6.0
        bx, by = HEAP_C[0] + 78 * math.cos(phi), HEAP_C[1] + 16 + 14 * math.sin(phi)
        hx, hy = HEAP_C[0] + 40 * math.cos(phi) + 30, 388.0
        p0, p1 = f(bx, by), f(hx, hy)
        ang = math.degrees(math.atan2(p1[1] - p0[1], p1[0] - p0[0]))
        length = math.hypot(p1[0] - p0[0], p1[1] - p0[1])
        body += ('<g transform="translate(%s %s) rotate(%s)">' % (fmt(p0[0]), fmt(p0[1]), fmt(ang))
                 + '<rect x="10" y="-8" width="%s" height="16" rx="8" fill="%s" stroke="%s" stroke-width="%s"/>'
                 % (fmt(length - 10), WOOD, INK, fmt(STROKE))
                 + path("M 18 -3 L %s -3" % fmt(length - 8), stroke=WOOD_LIGHT, width=4)
                 + ellipse(0, 0, 24, 17, WOOD, width=STROKE)
                 + "</g>")
        # filling heaped over the spoon's bowl where it dips in
        body += ellipse(p0[0] + 4, p0[1] + 8, 22, 8, mix(FLESH_SIDE, GLAZE, t), width=3)
        for dx in (-10, 8):
            body += piece(p0[0] + dx, p0[1] + 6, 14, dx * 2, False, t)
        return document(STIR_W, STIR_H, body)
    return draw


# --- pie dish: 220 x 130 at (196.11, 196.74), home (184, 196.74), in the oven (782.59, 290.61) ---------
# The box holds the hint's start (208.5, 196.26) from both places on the table; in the oven it lies
# x 672.6..892.6, y 225.6..355.6, under the closed door, which hides it (layer 504..939); at the end
# it rises to (519.94, 457.28) at 1.3. The baked dish has the same frame, steam curls in its top.

def dish(baked):
    def draw():
        rnd = random.Random(60)
        cx, cy = 110, 82
        filling = GLAZE if not baked else "#c9772a"
        body = shadow(cx, cy + 40, 96, 6, 0.3)
        body += path("M 10 %s C 14 %s 40 %s %s %s C 180 %s 206 %s 210 %s" % (
            fmt(cy - 6), fmt(cy + 26), fmt(cy + 40), fmt(cx), fmt(cy + 40), fmt(cy + 40), fmt(cy + 26), fmt(cy - 6)),
            fill=DISH, width=STROKE)
        body += ellipse(cx, cy - 6, 100, 28, WHITE, width=STROKE)
        body += ellipse(cx, cy - 4, 84, 20, filling, width=3.5)
        # fluted rim
        body += "".join('<circle cx="%s" cy="%s" r="4" fill="%s" opacity="0.8"/>' % (
            fmt(cx + 92 * math.cos(a)), fmt(cy - 6 + 24 * math.sin(a)), DISH)
            for a in [i * math.pi / 9 for i in range(18)])
        for i in range(22):
            a = rnd.uniform(0, 2 * math.pi)
            d = math.sqrt(rnd.uniform(0, 1))
            x, y = cx + 66 * d * math.cos(a), cy - 6 + 13 * d * math.sin(a)
            body += piece(x, y, rnd.uniform(12, 16), rnd.uniform(-40, 40), rnd.random() < 0.3,
                          coat=1.0 if not baked else 1.0)
        if baked:
            # bubbling caramel and steam
            body += "".join(ellipse(cx + dx, cy + dy, 5, 3, "#ffcf73", width=2) for dx, dy in
                            ((-50, -2), (30, -12), (56, 2), (-14, 8)))
            for sx in (70, 110, 150):
                body += path("M %s 48 C %s 36 %s 30 %s 18 C %s 10 %s 6 %s 2" % (
                    fmt(sx), fmt(sx - 10), fmt(sx + 8), fmt(sx), fmt(sx - 8), fmt(sx + 4), fmt(sx)),
                    stroke=WHITE, width=6, extra='opacity="0.85"')
        else:
            body += specks_in_dish(rnd, cx, cy)
        body += path("M 30 %s A 92 24 0 0 1 100 %s" % (fmt(cy - 22), fmt(cy - 32)), stroke=WHITE, width=3,
                     extra='opacity="0.7"')
        return document(220, 130, body, defs=BLUR)
    return draw


def specks_in_dish(rnd, cx, cy):
    return "".join('<circle cx="%s" cy="%s" r="1.8" fill="%s"/>' % (
        fmt(cx + rnd.uniform(-70, 70)), fmt(cy - 6 + rnd.uniform(-12, 12)), PEPPER) for _ in range(26))


DRAWINGS = {
    "steel-big-bowl": big_bowl,
    "steel-big-bowl-top": big_bowl_top,
    "sugar-bowl": sugar_bowl,
    "sugar-bowl-top": sugar_bowl_top,
    "s3-sugar-6": sugar_in_bowl,
    "sugar-1": sugar_stream(1),
    "sugar-2": sugar_stream(2),
    "papper_img_1": pepper_specks(0),
    "papper_img_2": pepper_specks(1),
    "paper-botal": pepper_shaker,
    "spoon-thumb": spoon,
    "own_plate_1": dish(False),
    "own_plate_2": dish(True),
}
DRAWINGS.update({"s3_apple_%d" % i: apples(i) for i in range(1, 8)})
DRAWINGS.update({"apple_mixing_%d" % i: stirring(i) for i in range(1, 13)})
DRAWINGS.update({"pepper_anim_%d" % i: pepper_puff(i) for i in range(1, 8)})

if __name__ == "__main__":
    write_outputs(DRAWINGS)
