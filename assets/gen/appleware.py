#!/usr/bin/env python3
"""Things of the apple step that are not apples: the plate, the glass bowl the apples lie in,
the steel bowl the pieces go into (back and front), the peeler, the knife (pointing right, and
mirrored), the soft brush that rubs the skin off, and the peel flake of the peeling sparks.

Each picture is drawn in its own pixels (y down); the comments give the layer places that decide
the sizes, the manifest's `why` column gives the arithmetic.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import GREEN, INK, STROKE, WHITE, document, ellipse, fmt, path  # noqa: E402

STEEL = "#dfe6ec"
STEEL_MID = "#b9c4cd"
STEEL_DARK = "#8d9aa6"
GLASS = "#c8ecfb"
PLATE_BLUE = "#7cc7ee"
HANDLE = "#ff8a3d"
HANDLE_LIGHT = "#ffc08f"


def shadow(cx, cy, rx, ry, opacity=0.25):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%s" filter="url(#blur)"/>'
            % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), INK, fmt(opacity)))


BLUR = '<filter id="blur" x="-20%" y="-60%" width="140%" height="220%"><feGaussianBlur stdDeviation="3"/></filter>'


# --- plate: 300 x 100 at (482.01, 192.77); its top ellipse holds the apple's foot (layer y ~176) ---

def plate():
    w, h = 300, 100
    body = (
        shadow(150, 88, 130, 8)
        # the plate's underside, then the top with its blue band and the well in the middle
        + ellipse(150, 56, 144, 34, "#e9eef2", width=STROKE)
        + ellipse(150, 50, 144, 34, WHITE, width=STROKE)
        + ellipse(150, 50, 128, 28, PLATE_BLUE, stroke="none", width=0)
        + ellipse(150, 51, 112, 23, WHITE, stroke="none", width=0)
        + ellipse(150, 53, 84, 16, "#f1f5f8", stroke="#d4dde4", width=2.5)
        + "".join('<circle cx="%s" cy="%s" r="3.2" fill="%s"/>' % (fmt(x), fmt(y), WHITE)
                  for x, y in ((40, 44), (70, 30), (112, 23), (188, 23), (230, 30), (260, 44),
                               (44, 60), (76, 72), (224, 72), (256, 60)))
        + path("M 40 34 A 120 26 0 0 1 120 20", stroke=WHITE, width=4, extra='opacity="0.8"')
    )
    return document(w, h, body, defs=BLUR)


# --- glass bowl of apples: 270 x 150 at (172.02, 196.74) --------------------------------------
# The rim ellipse (135, 60) 128 x 20 is layer y 212: the lower apples (4, 5 at y 191..206) lie
# behind the front wall, apples 2 and 3 show their tops above it and apple 1 (y 270) crowns the
# heap. The foot (pixel y 142) stands at layer y 130 on the table.

GLASS_BODY = "M 7 60 C 7 112 60 140 135 140 C 210 140 263 112 263 60"


def glass_bowl():
    body = (
        shadow(135, 144, 104, 6)
        + '<path d="%s Z" fill="%s" opacity="0.45"/>' % (GLASS_BODY, GLASS)
        + ellipse(135, 60, 128, 20, "#b3e3f8", stroke="none", width=0, extra='opacity="0.55"')
        + path("M 7 60 A 128 20 0 0 1 263 60", width=STROKE)
        + path("M 20 58 A 116 16 0 0 1 250 58", stroke=WHITE, width=3, extra='opacity="0.8"')
    )
    return document(270, 150, body, defs=BLUR)


def glass_bowl_top():
    # at (172.5, 194.72): 0.48 right of and 2.02 below the back half, shifted back onto its lines
    front = GLASS_BODY + " A 128 20 0 0 1 7 60 Z"
    body = (
        '<g transform="translate(-0.48 -2.02)">'
        + '<path d="%s" fill="#bfe8fa" opacity="0.3"/>' % front
        + path("M 26 82 Q 40 118 88 132", stroke=WHITE, width=8, extra='opacity="0.75"')
        + path("M 238 86 Q 230 106 208 120", stroke=WHITE, width=5, extra='opacity="0.6"')
        + path("M 7 60 A 128 20 0 0 0 263 60", stroke="#e6f7fe", width=8)
        + path(front, width=STROKE)
        + ellipse(135, 140, 62, 6, "#d6f1fc", width=4)
        + "</g>"
    )
    return document(270, 150, body)


# --- steel bowl: 310 x 219, at (824.58, 215.22) and later (493.03, 364.95) x 1.3 ---------------
# Its children sit in its bottom-left-origin space at (152.56, 102.38) (the pieces) and (155.16,
# 109.36) (the front), i.e. at its middle, so the front is drawn on the same lines as the back
# and the heap of pieces lands in the bowl. Rim ellipse (155, 98) 148 x 28, low, so the heap shows
# above the front rim (pixel y 126) and the front wall hides its lower part.

STEEL_BODY = "M 7 98 C 9 158 70 200 155 200 C 240 200 301 158 303 98"


def steel_defs():
    return (BLUR
            + '<linearGradient id="steel" x1="0" y1="0" x2="1" y2="0">'
              '<stop offset="0" stop-color="%s"/><stop offset="0.3" stop-color="%s"/>'
              '<stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
              % (STEEL_MID, WHITE, STEEL, STEEL_DARK)
            + '<linearGradient id="inside" x1="0" y1="0" x2="0" y2="1">'
              '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
              % (STEEL_DARK, STEEL_MID))


def steel_bowl():
    body = (
        shadow(155, 205, 120, 9, 0.3)
        + ellipse(155, 200, 66, 9, STEEL_MID, width=4)
        + '<path d="%s Z" fill="url(#steel)"/>' % STEEL_BODY
        + ellipse(155, 98, 148, 28, "url(#inside)", width=STROKE)
        + path("M 30 100 A 125 20 0 0 1 280 100", stroke="#eef3f6", width=4, extra='opacity="0.7"')
    )
    return document(310, 219, body, defs=steel_defs())


def steel_bowl_top():
    # at (155.16, 109.36) in the bowl's space: 0.16 right of and 0.14 below its middle
    front = STEEL_BODY + " A 148 28 0 0 1 7 98 Z"
    body = (
        '<g transform="translate(-0.16 -0.14)">'
        + '<path d="%s" fill="url(#steel)"/>' % front
        + path("M 38 128 Q 60 170 110 186", stroke=WHITE, width=10, extra='opacity="0.7"')
        + path("M 262 140 Q 248 168 220 182", stroke=WHITE, width=5, extra='opacity="0.5"')
        + path(front, width=STROKE)
        # the rolled front lip
        + path("M 7 98 A 148 28 0 0 0 303 98", stroke=INK, width=14)
        + path("M 7 98 A 148 28 0 0 0 303 98", stroke="#f4f7f9", width=7)
        + "".join('<circle cx="%s" cy="%s" r="5" fill="%s" opacity="0.85"/>' % (fmt(x), fmt(y), WHITE)
                  for x, y in ((86, 150), (155, 165), (224, 150)))
        + "</g>"
    )
    return document(310, 219, body, defs=steel_defs())


# --- peeler: 120 x 176 at (835.61, 175.26) and (850, 175.26) -----------------------------------
# The blade runs across the top at pixel y 18, 70 above the middle, where the brush rubs (70
# above the finger). The handle leans down to the right through the hint hand's point (869.49,
# 148.35) = pixel (93.9, 114.9). 176 tall, so while the brush is anywhere on the apple (lowest
# y 186.77, finger 116.77) the box reaches the peeling sound's rectangle (y from 192.28).

def peeler():
    body = (
        # the frame: two arms rising from the handle's top to hold the blade
        path("M 64 66 C 46 52 28 42 26 16", width=13)
        + path("M 64 66 C 82 52 96 42 96 16", width=13)
        + path("M 64 66 C 46 52 28 42 26 16", stroke=STEEL, width=6)
        + path("M 64 66 C 82 52 96 42 96 16", stroke=STEEL, width=6)
        # the blade with its slot
        + '<rect x="20" y="9" width="82" height="17" rx="8" fill="%s" stroke="%s" stroke-width="4.5"/>'
        % (STEEL, INK)
        + '<rect x="32" y="15" width="58" height="5" rx="2.5" fill="%s"/>' % STEEL_DARK
        + path("M 26 12 L 96 12", stroke=WHITE, width=2.5, extra='opacity="0.9"')
        # the handle, leaning, with a light stripe and a hanging hole
        + '<g transform="rotate(-16 64 66)">'
        + '<rect x="48" y="58" width="34" height="112" rx="17" fill="%s" stroke="%s" stroke-width="%s"/>'
        % (GREEN, INK, fmt(STROKE))
        + path("M 58 74 L 58 146", stroke="#a8e08a", width=6)
        + '<circle cx="65" cy="154" r="6" fill="#3f8f2e" stroke="%s" stroke-width="3"/>' % INK
        + '<rect x="52" y="60" width="26" height="10" rx="5" fill="%s" stroke="%s" stroke-width="3"/>'
        % (STEEL_MID, INK)
        + "</g>"
    )
    return document(120, 176, body)


# --- knife: 180 x 96 at (835.61, 175.26), parked at x 1300 -------------------------------------
# 180 wide: parked at x 1300 its left edge is x 1210, beyond the last reachable layer x 1194.7.
# The tap hint's point (868.52, 150.29) is pixel (122.9, 73), on the broad blade near its edge.

def knife_body():
    return (
        # blade: spine on top, a deep round-ended blade so the hint point lies on it
        '<path d="M 72 16 L 150 14 C 168 14 178 26 176 40 C 172 62 140 84 100 86 L 72 86 Z" '
        'fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (STEEL, INK, fmt(STROKE))
        + path("M 80 76 L 102 78 C 134 76 158 62 168 44", stroke=WHITE, width=4, extra='opacity="0.9"')
        + path("M 84 26 L 148 24", stroke=STEEL_MID, width=4)
        # bolster and handle with two rivets
        + '<rect x="62" y="26" width="16" height="44" rx="5" fill="%s" stroke="%s" stroke-width="4.5"/>'
        % (STEEL_MID, INK)
        + '<rect x="6" y="32" width="60" height="32" rx="15" fill="%s" stroke="%s" stroke-width="%s"/>'
        % (HANDLE, INK, fmt(STROKE))
        + path("M 18 40 L 54 40", stroke=HANDLE_LIGHT, width=5)
        + '<circle cx="24" cy="50" r="4" fill="%s" stroke="%s" stroke-width="2.5"/>' % (STEEL, INK)
        + '<circle cx="46" cy="50" r="4" fill="%s" stroke="%s" stroke-width="2.5"/>' % (STEEL, INK)
    )


def knife(mirrored):
    def draw():
        body = knife_body()
        if mirrored:
            body = '<g transform="translate(180 0) scale(-1 1)">%s</g>' % body
        return document(180, 96, body)
    return draw


# --- brush: 48 x 48, only its alpha matters (it erases the skin where it is opaque) -------------
# Stamps come every 48 / 6 = 8 units, a sixth of its width, so a stroke is smooth; the spots
# (the same picture at 0.5, 24 units) count while the brush's box is within 0.75 x 48 = 36 units
# of them, so three rubs across the apple (125 units wide and tall) pass all 75.

def brush():
    defs = ('<radialGradient id="soft"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.6" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    return document(48, 48, '<circle cx="24" cy="24" r="24" fill="url(#soft)"/>', defs=defs)


# --- peel flake: 32 x 32 white curl, tinted red and green by the peeling sparks -----------------

def peel_flake():
    defs = '<filter id="edge"><feGaussianBlur stdDeviation="0.6"/></filter>'
    body = ('<path d="M 5 20 C 8 8 22 3 28 9 C 22 8 14 12 12 22 C 10 28 4 27 5 20 Z" fill="#ffffff" '
            'filter="url(#edge)"/>'
            '<path d="M 14 26 C 18 20 24 20 27 24 C 24 29 18 30 14 26 Z" fill="#ffffff" opacity="0.85" '
            'filter="url(#edge)"/>')
    return document(32, 32, body, defs=defs)


DRAWINGS = {
    "s2_plate": plate,
    "apple_glass_bowel": glass_bowl,
    "apple_glass_bowel_top": glass_bowl_top,
    "apple-steel-bowl": steel_bowl,
    "apple-steel-bowl-top": steel_bowl_top,
    "peeler-thumb-": peeler,
    "Knife_front": knife(False),
    "Knife_front1": knife(True),
    "Brush_100": brush,
    "particle-peel": peel_flake,
}

if __name__ == "__main__":
    from svgkit import write_outputs
    write_outputs(DRAWINGS)
