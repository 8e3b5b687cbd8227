#!/usr/bin/env python3
"""Apples of the apple step: the five apples in the glass bowl, the whole apple with its skin,
the peeled apple and its seven cut stages, and the pieces of one and of two apples.

Every picture of the apple on the plate is drawn from one outline in layer units, centred on the
whole apple's place (476.01, 246.19): the skin (apple.png) is that outline at full size, the
peeled flesh is a smaller copy of it, so the skin covers the flesh with an even margin. The cut
stages split the flesh along seven knife lines, each stage keeping the cuts of the one before, and
the pieces in the steel bowl are the pieces of the last stage, heaped up.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import APPLE_RED, GREEN, INK, STROKE, WHITE, document, fmt, path, pts, write_outputs  # noqa: E402

APPLE_DARK = "#b92f2b"
APPLE_LIGHT = "#ff7a5c"
FLESH = "#fff2c4"
FLESH_SHADE = "#f4d889"
FLESH_LIGHT = "#fffbe8"
STEM = "#7a4a25"
LEAF_DARK = "#3f8f2e"
SEED = "#5b3419"

APPLE_AT = (476.01, 246.19)    # the whole apple on the plate
CUT_AT = (484.6, 217.17)       # the peeled apple's sprite (stages 5..12)
SKIN = (74.0, 71.0)            # half width and half height of the skin's outline
FLESH_SIZE = (64.0, 61.5)      # of the peeled flesh: 10 units of skin all round

APPLE_W, APPLE_H = 170, 184
CUT_W, CUT_H = 172, 212
PIECES_W, PIECES_H = 210, 120


# --- the outline -------------------------------------------------------------------------------

def outline(rx, ry, n=96):
    """Apple outline around (0, 0), y up: a little wider at the shoulders, a dip for the stem and
    a shallow one underneath."""
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        s, c = math.sin(t), math.cos(t)
        r = 1.0 - 0.085 * math.exp(-((t - math.pi / 2) / 0.32) ** 2) \
                - 0.035 * math.exp(-((t - 3 * math.pi / 2) / 0.4) ** 2)
        out.append((rx * c * (1 + 0.05 * s) * r, ry * s * r))
    return out


def smooth_path(points):
    """Closed smooth path through the points (Catmull-Rom as cubic Beziers)."""
    n = len(points)
    d = "M %s %s" % (fmt(points[0][0]), fmt(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C %s %s %s %s %s %s" % tuple(fmt(v) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))
    return d + " Z"


def poly_path(points):
    return "M " + " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y in points) + " Z"


class Frame:
    """Layer units -> picture pixels for a picture of size w x h whose centre sits at `at`."""

    def __init__(self, w, h, at):
        self.w, self.h, self.at = w, h, at

    def __call__(self, lx, ly):
        return self.w / 2 + (lx - self.at[0]), self.h / 2 - (ly - self.at[1])

    def points(self, layer_points):
        return [self(x, y) for x, y in layer_points]


def layer_outline(size):
    return [(APPLE_AT[0] + x, APPLE_AT[1] + y) for x, y in outline(*size)]


# --- apples with their skin ----------------------------------------------------------------------

def stem_and_leaf(cx, top, scale, flip=False, inset=0.0):
    """Stem rising from (cx, top) in picture pixels, a leaf to its right (left when flipped);
    inset thins the outlines by that many pixels, so the copy hides under a full one."""
    k = -1 if flip else 1
    stem = path("M %s %s Q %s %s %s %s" % (fmt(cx), fmt(top + 6 * scale), fmt(cx - 2 * k * scale),
                                           fmt(top - 10 * scale), fmt(cx + 5 * k * scale), fmt(top - 20 * scale)),
                stroke=INK, width=9 * scale - inset) + \
        path("M %s %s Q %s %s %s %s" % (fmt(cx), fmt(top + 6 * scale), fmt(cx - 2 * k * scale),
                                        fmt(top - 10 * scale), fmt(cx + 5 * k * scale), fmt(top - 20 * scale)),
             stroke=STEM, width=4.5 * scale)
    bx, by = cx + 3 * k * scale, top - 9 * scale
    tip = (bx + 30 * k * scale, by - 12 * scale)
    leaf = ('<path d="M %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="%s" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="round"/>' % tuple(
                [fmt(v) for v in (bx, by, bx + 10 * k * scale, by - 22 * scale, tip[0], tip[1],
                                  bx + 18 * k * scale, by + 8 * scale, bx, by)]
                + [GREEN, INK, fmt(max(2.5, STROKE * 0.8 * scale) - inset)]))
    vein = path("M %s %s Q %s %s %s %s" % (fmt(bx + 3 * k * scale), fmt(by - 1 * scale), fmt(bx + 14 * k * scale),
                                           fmt(by - 8 * scale), fmt(tip[0] - 5 * k * scale), fmt(tip[1] + 2 * scale)),
                stroke=LEAF_DARK, width=2.2 * scale)
    return stem + leaf + vein


def skin_apple(cx, cy, rx, ry, uid, red=APPLE_RED, tilt=0.0, flip_leaf=False, leaf=True):
    """A red apple centred on (cx, cy) in picture pixels, rx x ry its half size."""
    shape = smooth_path([(cx + x, cy - y) for x, y in outline(rx, ry)])
    scale = ry / 71.0
    body = (
        '<defs><radialGradient id="g%s" cx="0.36" cy="0.3" r="0.8">'
        '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></radialGradient>'
        '<clipPath id="c%s"><path d="%s"/></clipPath></defs>' % (uid, APPLE_LIGHT, red, APPLE_DARK, uid, shape)
        + '<path d="%s" fill="url(#g%s)"/>' % (shape, uid)
        + '<g clip-path="url(#c%s)">' % uid
        # a soft yellow blush on one side and a darker belly, as on a real apple
        + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffb347" opacity="0.35"/>'
        % (fmt(cx + rx * 0.55), fmt(cy + ry * 0.1), fmt(rx * 0.35), fmt(ry * 0.5))
        + "</g>"
        # gloss
        + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.8" transform="rotate(-30 %s %s)"/>'
        % (fmt(cx - rx * 0.45), fmt(cy - ry * 0.38), fmt(rx * 0.16), fmt(ry * 0.28), WHITE,
           fmt(cx - rx * 0.45), fmt(cy - ry * 0.38))
        + '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.8"/>'
        % (fmt(cx - rx * 0.2), fmt(cy - ry * 0.7), fmt(rx * 0.06), WHITE)
        + path(shape, width=STROKE * max(0.8, min(1.15, scale * 1.4)))
    )
    top = cy - ry * (1 - 0.085) + 2 * scale
    parts = body
    if leaf:
        parts = stem_and_leaf(cx, top, max(0.6, scale * 1.1), flip_leaf) + body
        # the stem's foot sits in the dip, over the skin
        parts += path("M %s %s q %s %s %s 0" % (fmt(cx - 7 * scale), fmt(top + 3 * scale), fmt(7 * scale),
                                                  fmt(5 * scale), fmt(14 * scale)), stroke=APPLE_DARK, width=3 * scale)
    if tilt:
        parts = '<g transform="rotate(%s %s %s)">%s</g>' % (fmt(tilt), fmt(cx), fmt(cy), parts)
    return parts


def bowl_apple(w, h, r, dx=0.0, dy=0.0, red=APPLE_RED, tilt=0.0, flip=False):
    """An apple of radius r in a w x h picture, its middle dx right of and dy above the centre;
    the rest of the picture is transparent margin that makes the hit box larger."""
    def draw():
        return document(w, h, skin_apple(w / 2 + dx, h / 2 - dy, r * 1.04, r, "b", red, tilt, flip))
    return draw


def whole_apple():
    f = Frame(APPLE_W, APPLE_H, APPLE_AT)
    cx, cy = f(*APPLE_AT)
    return document(APPLE_W, APPLE_H, skin_apple(cx, cy, SKIN[0], SKIN[1], "w"))


# --- the peeled apple and its cuts ---------------------------------------------------------------

# Knife lines in layer units: a point and a direction, and which pieces the stroke goes through
# (those whose middle lies on the given side of the first, upright cut). Stroke 1 halves the apple,
# 2 and 3 cut each half lengthwise along the knife's slant, 4..7 chop across, the right half by
# strokes 4 and 5 and the left half by 6 and 7, in the directions the knife slides.
CUTS = [
    ((476.0, 246.0), (0.0, 1.0), None),
    ((507.0, 246.0), (-3.24, -4.42), "right"),
    ((445.0, 246.0), (3.27, -4.67), "left"),
    ((506.0, 212.0), (5.34, -4.09), "right"),
    ((506.0, 268.0), (6.29, -2.95), "right"),
    ((446.0, 226.0), (-5.49, -1.64), "left"),
    ((446.0, 272.0), (-5.21, -3.54), "left"),
]
GAP = 4.0  # how far each cut pushes its two sides apart, layer units


def side(point, origin, direction):
    return (point[0] - origin[0]) * direction[1] - (point[1] - origin[1]) * direction[0]


def clip(poly, origin, direction, keep_positive):
    """The part of poly on one side of the line (Sutherland-Hodgman against one half plane)."""
    out = []
    sign = 1 if keep_positive else -1
    for i, a in enumerate(poly):
        b = poly[(i + 1) % len(poly)]
        sa, sb = sign * side(a, origin, direction), sign * side(b, origin, direction)
        if sa >= 0:
            out.append(a)
        if (sa >= 0) != (sb >= 0):
            t = sa / (sa - sb)
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def area(poly):
    return abs(sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(poly, poly[1:] + poly[:1]))) / 2


def centroid(poly):
    return (sum(p[0] for p in poly) / len(poly), sum(p[1] for p in poly) / len(poly))


def pieces_after(strokes):
    """The flesh's pieces after the first `strokes` cuts: (polygon in layer units, offset)."""
    pieces = [(layer_outline(FLESH_SIZE), (0.0, 0.0))]
    for origin, direction, where in CUTS[:strokes]:
        length = math.hypot(*direction)
        normal = (direction[1] / length, -direction[0] / length)  # the positive side
        result = []
        for poly, (ox, oy) in pieces:
            middle = centroid(poly)
            chosen = where is None or (middle[0] > APPLE_AT[0]) == (where == "right")
            parts = [clip(poly, origin, direction, True), clip(poly, origin, direction, False)]
            if not chosen or any(len(p) < 3 for p in parts) or min(area(p) for p in parts) < 30:
                result.append((poly, (ox, oy)))
                continue
            result.append((parts[0], (ox + normal[0] * GAP, oy + normal[1] * GAP)))
            result.append((parts[1], (ox - normal[0] * GAP, oy - normal[1] * GAP)))
        pieces = result
    return pieces


def flesh_content(f, uid, core=True):
    """What every piece shows of the apple, in picture pixels of frame f: the flesh with its
    shading, the core with pips, the stem, and thin rims of skin left at the top and bottom."""
    shape = smooth_path(f.points(layer_outline(FLESH_SIZE)))
    cx, cy = f(*APPLE_AT)
    rx, ry = FLESH_SIZE
    return (
        '<defs><radialGradient id="f%s" cx="0.38" cy="0.34" r="0.75">'
        '<stop offset="0" stop-color="%s"/><stop offset="0.6" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></radialGradient></defs>' % (uid, FLESH_LIGHT, FLESH, FLESH_SHADE)
        + '<path d="%s" fill="url(#f%s)"/>' % (shape, uid)
        # the core: a soft darker star around five pips, seen once the apple is cut
        + (core and '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.55"/>'
        % (fmt(cx), fmt(cy + 2), fmt(rx * 0.28), fmt(ry * 0.36), FLESH_SHADE)
        + "".join('<ellipse cx="%s" cy="%s" rx="3.6" ry="6" fill="%s" transform="rotate(%s %s %s)"/>'
                  % (fmt(cx + 11 * math.cos(a)), fmt(cy + 2 + 13 * math.sin(a)), SEED,
                     fmt(math.degrees(a) + 90), fmt(cx + 11 * math.cos(a)), fmt(cy + 2 + 13 * math.sin(a)))
                  for a in (math.radians(d) for d in (-90, -18, 54, 126, 198))) or "")
        # a rim of red skin left round the stem and the bottom: the same apple as the whole one
        + path("M %s %s Q %s %s %s %s" % (fmt(cx - 17), fmt(cy - ry + 9), fmt(cx), fmt(cy - ry + 19),
                                          fmt(cx + 17), fmt(cy - ry + 9)), stroke=APPLE_RED, width=6)
        + path("M %s %s Q %s %s %s %s" % (fmt(cx - 13), fmt(cy + ry - 4), fmt(cx), fmt(cy + ry - 11),
                                          fmt(cx + 13), fmt(cy + ry - 4)), stroke=APPLE_RED, width=5)
        + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.9" transform="rotate(-30 %s %s)"/>'
        % (fmt(cx - rx * 0.45), fmt(cy - ry * 0.36), fmt(rx * 0.13), fmt(ry * 0.24), WHITE,
           fmt(cx - rx * 0.45), fmt(cy - ry * 0.36))
    )


def piece_svg(f, poly, uid, content_id, transform):
    d = poly_path(f.points(poly))
    return ('<g transform="%s"><clipPath id="p%s"><path d="%s"/></clipPath>'
            '<use href="#%s" clip-path="url(#p%s)"/>%s</g>'
            % (transform, uid, d, content_id, uid, path(d, width=4)))


def cut_stage(stage):
    """Stage 5: the peeled apple; 6..12: after strokes 1..7."""
    f = Frame(CUT_W, CUT_H, CUT_AT)
    content = '<g id="flesh">%s</g>' % flesh_content(f, "s", core=stage > 5)
    cx, cy = f(*APPLE_AT)
    # the stem and leaf exactly where the skin has them, so the skin hides them until peeled
    k = SKIN[1] / 71.0
    stem = stem_and_leaf(cx, cy - SKIN[1] * (1 - 0.085) + 2 * k, max(0.6, k * 1.1), inset=2.0)
    if stage == 5:
        shape = smooth_path(f.points(layer_outline(FLESH_SIZE)))
        body = stem + content + path(shape, width=STROKE)
        return document(CUT_W, CUT_H, body)
    parts = []
    for i, (poly, (ox, oy)) in enumerate(pieces_after(stage - 5)):
        parts.append(piece_svg(f, poly, "%d" % i, "flesh", "translate(%s %s)" % (fmt(ox), fmt(-oy))))
    # the stem stays with the piece under it: drawn first, it peeks out above that piece
    hidden = '<defs>%s</defs>' % content
    return document(CUT_W, CUT_H, hidden + stem + "".join(parts))


# Heaps of pieces: where each piece of the last stage lies (picture pixels of the pieces picture)
# and how it is turned. The heap fills the top of the picture, so in the steel bowl it rises over
# the front rim and when carried it shows above the finger.
HEAP_ONE = [(-46, 66, -20), (-16, 72, 25), (16, 70, -10), (46, 64, 30), (-32, 46, 60), (2, 48, -40),
            (32, 44, 15), (-14, 30, 85), (18, 28, -65), (0, 62, 0), (-56, 52, 40), (58, 50, -30)]
HEAP_TWO = [(-76, 70, -20), (-48, 74, 35), (-18, 76, -10), (14, 76, 20), (46, 74, -35), (76, 70, 10),
            (-62, 54, 50), (-32, 56, -30), (0, 58, 75), (32, 56, -15), (62, 54, 40), (-48, 38, -60),
            (-18, 40, 20), (14, 40, -45), (44, 38, 65), (-30, 24, 10), (0, 22, -80), (28, 24, 30),
            (-86, 58, 90), (86, 56, -70), (-4, 62, 45), (60, 64, -5)]


def apple_pieces(heap):
    def draw():
        f = Frame(CUT_W, CUT_H, CUT_AT)
        content = '<g id="flesh">%s</g>' % flesh_content(f, "h")
        pieces = sorted(pieces_after(len(CUTS)), key=lambda p: -area(p[0]))
        parts = []
        for i, (dx, y, turn) in enumerate(heap):
            poly, _ = pieces[i % len(pieces)]
            px, py = f(*centroid(poly))
            # each piece shown at 0.7 of its size on the plate, so a heap fits the bowl
            transform = "translate(%s %s) rotate(%s) scale(0.7) translate(%s %s)" % (
                fmt(PIECES_W / 2 + dx), fmt(y), fmt(turn), fmt(-px), fmt(-py))
            parts.append(piece_svg(f, poly, "%d" % i, "flesh", transform))
        # the heap is built from the back: higher rows (smaller y) are further back
        order = sorted(range(len(parts)), key=lambda i: heap[i][1])
        return document(PIECES_W, PIECES_H, "<defs>%s</defs>" % content + "".join(parts[i] for i in order))
    return draw


DRAWINGS = {
    # apple 1 and 2 carry transparent margins so that both boxes hold the point where the hint hand
    # takes an apple; the apples themselves are as big as the others
    "bowel_apple1": bowl_apple(144, 180, 40, red=APPLE_RED),
    "bowel_apple2": bowl_apple(100, 140, 39, red="#e0503a", tilt=8, flip=True),
    "bowel_apple3": bowl_apple(90, 96, 39, dy=-4, red="#ea3f35", tilt=-10),
    "bowel_apple4": bowl_apple(90, 96, 38, dy=-4, red="#d83a32", tilt=5, flip=True),
    "bowel_apple5": bowl_apple(90, 96, 38, dy=-4, red="#e65a3c", tilt=-6),
    "apple": whole_apple,
    "1-apple-pices": apple_pieces(HEAP_ONE),
    "2-apple-pices": apple_pieces(HEAP_TWO),
}
for n in range(5, 13):
    DRAWINGS["katting-apple-%d" % n] = (lambda n=n: cut_stage(n))

if __name__ == "__main__":
    write_outputs(DRAWINGS)
