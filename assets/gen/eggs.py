#!/usr/bin/env python3
"""Eggs: the two eggs in the glass bowl, the carried egg (whole and cracked) and the eight
frames of an egg breaking open over the blue bowl.

The breaking frames sit at (512, 318.01) on the step layer; the cracked egg arrives above the
bowl at (514.43, 430.4) turned by -50 degrees (counter-clockwise), so frame 1 shows exactly that
egg there, and the yolk falls to the bowl's surface near layer y 240.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (EGG_WHITE, INK, SHELL, SHELL_SHADE, STROKE, WHITE, YOLK, YOLK_DEEP,  # noqa: E402
                    document, egg_path, fmt, path, write_outputs)

EGG_W, EGG_H = 76, 96          # picture size of one egg
RX, RY = 33, 43                # the egg inside it
CRACK_Y = -3                   # crack line, from the egg's middle (y down)

BREAK_W, BREAK_H = 220, 330    # breaking frames
BREAK_AT = (512.0, 318.01)     # their place on the layer
EGG_AT = (514.43, 430.4)       # the cracked egg's place above the bowl
SURFACE_Y = 240.0              # layer y of the bowl's liquid surface


def to_break(lx, ly):
    """Layer point -> pixel of the breaking frames."""
    return BREAK_W / 2 + (lx - BREAK_AT[0]), BREAK_H / 2 - (ly - BREAK_AT[1])


def crack_points(width=RX + 4):
    xs = [-width + i * (2 * width) / 8 for i in range(9)]
    return [(x, CRACK_Y + (6 if i % 2 else -5)) for i, x in enumerate(xs)]


def shell_body(cx=0.0, cy=0.0):
    """Shell fill, shading and gloss of an egg centred on (cx, cy) (outline drawn separately)."""
    egg = egg_path(cx, cy, RX, RY)
    clip_id = "shell%d%d" % (int(cx * 10), int(cy * 10))
    return (
        '<clipPath id="%s"><path d="%s"/></clipPath>' % (clip_id, egg)
        + '<path d="%s" fill="%s"/>' % (egg, SHELL)
        + '<g clip-path="url(#%s)">' % clip_id
        + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
        % (fmt(cx + RX * 0.55), fmt(cy + RY * 0.5), fmt(RX * 0.9), fmt(RY * 0.8), SHELL_SHADE)
        + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
        % (fmt(cx - RX * 0.12), fmt(cy - RY * 0.05), fmt(RX * 0.9), fmt(RY * 0.92), SHELL)
        + "</g>"
        + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.85" '
          'transform="rotate(-20 %s %s)"/>'
        % (fmt(cx - RX * 0.38), fmt(cy - RY * 0.45), fmt(RX * 0.2), fmt(RY * 0.28), WHITE,
           fmt(cx - RX * 0.38), fmt(cy - RY * 0.45))
    )


def whole_egg(cracked=False):
    body = shell_body() + path(egg_path(0, 0, RX, RY), width=STROKE)
    if cracked:
        body += path("M " + " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y in crack_points(RX - 3)),
                     width=3.5)
    return body


# Egg 2 lies to the right of the point where the hint hand picks up an egg (830, 169.26), so its
# picture carries a transparent margin wide enough for its box to reach that point.
EGG2_W = 120


def egg_picture(tilt, cracked=False, width=EGG_W):
    def draw():
        body = '<g transform="translate(%s %s) rotate(%s)">%s</g>' % (
            fmt(width / 2), fmt(EGG_H / 2), fmt(tilt), whole_egg(cracked))
        return document(width, EGG_H, body)
    return draw


def half_shells(opening):
    """The two halves of the cracked egg, in the egg's own frame, parted by opening 0..1."""
    crack = crack_points()
    top_region = "M %s %s L " % (fmt(-RX - 10), fmt(-RY - 10)) + " L ".join(
        "%s %s" % (fmt(x), fmt(y)) for x, y in [(RX + 10, -RY - 10)] + crack[::-1]) + " Z"
    bottom_region = "M %s %s L " % (fmt(-RX - 10), fmt(RY + 10)) + " L ".join(
        "%s %s" % (fmt(x), fmt(y)) for x, y in [(RX + 10, RY + 10)] + crack[::-1]) + " Z"
    egg = egg_path(0, 0, RX, RY)
    jag = " L ".join("%s %s" % (fmt(x), fmt(y)) for x, y in crack_points(RX - 1))
    gap = 26 * opening
    turn = 38 * opening

    def piece(region, clip_id, dx, dy, angle, pivot):
        # inside of the shell first (seen through the open side), then the outer shell
        return (
            '<clipPath id="%s"><path d="%s"/></clipPath>' % (clip_id, region)
            + '<g transform="translate(%s %s) rotate(%s %s %s)">' % (
                fmt(dx), fmt(dy), fmt(angle), fmt(pivot[0]), fmt(pivot[1]))
            + '<g clip-path="url(#%s)">%s%s</g>' % (clip_id, shell_body(), path(egg, width=STROKE))
            + path("M " + jag, width=3.5)
            + "</g>"
        )

    top = piece(top_region, "topHalf", -gap * 0.35, -gap, -turn, (-RX, CRACK_Y))
    bottom = piece(bottom_region, "bottomHalf", gap * 0.35, gap * 0.55, turn * 0.6, (RX, CRACK_Y))
    return top + bottom


def falling_egg(frame):
    """Frame 1..8 of the egg breaking over the bowl."""
    ex, ey = to_break(*EGG_AT)
    sx, sy = to_break(EGG_AT[0] - 4, SURFACE_Y)   # where the yolk lands
    opening = {1: 0.0, 2: 0.35, 3: 0.8, 4: 1.0, 5: 1.0, 6: 1.0, 7: 1.0, 8: 1.0}[frame]
    parts = []

    # egg white and yolk: the stream leaves the gap and falls to the surface
    gap_x, gap_y = ex + 4, ey + 8
    yolk_y = {3: gap_y + 18, 4: gap_y + 70, 5: gap_y + 125, 6: sy - 12}.get(frame)
    white = 'fill="%s" stroke="%s" stroke-width="3" opacity="0.95"' % (EGG_WHITE, INK)
    if frame == 2:
        parts.append('<path d="M %s %s q 6 10 0 18 q -6 -8 0 -18 Z" %s/>'
                     % (fmt(gap_x - 3), fmt(gap_y + 2), white))
    if frame in (3, 4, 5):
        tail = gap_y + 4
        head = yolk_y + 20
        width = {3: 15, 4: 12, 5: 9}[frame]
        parts.append(
            '<path d="M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" %s/>' % (
                fmt(gap_x - width * 0.6), fmt(tail),
                fmt(gap_x - width * 1.2), fmt(tail + (head - tail) * 0.5),
                fmt(gap_x - width * 1.6), fmt(head), fmt(gap_x), fmt(head + 4),
                fmt(gap_x + width * 1.6), fmt(head), fmt(gap_x + width * 1.2),
                fmt(tail + (head - tail) * 0.5), fmt(gap_x + width * 0.6), fmt(tail), white))
    if frame in (3, 4, 5):
        parts.append('<circle cx="%s" cy="%s" r="17" fill="%s" stroke="%s" stroke-width="3.5"/>'
                     % (fmt(gap_x), fmt(yolk_y), YOLK, INK))
        parts.append('<ellipse cx="%s" cy="%s" rx="5" ry="4" fill="%s" opacity="0.9"/>'
                     % (fmt(gap_x - 5), fmt(yolk_y - 6), WHITE))
    if frame == 6:
        # the yolk meets the surface and squashes; a thin thread of white still hangs above it
        parts.append(path("M %s %s Q %s %s %s %s" % (fmt(gap_x), fmt(gap_y + 6), fmt(gap_x - 4),
                                                     fmt((gap_y + sy) / 2), fmt(sx), fmt(sy - 20)),
                          stroke=EGG_WHITE, width=6, extra='opacity="0.95"'))
        parts.append('<ellipse cx="%s" cy="%s" rx="34" ry="11" %s/>' % (fmt(sx), fmt(sy), white))
        parts.append('<ellipse cx="%s" cy="%s" rx="19" ry="12" fill="%s" stroke="%s" stroke-width="3.5"/>'
                     % (fmt(sx), fmt(sy - 6), YOLK, INK))
        for dx, dy, r in ((-36, -14, 4), (34, -18, 4.5), (-22, -26, 3), (20, -30, 3.5)):
            parts.append('<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(sx + dx), fmt(sy + dy), fmt(r), white))
    if frame in (7, 8):
        parts.append('<ellipse cx="%s" cy="%s" rx="40" ry="12" %s/>' % (fmt(sx), fmt(sy + 2), white))
        parts.append('<ellipse cx="%s" cy="%s" rx="20" ry="10" fill="%s" stroke="%s" stroke-width="3.5"/>'
                     % (fmt(sx), fmt(sy - 2), YOLK, INK))
        parts.append('<ellipse cx="%s" cy="%s" rx="7" ry="3.5" fill="%s" opacity="0.9"/>'
                     % (fmt(sx - 6), fmt(sy - 6), WHITE))
        ring = 52 if frame == 7 else 64
        parts.append(path("M %s %s A %s 14 0 0 0 %s %s" % (fmt(sx - ring), fmt(sy + 2), fmt(ring),
                                                          fmt(sx + ring), fmt(sy + 2)),
                          stroke=YOLK_DEEP, width=3, extra='opacity="0.6"'))
        drip = {7: gap_y + 40, 8: gap_y + 95}[frame]
        parts.append('<path d="M %s %s q 5 8 0 13 q -5 -5 0 -13 Z" %s/>' % (fmt(gap_x), fmt(drip), white))

    # the shell, turned like the carried egg
    shell = half_shells(opening) if frame > 1 else whole_egg(cracked=True)
    shell_group = '<g transform="translate(%s %s) rotate(-50)">%s</g>' % (fmt(ex), fmt(ey), shell)
    return document(BREAK_W, BREAK_H, "".join(parts) + shell_group)


DRAWINGS = {
    "main-egg1": egg_picture(-12),
    "main-egg2": egg_picture(10, width=EGG2_W),
    "select egg-1": egg_picture(0),
    "select egg-2": egg_picture(0, cracked=True),
}
for n in range(1, 9):
    DRAWINGS["brocken-egg-%d" % n] = (lambda n=n: falling_egg(n))

if __name__ == "__main__":
    write_outputs(DRAWINGS)
