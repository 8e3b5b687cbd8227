#!/usr/bin/env python3
"""Whisking frames: the egg mixture in the blue bowl (9 frames, from two yolks to a smooth
golden batter, and the bowl with the first egg's one yolk) and the left-right arrow that shows the whisking gesture (9 frames, one loop). The arrow's
picture is centred at (512.49, 267.59); the arrow itself is drawn in its top part, at layer
y 330..360, above the bowl and across the whisk's handle.

The mixture picture sits at (513.46, 214.25) under the bowl's rim; its liquid surface is an
ellipse centred on the bowl's axis at layer y 238, wide enough to meet the inner wall; the
lower part of the picture is hidden by the bowl's front wall.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import GOLD, INK, WHITE, document, fmt, path, write_outputs  # noqa: E402

MIX_W, MIX_H = 240, 100
MIX_AT = (513.46, 214.25)
SURFACE = (512.97, 238.0)     # layer centre of the liquid surface
SURFACE_RX, SURFACE_RY = 116, 22

ARROW_W, ARROW_H = 320, 240


def mix_colour(p):
    """Egg white (p 0) to well-beaten yellow batter (p 1)."""
    a = (0xff, 0xf3, 0xd6)
    b = (0xff, 0xcf, 0x3c)
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * p)) for x, y in zip(a, b))


def mixture(frame, yolk_count=2):
    p = (frame - 1) / 8.0
    cx = MIX_W / 2 + (SURFACE[0] - MIX_AT[0])
    cy = MIX_H / 2 - (SURFACE[1] - MIX_AT[1])
    rx, ry = SURFACE_RX, SURFACE_RY
    parts = ['<clipPath id="liquid"><ellipse cx="%s" cy="%s" rx="%s" ry="%s"/></clipPath>'
             % (fmt(cx), fmt(cy), fmt(rx), fmt(ry))]
    inner = []
    inner.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
                 % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), mix_colour(p)))
    # a lighter sheen on the far side of the surface
    inner.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.45"/>'
                 % (fmt(cx - 10), fmt(cy - 9), fmt(rx * 0.8), fmt(ry * 0.45), WHITE))
    # the two yolks: round at first, then dragged round the bowl into streaks
    yolks = ((cx - 30, cy + 1), (cx + 32, cy + 4))[:yolk_count]
    swirl_turn = frame * 40.0
    if p < 0.6:
        for i, (yx, yy) in enumerate(yolks):
            smear = p / 0.6
            angle = swirl_turn + i * 180
            sx = yx + 10 * smear * math.cos(math.radians(angle))
            inner.append(
                '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffb41a" stroke="#e58f00" '
                'stroke-width="2" opacity="%s" transform="rotate(%s %s %s)"/>'
                % (fmt(sx), fmt(yy), fmt(17 + 26 * smear), fmt(9 - 4 * smear), fmt(1 - 0.7 * smear),
                   fmt(-8 + 16 * i * smear), fmt(sx), fmt(yy)))
            if smear < 0.5:
                inner.append('<ellipse cx="%s" cy="%s" rx="5" ry="2.5" fill="%s" opacity="0.9"/>'
                             % (fmt(sx - 6), fmt(yy - 3), WHITE))
    # the swirl the whisk leaves, turning a little every frame
    if p > 0.05:
        strength = min(1.0, p * 2.2) * (1.0 - 0.55 * max(0.0, p - 0.7) / 0.3)
        spiral = []
        for i in range(60):
            t = i / 59.0
            a = math.radians(swirl_turn + t * 540)
            r = 0.15 + 0.8 * t
            spiral.append((cx + rx * 0.85 * r * math.cos(a), cy + ry * 0.85 * r * math.sin(a)))
        d = "M " + " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y in spiral)
        inner.append(path(d, stroke="#f0a21a", width=4, extra='opacity="%s"' % fmt(0.8 * strength)))
        inner.append(path(d, stroke=WHITE, width=1.6,
                          extra='opacity="%s" transform="translate(0 -2)"' % fmt(0.7 * strength)))
    # froth: more bubbles the longer it is beaten
    bubbles = int(round(p * 16))
    for i in range(bubbles):
        a = math.radians(i * 137.5 + 20)
        r = 0.55 + 0.4 * ((i * 7) % 10) / 10.0
        bx = cx + rx * r * math.cos(a)
        by = cy + ry * r * math.sin(a)
        size = 2.5 + (i % 3)
        inner.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#f2c453" stroke-width="1.2" '
                     'opacity="0.95"/>' % (fmt(bx), fmt(by), fmt(size), WHITE))
    parts.append('<g clip-path="url(#liquid)">%s</g>' % "".join(inner))
    # a soft edge where the liquid meets the bowl
    parts.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="#d9a336" '
                 'stroke-width="2.5" opacity="0.7"/>' % (fmt(cx), fmt(cy), fmt(rx - 1), fmt(ry - 1)))
    return document(MIX_W, MIX_H, "".join(parts))


def bezier(t, p0, p1, p2):
    u = 1 - t
    return (u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
            u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1])


def arrow(frame):
    """A swing-shaped two-headed arrow above the bowl (the lower part of the picture stays
    empty); a bright bead runs along it left and right like the whisk should."""
    p0, p1, p2 = (38, 34), (160, 104), (282, 34)
    phase = 2 * math.pi * (frame - 1) / 9.0
    t = 0.5 - 0.5 * math.cos(phase)
    moving_right = frame <= 5
    d = "M %s %s Q %s %s %s %s" % tuple(fmt(v) for v in (*p0, *p1, *p2))

    def head(tip, towards, lit):
        # a triangle at tip, pointing away from 'towards'
        dx, dy = tip[0] - towards[0], tip[1] - towards[1]
        n = math.hypot(dx, dy)
        ux, uy = dx / n, dy / n
        px, py = -uy, ux
        a = (tip[0] + ux * 28, tip[1] + uy * 28)
        b = (tip[0] + px * 25, tip[1] + py * 25)
        c = (tip[0] - px * 25, tip[1] - py * 25)
        fill = GOLD if lit else WHITE
        return ('<polygon points="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
                % (" ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in (a, b, c)), fill, INK))

    parts = [
        path(d, stroke=INK, width=28),
        path(d, stroke=WHITE, width=17),
        head(p0, bezier(0.08, p0, p1, p2), not moving_right),
        head(p2, bezier(0.92, p0, p1, p2), moving_right),
    ]
    # a short trail behind the bead
    for k in range(1, 4):
        back = t - (0.06 * k if moving_right else -0.06 * k)
        if 0 <= back <= 1:
            bx, by = bezier(back, p0, p1, p2)
            parts.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>'
                         % (fmt(bx), fmt(by), fmt(11 - 2 * k), GOLD, fmt(0.8 - 0.2 * k)))
    bx, by = bezier(t, p0, p1, p2)
    parts.append('<circle cx="%s" cy="%s" r="14" fill="%s" stroke="%s" stroke-width="4.5"/>'
                 % (fmt(bx), fmt(by), GOLD, INK))
    parts.append('<circle cx="%s" cy="%s" r="4.5" fill="%s"/>' % (fmt(bx - 4), fmt(by - 4), WHITE))
    return document(ARROW_W, ARROW_H, "".join(parts))


DRAWINGS = {"egg-mixer-one-yolk": lambda: mixture(1, yolk_count=1)}
for n in range(1, 10):
    DRAWINGS["egg-mixer-%d" % n] = (lambda n=n: mixture(n))
    DRAWINGS["errow-%d" % n] = (lambda n=n: arrow(n))

if __name__ == "__main__":
    write_outputs(DRAWINGS)
