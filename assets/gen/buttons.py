#!/usr/bin/env python3
"""Round buttons: the settings panel's seven (80 x 80; they fan out 88 units apart at scale 0.9,
so they never touch), the title screen's more-apps button (66 x 66, it sits near the top edge)
and the big play button (200 x 200)."""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import INK, RED, WHITE, document, fmt, path, write_outputs  # noqa: E402

OFF = ("#c9bba9", "#a8998a")


def shade(hex_colour, f):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(c * f))) for c in (r, g, b))


def button(size, colour, icon, off=False):
    c = size / 2.0
    r = size / 2.0 - 4.5
    cy = c
    # The back disc sits 3 % lower than the face: with its stroke it must still end inside the
    # picture (and the face's top too), or the button shows a flat bottom. Where it would not,
    # the discs shrink to fit with a pixel to spare and move up to stay centred.
    stroke = size * 0.055
    span = 2 * r + size * 0.02 + stroke
    if span > size + 0.5:
        r = (size - 2 - size * 0.02 - stroke) / 2.0
        face_top = r - size * 0.02 + size * 0.01 + stroke / 2
        back_bottom = size * 0.03 + r + stroke / 2
        cy = c + (face_top - back_bottom) / 2.0
    top, bottom = (OFF if off else (shade(colour, 1.12), shade(colour, 0.85)))
    defs = ('<linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (top, bottom))
    body = [
        '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
        % (fmt(c), fmt(cy + size * 0.03), fmt(r), shade(bottom, 0.75), INK, fmt(stroke)),
        '<circle cx="%s" cy="%s" r="%s" fill="url(#face)" stroke="%s" stroke-width="%s"/>'
        % (fmt(c), fmt(cy - size * 0.01), fmt(r - size * 0.02), INK, fmt(stroke)),
        path("M %s %s A %s %s 0 0 1 %s %s" % (fmt(c - r * 0.62), fmt(cy - r * 0.42), fmt(r * 0.72),
                                               fmt(r * 0.72), fmt(c + r * 0.1), fmt(cy - r * 0.74)),
             stroke=WHITE, width=size * 0.06, extra='opacity="0.55"'),
        '<g transform="translate(%s %s) scale(%s)">%s</g>' % (fmt(c), fmt(cy), fmt(size / 80.0), icon),
    ]
    if off:
        body.append('<g transform="translate(%s %s) scale(%s)">%s%s</g>' % (
            fmt(c), fmt(cy), fmt(size / 80.0),
            path("M -22 -22 L 22 22", stroke=INK, width=11), path("M -22 -22 L 22 22", stroke=RED, width=6)))
    return document(size, size, "".join(body), defs=defs)


def icon_gear():
    teeth = "".join('<rect x="-5" y="-23" width="10" height="12" rx="2" fill="{fill}" stroke="{stroke}" '
                    'stroke-width="{sw}" transform="rotate(%d)"/>' % (i * 45) for i in range(8))
    ring = '<circle r="15" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'
    under = (teeth + ring).format(fill=INK, stroke=INK, sw=7)
    over = (teeth + ring).format(fill=WHITE, stroke=WHITE, sw=0.01)
    return under + over + '<circle r="6" fill="#ff9f43" stroke="%s" stroke-width="3.5"/>' % INK


def icon_home():
    return (path("M -21 -2 L 0 -21 L 21 -2", width=9) + path("M -21 -2 L 0 -21 L 21 -2", stroke=WHITE, width=3.5)
            + '<path d="M -14 -4 L 0 -16 L 14 -4 L 14 18 L -14 18 Z" fill="%s" stroke="%s" stroke-width="3.5" '
              'stroke-linejoin="round"/>' % (WHITE, INK)
            + '<rect x="-5" y="4" width="10" height="14" rx="2" fill="#66bb45" stroke="%s" stroke-width="3"/>' % INK)


def icon_speaker(waves=True):
    out = ('<path d="M -20 -7 L -10 -7 L 2 -18 L 2 18 L -10 7 L -20 7 Z" fill="%s" stroke="%s" '
           'stroke-width="3.5" stroke-linejoin="round"/>' % (WHITE, INK))
    if waves:
        for r in (10, 18):
            d = "M %s %s A %s %s 0 0 1 %s %s" % (fmt(4 + r * math.cos(math.radians(-45))),
                                                 fmt(r * math.sin(math.radians(-45))), r, r,
                                                 fmt(4 + r * math.cos(math.radians(45))),
                                                 fmt(r * math.sin(math.radians(45))))
            out += path(d, width=8.5) + path(d, stroke=WHITE, width=3.5)
    return out


def icon_note():
    return ('<path d="M -8 10 L -8 -16 L 16 -21 L 16 5" fill="none" stroke="%s" stroke-width="9" '
            'stroke-linejoin="round"/>' % INK
            + '<path d="M -8 10 L -8 -16 L 16 -21 L 16 5" fill="none" stroke="%s" stroke-width="3.5" '
              'stroke-linejoin="round"/>' % WHITE
            + '<ellipse cx="-14" cy="12" rx="8" ry="6.5" fill="%s" stroke="%s" stroke-width="3.5"/>' % (WHITE, INK)
            + '<ellipse cx="10" cy="7" rx="8" ry="6.5" fill="%s" stroke="%s" stroke-width="3.5"/>' % (WHITE, INK))


def icon_camera():
    return ('<rect x="-21" y="-12" width="42" height="30" rx="7" fill="%s" stroke="%s" stroke-width="3.5"/>'
            % (WHITE, INK)
            + '<path d="M -9 -12 L -5 -19 L 7 -19 L 11 -12 Z" fill="%s" stroke="%s" stroke-width="3.5" '
              'stroke-linejoin="round"/>' % (WHITE, INK)
            + '<circle cx="0" cy="3" r="10" fill="#ff7aa2" stroke="%s" stroke-width="3.5"/>' % INK
            + '<circle cx="-3" cy="0" r="3" fill="%s"/>' % WHITE
            + '<circle cx="14" cy="-6" r="2.5" fill="%s"/>' % INK)


def icon_grid():
    out = ""
    for i, colour in enumerate(("#ffd23f", "#66bb45", "#4aa3df", "#ff8a3d")):
        x = -17 + (i % 2) * 19
        y = -17 + (i // 2) * 19
        out += '<rect x="%d" y="%d" width="15" height="15" rx="4" fill="%s" stroke="%s" stroke-width="3.5"/>' % (
            x, y, colour, INK)
    return out


def icon_play():
    return ('<path d="M -12 -20 L 22 0 L -12 20 Z" fill="%s" stroke="%s" stroke-width="4.5" '
            'stroke-linejoin="round"/>' % (WHITE, INK))


DRAWINGS = {
    "Setting": lambda: button(80, "#ff9f43", icon_gear()),
    "Level": lambda: button(80, "#66bb45", icon_home()),
    "Volume_on": lambda: button(80, "#4aa3df", icon_speaker()),
    "Volume_off": lambda: button(80, "#4aa3df", icon_speaker(waves=False), off=True),
    "Music_on": lambda: button(80, "#b77ee0", icon_note()),
    "Music_off": lambda: button(80, "#b77ee0", icon_note(), off=True),
    "Share": lambda: button(80, "#ff7aa2", icon_camera()),
    "More_apps": lambda: button(66, "#ff7aa2", '<g transform="scale(0.95)">%s</g>' % icon_grid()),
    "play": lambda: button(200, "#ff7a3d", icon_play()),
}

if __name__ == "__main__":
    write_outputs(DRAWINGS)
