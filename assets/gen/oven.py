#!/usr/bin/env python3
"""The oven of the filling and pie steps: its body with the open cavity, the closed and the open
door, the switch (off and on) and the gauge (its empty panel and the fill that rises over it).

All are placed round the oven at (682.23, 271), 657 x 406: the picture's pixel (x, y) is layer
(353.73 + x, 474 - y). The oven's children sit in its bottom-left-origin space, the switch at
(633, 299) = pixel (633, 107), the panel at (626.79, 177.77) = pixel (626.79, 228.23), which is
layer (980.52, 245.77), under the gauge at (980.47, 245.62). The body fills x 140..656; the doors
keep to x <= 590, so the control column on the right (x 596..652) stays in sight behind them.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import INK, RED, STROKE, WHITE, document, ellipse, fmt, path, write_outputs  # noqa: E402

W, H = 657, 406
CREAM = "#fff3dc"
CREAM_SHADE = "#f2dcb8"
RED_DARK = "#b93a26"
STEEL = "#dfe6ec"
STEEL_MID = "#b9c4cd"
STEEL_DARK = "#8d9aa6"
GLOW = "#ffb23f"

BLUR = '<filter id="blur" x="-20%" y="-60%" width="140%" height="220%"><feGaussianBlur stdDeviation="3"/></filter>'

BODY = (140, 10, 656, 352)       # x0, y0, x1, y1 of the oven body
CAVITY = (162, 32, 580, 334)     # the opening the doors close
DOOR = (150, 20, 590, 346)       # the closed door
HANDLE_X = 546                   # the closed door's handle; the hint taps (538.6, 217.8)


def rect(x0, y0, x1, y1, r, fill, stroke=INK, width=STROKE, extra=""):
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="%s" %s/>'
            % (fmt(x0), fmt(y0), fmt(x1 - x0), fmt(y1 - y0), fmt(r), fill, stroke, fmt(width), extra))


def oven():
    x0, y0, x1, y1 = BODY
    cx0, cy0, cx1, cy1 = CAVITY
    defs = (BLUR
            + '<linearGradient id="body" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="%s"/>'
              '<stop offset="0.25" stop-color="#f27a5e"/><stop offset="1" stop-color="%s"/></linearGradient>'
              % (RED, RED_DARK)
            + '<radialGradient id="inside" cx="0.5" cy="0.45" r="0.7"><stop offset="0" stop-color="#ffcf7a"/>'
              '<stop offset="0.55" stop-color="#e98a3a"/><stop offset="1" stop-color="#7a3a1e"/></radialGradient>')
    heater = " ".join("%s %s" % (fmt(cx0 + 24 + i * 18), fmt(54 if i % 2 else 62)) for i in range(22))
    heater_low = " ".join("%s %s" % (fmt(cx0 + 24 + i * 18), fmt(312 if i % 2 else 320)) for i in range(22))
    rack = path("M %s 232 L %s 232" % (fmt(cx0 + 8), fmt(cx1 - 8)), stroke=STEEL_DARK, width=6) + "".join(
        path("M %s 226 L %s 238" % (fmt(x), fmt(x)), stroke=STEEL_MID, width=3)
        for x in range(cx0 + 30, cx1 - 20, 36))
    body = (
        '<ellipse cx="398" cy="370" rx="250" ry="9" fill="%s" opacity="0.3" filter="url(#blur)"/>' % INK
        # feet
        + rect(170, 340, 210, 366, 8, "#5b3a26") + rect(586, 340, 626, 366, 8, "#5b3a26")
        + rect(x0, y0, x1, y1, 30, "url(#body)")
        + path("M %s %s L %s %s" % (fmt(x0 + 26), fmt(y0 + 10), fmt(x1 - 30), fmt(y0 + 10)), stroke="#ff9f86",
               width=6, extra='opacity="0.8"')
        # the cavity: warm light, heaters above and below, the rack the dish stands on
        + rect(cx0, cy0, cx1, cy1, 20, "url(#inside)", width=STROKE)
        + '<polyline points="%s" fill="none" stroke="#ff5a2a" stroke-width="5" stroke-linejoin="round"/>' % heater
        + '<polyline points="%s" fill="none" stroke="#ff5a2a" stroke-width="5" stroke-linejoin="round"/>' % heater_low
        + rack
        # the control column: a cream strip round the switch and the gauge
        + rect(596, 30, 652, 334, 20, CREAM, width=4)
        + ellipse(633, 107, 34, 34, CREAM_SHADE, width=3)
        + rect(603, 156, 651, 300, 14, CREAM_SHADE, width=3)
        # a little flame under the gauge: this is the heat
        + path("M 626 330 C 612 322 614 306 622 298 C 622 308 628 310 630 302 C 636 310 642 320 626 330 Z",
               fill="#ff8a2a", width=3)
    )
    return document(W, H, body, defs=defs)


def closed_door():
    x0, y0, x1, y1 = DOOR
    defs = ('<linearGradient id="glass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6b3b22"/>'
            '<stop offset="0.6" stop-color="#a4521f"/><stop offset="1" stop-color="%s"/></linearGradient>' % GLOW
            + '<linearGradient id="door" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#f27a5e"/>'
              '<stop offset="1" stop-color="%s"/></linearGradient>' % RED)
    body = (
        rect(x0, y0, x1, y1, 24, "url(#door)")
        + rect(x0 + 12, y0 + 12, x1 - 12, y1 - 12, 18, "none", stroke=CREAM, width=6)
        # the window, dark warm glass (opaque: the dish inside stays hidden until the door opens)
        + rect(188, 58, 500, 296, 22, "url(#glass)")
        + path("M 214 90 L 262 70", stroke=WHITE, width=10, extra='opacity="0.55"')
        + path("M 214 126 L 330 74", stroke=WHITE, width=6, extra='opacity="0.35"')
        + path("M 430 280 L 482 254", stroke=WHITE, width=5, extra='opacity="0.3"')
        # the handle: a chunky steel bar on the right where the hint taps
        + rect(HANDLE_X - 12, 104, HANDLE_X + 12, 330, 12, STEEL)
        + path("M %s 118 L %s 316" % (fmt(HANDLE_X - 4), fmt(HANDLE_X - 4)), stroke=WHITE, width=5)
        + rect(HANDLE_X - 16, 96, HANDLE_X + 16, 114, 6, STEEL_MID, width=4)
        + rect(HANDLE_X - 16, 320, HANDLE_X + 16, 338, 6, STEEL_MID, width=4)
    )
    return document(W, H, body, defs=defs)


def open_door():
    # swung open to the left of the oven: the hinge edge on the cavity's left (x 150, y 20..346),
    # the near edge taller (x 6, y 2..384), showing its inside face; the hint taps pixel (125.4, 234.9)
    hinge, near = 150, 6
    face = "M %s 20 L %s 2 L %s 384 L %s 346 Z" % (fmt(hinge), fmt(near), fmt(near), fmt(hinge))
    glass = "M 126 62 L 34 48 L 34 330 L 126 302 Z"
    body = (
        '<ellipse cx="80" cy="390" rx="70" ry="6" fill="%s" opacity="0.25" filter="url(#blur)"/>' % INK
        + path(face, fill=CREAM, width=STROKE)
        + path("M %s 30 L %s 16 L %s 372 L %s 336 Z" % (fmt(hinge - 10), fmt(near + 12), fmt(near + 12), fmt(hinge - 10)),
               stroke=CREAM_SHADE, width=4)
        + path(glass, fill="#e9c7a4", width=4)
        + path("M 112 84 L 48 74", stroke=WHITE, width=8, extra='opacity="0.6"')
        + path("M 112 118 L 48 112", stroke=WHITE, width=5, extra='opacity="0.4"')
        # the handle, on the near edge
        + rect(near - 4, 130, near + 16, 270, 10, STEEL)
        # hinges
        + rect(hinge - 6, 52, hinge + 6, 88, 4, STEEL_MID, width=3)
        + rect(hinge - 6, 278, hinge + 6, 314, 4, STEEL_MID, width=3)
    )
    return document(W, H, body, defs=BLUR)


# --- switch: 80 x 92 at (633, 299) in the oven = layer (986.68, 366.85) -------------------------------
# The box (946.68..1026.68, 320.85..412.85) holds the hint's tap (1022.22, 324.99): the hint points
# 35.5 right of and 41.9 below the middle, so at least 72 x 84. The knob (56 round) fills the middle;
# off it is white with a red mark pointing down-left, on it glows orange with the mark up-right.

def switch(on):
    def draw():
        cx, cy = 40, 46
        defs = ('<radialGradient id="knob" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></radialGradient>'
                % (("#fff6a8", "#ff8a1f") if on else (WHITE, "#c9d2da")))
        angle = -45 if on else 135
        body = ""
        if on:
            body += "".join(path("M %s %s L %s %s" % (
                fmt(cx + 33 * c), fmt(cy + 33 * s), fmt(cx + 40 * c), fmt(cy + 40 * s)), stroke="#ffb23f", width=5)
                for c, s in ((1, 0), (0.707, 0.707), (0, 1), (-0.707, 0.707), (-1, 0), (-0.707, -0.707), (0, -1),
                             (0.707, -0.707)))
        body += ellipse(cx, cy, 30, 30, "#5b3a26", width=3)
        body += ellipse(cx, cy - 2, 27, 27, "url(#knob)", width=STROKE)
        body += ('<g transform="rotate(%s %s %s)">' % (fmt(angle), fmt(cx), fmt(cy))
                 + rect(cx - 5, cy - 24, cx + 5, cy - 2, 5, "#e4553a" if not on else "#ffffff", width=3)
                 + "</g>")
        body += path("M 24 34 A 18 18 0 0 1 36 26", stroke=WHITE, width=4, extra='opacity="0.9"')
        return document(80, 92, body, defs=defs)
    return draw


# --- gauge: 40 x 136 at (626.79, 177.77) in the oven and (980.47, 245.62) on the layer ----------------
# panel1 is the empty thermometer; panel2 only the fill inside its tube, which the bar shows from the
# bottom up as the oven bakes (yellow at the bulb, red at the top). panel2's bottom rows are clear,
# so the first percent shows no sliver; at 0 % the bar draws nothing.

TUBE = "M 14 18 A 6 6 0 0 1 26 18 L 26 100 A 14 14 0 1 1 14 100 Z"


def panel(filled):
    def draw():
        if not filled:
            body = (path(TUBE, fill=WHITE, width=4)
                    + "".join(path("M 30 %s L 36 %s" % (fmt(y), fmt(y)), stroke=INK, width=2.5)
                              for y in range(22, 100, 13))
                    + path("M 17 22 L 17 96", stroke="#dbe9f2", width=3))
            return document(40, 136, body)
        defs = ('<linearGradient id="heat" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#ffd23f"/>'
                '<stop offset="0.5" stop-color="#ff8a2a"/><stop offset="1" stop-color="#e4363a"/></linearGradient>')
        body = ('<path d="M 16.5 18 A 3.5 3.5 0 0 1 23.5 18 L 23.5 102 A 11.5 11.5 0 1 1 16.5 102 Z" '
                'fill="url(#heat)"/>'
                + path("M 18.5 24 L 18.5 98", stroke="#fff2b0", width=2.5, extra='opacity="0.8"'))
        return document(40, 136, body, defs=defs)
    return draw


DRAWINGS = {
    "owan": oven,
    "close_door": closed_door,
    "open_door": open_door,
    "owan-off-button": switch(False),
    "owan-on-button": switch(True),
    "owan-panel1": panel(False),
    "owan-panel2": panel(True),
}

if __name__ == "__main__":
    write_outputs(DRAWINGS)
