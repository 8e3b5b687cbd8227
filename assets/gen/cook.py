#!/usr/bin/env python3
"""The cook, and the pictures that show the cook or a pie.

Kitchen cook: five pictures placed on the step layer and drawn in this order,
  eye whites (202.01, 549.13) -> body (263.46, 351.01) -> eyeballs (171.04, 548.64) and
  (230.87, 548.15) -> eyelid (202.98, 551.15).
The body has holes where the eyes are, so the eye whites drawn under it show through; the
pupils and the lid are drawn over it. Every eye-related shape below is placed from those layer
positions, so the pieces line up exactly.

Also: the title-screen cook holding a pie, the splash picture and the desktop icon.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (CHEEK, GOLD, INK, PASTRY, RED, SKIN, SKIN_SHADE, WHITE, document, fmt, path,  # noqa: E402
                    write_outputs)

HAIR = "#8a5530"
HAIR_DARK = "#6d3f22"
JACKET_SHADE = "#e6ecf2"
PUPIL = "#3b2314"

# layer positions of the kitchen cook's pieces
EYE1 = (171.04, 548.64)
EYE2 = (230.87, 548.15)
WHITES_AT = (202.01, 549.13)
BODY_AT = (263.46, 351.01)
LID_AT = (202.98, 551.15)

BODY_W, BODY_H = 300, 720
WHITES_W, WHITES_H = 140, 80
PUPIL_W, PUPIL_H = 26, 30
LID_W, LID_H = 150, 84

WHITE_RX, WHITE_RY = 24, 28     # eye white
HOLE_RX, HOLE_RY = 21, 25       # hole in the face
LID_RX, LID_RY = 25.5, 29.5     # closed lid covers hole and its ring


def local(at, size, point):
    """Layer point -> pixel in a picture of the given size centred on 'at'."""
    return size[0] / 2 + (point[0] - at[0]), size[1] / 2 - (point[1] - at[1])


def union(shapes, fill, outline=5, stroke=INK):
    """Shapes drawn as one: a thick outline pass under a fill pass, so inner edges vanish."""
    under = "".join(s.format(fill=stroke, stroke=stroke, sw=2 * outline) for s in shapes)
    over = "".join(s.format(fill=fill, stroke=fill, sw=0.01) for s in shapes)
    return under + over


def head(hx, hy, eyes, mood="smile", holes=False, s=1.0):
    """Hat, hair, face, cheeks, nose, mouth and brows around a face centred on (hx, hy).

    eyes: the two eye centres. With holes the eye openings are left to the caller (mask) and
    only their rims are drawn; otherwise whites and pupils are drawn in.
    """
    out = []
    # hair behind the head and ears
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="5"/>'
               % (fmt(hx), fmt(hy - 22 * s), fmt(84 * s), fmt(62 * s), HAIR, INK))
    for side in (-1, 1):
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="5"/>'
                   % (fmt(hx + side * 76 * s), fmt(hy + 8 * s), fmt(15 * s), SKIN, INK))
    # face
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="5"/>'
               % (fmt(hx), fmt(hy), fmt(76 * s), fmt(72 * s), SKIN, INK))
    # fringe curls under the hat
    for i, dx in enumerate((-52, -26, 0, 26, 52)):
        out.append(path("M %s %s q %s %s %s %s" % (fmt(hx + (dx - 14) * s), fmt(hy - 58 * s),
                                                  fmt(14 * s), fmt(22 * s), fmt(28 * s), 0),
                        fill=HAIR, width=4))
    # chef's hat: a band and three puffs, outlined as one shape
    band_top = hy - 92 * s
    puffs = [
        '<circle cx="%s" cy="%s" r="%s" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'
        % (fmt(hx + dx * s), fmt(hy + dy * s), fmt(r * s))
        for dx, dy, r in ((-44, -112, 32), (0, -128, 38), (44, -112, 32))
    ]
    puffs.append('<rect x="%s" y="%s" width="%s" height="%s" fill="{fill}" stroke="{stroke}" '
                 'stroke-width="{sw}"/>' % (fmt(hx - 66 * s), fmt(hy - 118 * s), fmt(132 * s), fmt(30 * s)))
    out.append(union(puffs, WHITE))
    out.append(path("M %s %s q %s %s %s %s" % (fmt(hx - 20 * s), fmt(hy - 140 * s), fmt(10 * s),
                                              fmt(-12 * s), fmt(24 * s), fmt(-8 * s)),
                    stroke=JACKET_SHADE, width=5))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="5"/>'
               % (fmt(hx - 68 * s), fmt(band_top), fmt(136 * s), fmt(30 * s), fmt(10 * s), WHITE, INK))
    out.append(path("M %s %s L %s %s" % (fmt(hx - 60 * s), fmt(band_top + 22 * s), fmt(hx + 60 * s),
                                         fmt(band_top + 22 * s)), stroke=JACKET_SHADE, width=4))
    # cheeks, nose
    for side in (-1, 1):
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.85"/>'
                   % (fmt(hx + side * 50 * s), fmt(hy + 30 * s), fmt(15 * s), fmt(10 * s), CHEEK))
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="3.5"/>'
               % (fmt(hx + 1 * s), fmt(hy + 16 * s), fmt(10 * s), fmt(8 * s), SKIN_SHADE, INK))
    # mouth
    if mood == "happy":
        out.append(path("M %s %s Q %s %s %s %s Z" % (fmt(hx - 28 * s), fmt(hy + 34 * s), fmt(hx),
                                                     fmt(hy + 86 * s), fmt(hx + 28 * s), fmt(hy + 34 * s)),
                        fill="#9b2f1e", width=4.5))
        out.append('<clipPath id="mouth"><path d="M %s %s Q %s %s %s %s Z"/></clipPath>'
                   % (fmt(hx - 28 * s), fmt(hy + 34 * s), fmt(hx), fmt(hy + 86 * s), fmt(hx + 28 * s),
                      fmt(hy + 34 * s)))
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#f27a6c" clip-path="url(#mouth)"/>'
                   % (fmt(hx + 2 * s), fmt(hy + 62 * s), fmt(16 * s), fmt(9 * s)))
        out.append(path("M %s %s L %s %s" % (fmt(hx - 24 * s), fmt(hy + 37 * s), fmt(hx + 24 * s),
                                             fmt(hy + 37 * s)), stroke=WHITE, width=5))
    else:
        out.append(path("M %s %s Q %s %s %s %s" % (fmt(hx - 24 * s), fmt(hy + 38 * s), fmt(hx),
                                                   fmt(hy + 62 * s), fmt(hx + 24 * s), fmt(hy + 38 * s)),
                        width=5))
    # eyebrows
    for ex, ey in eyes:
        out.append(path("M %s %s Q %s %s %s %s" % (fmt(ex - 15 * s), fmt(ey - 35 * s), fmt(ex),
                                                   fmt(ey - 46 * s), fmt(ex + 15 * s), fmt(ey - 36 * s)),
                        stroke=HAIR_DARK, width=5))
    # eyes
    for ex, ey in eyes:
        if holes:
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="4"/>'
                       % (fmt(ex), fmt(ey), fmt(HOLE_RX + 1.5), fmt(HOLE_RY + 1.5), INK))
        else:
            out.append(eye_white(ex, ey, s) + pupil(ex, ey, s)
                       + '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="4"/>'
                       % (fmt(ex), fmt(ey), fmt((HOLE_RX + 1.5) * s), fmt((HOLE_RY + 1.5) * s), INK))
    return "".join(out)


def eye_white(ex, ey, s=1.0):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff"/>'
            '<path d="M %s %s A %s %s 0 0 1 %s %s" fill="none" stroke="#dfe9f2" stroke-width="%s"/>'
            % (fmt(ex), fmt(ey), fmt(WHITE_RX * s), fmt(WHITE_RY * s),
               fmt(ex - 17 * s), fmt(ey - 12 * s), fmt(20 * s), fmt(20 * s), fmt(ex + 17 * s),
               fmt(ey - 12 * s), fmt(5 * s)))


def pupil(px, py, s=1.0):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.8"/>'
            % (fmt(px), fmt(py + 2 * s), fmt(11 * s), fmt(13 * s), PUPIL,
               fmt(px - 4 * s), fmt(py - 3 * s), fmt(4.2 * s),
               fmt(px + 4.5 * s), fmt(py + 7 * s), fmt(2 * s)))


def pie(cx, cy, w, steam=True):
    """An apple pie with a lattice top in a red dish, seen from slightly above; w = dish width."""
    rx, ry = w / 2.0, w * 0.22
    out = []
    # dish
    out.append(path("M %s %s L %s %s Q %s %s %s %s Q %s %s %s %s L %s %s Z" % (
        fmt(cx - rx), fmt(cy), fmt(cx - rx * 0.86), fmt(cy + ry * 1.25),
        fmt(cx - rx * 0.8), fmt(cy + ry * 1.75), fmt(cx), fmt(cy + ry * 1.75),
        fmt(cx + rx * 0.8), fmt(cy + ry * 1.75), fmt(cx + rx * 0.86), fmt(cy + ry * 1.25),
        fmt(cx + rx), fmt(cy)), fill=RED, width=5))
    for i in range(5):
        x = cx - rx * 0.6 + i * rx * 0.3
        out.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.9"/>'
                   % (fmt(x), fmt(cy + ry * 1.3), fmt(w * 0.022)))
    # crust rim, scalloped
    scallops = 16
    rim = []
    for i in range(scallops):
        a = 2 * math.pi * i / scallops
        rim.append('<circle cx="%s" cy="%s" r="%s" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'
                   % (fmt(cx + rx * 0.93 * math.cos(a)), fmt(cy + ry * 0.93 * math.sin(a)), fmt(w * 0.06)))
    rim.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'
               % (fmt(cx), fmt(cy), fmt(rx * 0.95), fmt(ry * 0.95)))
    out.append(union(rim, PASTRY))
    # filling and lattice
    clip = "pie%d" % int(cx * 10 + cy)
    out.append('<clipPath id="%s"><ellipse cx="%s" cy="%s" rx="%s" ry="%s"/></clipPath>'
               % (clip, fmt(cx), fmt(cy), fmt(rx * 0.8), fmt(ry * 0.78)))
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#f7c74d" stroke="%s" stroke-width="4"/>'
               % (fmt(cx), fmt(cy), fmt(rx * 0.8), fmt(ry * 0.78), INK))
    lattice = []
    for i in range(-1, 2):
        y = cy + i * ry * 0.5
        lattice.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="3.5"/>'
                       % (fmt(cx - rx), fmt(y - w * 0.028), fmt(2 * rx), fmt(w * 0.056), fmt(w * 0.025),
                          PASTRY, INK))
    for i in range(-2, 3):
        x = cx + i * rx * 0.3
        lattice.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" '
                       'stroke-width="3.5"/>'
                       % (fmt(x - w * 0.035), fmt(cy - ry), fmt(w * 0.07), fmt(2 * ry), fmt(w * 0.03),
                          PASTRY, INK))
    out.append('<g clip-path="url(#%s)">%s</g>' % (clip, "".join(lattice)))
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="4"/>'
               % (fmt(cx), fmt(cy), fmt(rx * 0.8), fmt(ry * 0.78), INK))
    # a glint and sugar on top
    out.append(path("M %s %s q %s %s %s %s" % (fmt(cx - rx * 0.55), fmt(cy - ry * 0.55), fmt(rx * 0.2),
                                              fmt(-ry * 0.35), fmt(rx * 0.45), fmt(-ry * 0.35)),
                    stroke="#fff2c6", width=max(3, w * 0.02)))
    if steam:
        for dx in (-0.3, 0.05, 0.4):
            x = cx + dx * rx
            out.append(path("M %s %s c %s %s %s %s %s %s s %s %s %s %s" % (
                fmt(x), fmt(cy - ry * 1.2), fmt(-w * 0.06), fmt(-w * 0.06), fmt(w * 0.06), fmt(-w * 0.1),
                fmt(0), fmt(-w * 0.16), fmt(w * 0.06), fmt(-w * 0.1), fmt(0), fmt(-w * 0.16)),
                stroke="#ffffff", width=max(4, w * 0.03), extra='opacity="0.85"'))
    return "".join(out)


# --- kitchen cook ---------------------------------------------------------------------------------

def body_eyes():
    return [local(BODY_AT, (BODY_W, BODY_H), EYE1), local(BODY_AT, (BODY_W, BODY_H), EYE2)]


def kitchen_body(mood):
    def draw():
        eyes = body_eyes()
        hx = (eyes[0][0] + eyes[1][0]) / 2
        hy = (eyes[0][1] + eyes[1][1]) / 2 + 14
        out = []
        # jacket, with the left arm resting at the side
        jacket = "M 20 300 Q 22 256 %s 252 Q 154 256 158 300 L 170 676 L 8 676 Z" % fmt(hx)
        out.append(path(jacket, fill=WHITE, width=5))
        out.append(path("M 30 300 Q 22 360 28 440", stroke=JACKET_SHADE, width=6))
        out.append(path("M 32 318 Q 30 380 40 470", width=3.5))
        out.append(path("M %s 268 Q %s 380 %s 676" % (fmt(hx + 12), fmt(hx + 8), fmt(hx + 14)),
                        stroke=JACKET_SHADE, width=5))
        for row in range(5):
            y = 318 + row * 38
            for x in (hx - 24, hx + 26):
                out.append('<circle cx="%s" cy="%s" r="6" fill="%s" stroke="%s" stroke-width="3"/>'
                           % (fmt(x), fmt(y), GOLD, INK))
        # neck and neckerchief
        out.append('<rect x="%s" y="212" width="34" height="46" fill="%s" stroke="%s" stroke-width="5"/>'
                   % (fmt(hx - 17), SKIN_SHADE, INK))
        out.append(path("M %s 250 L %s 250 L %s 292 Z" % (fmt(hx - 32), fmt(hx + 32), fmt(hx)), fill=RED, width=5))
        out.append('<circle cx="%s" cy="254" r="11" fill="%s" stroke="%s" stroke-width="4"/>' % (fmt(hx), RED, INK))
        # right arm, bent, giving a thumbs-up beside the face
        arm = "M 150 292 Q 214 330 214 352 Q 222 318 236 286"
        out.append(path(arm, width=48))
        out.append(path(arm, stroke=WHITE, width=38))
        out.append(path("M 160 306 Q 200 330 204 344", stroke=JACKET_SHADE, width=6))
        out.append('<rect x="212" y="272" width="48" height="22" rx="9" fill="%s" stroke="%s" stroke-width="4.5" '
                   'transform="rotate(-20 236 283)"/>' % (WHITE, INK))
        out.append('<rect x="220" y="196" width="22" height="50" rx="11" fill="%s" stroke="%s" stroke-width="5" '
                   'transform="rotate(8 231 240)"/>' % (SKIN, INK))
        out.append('<rect x="212" y="230" width="50" height="46" rx="20" fill="%s" stroke="%s" stroke-width="5"/>'
                   % (SKIN, INK))
        for y in (243, 255):
            out.append(path("M 246 %d L 261 %d" % (y, y), width=3.5))
        # head, with its eye openings cut out of the whole picture
        mask = ('<mask id="eyes" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                '<rect width="%d" height="%d" fill="#ffffff"/>' % (BODY_W, BODY_H, BODY_W, BODY_H)
                + "".join('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#000000"/>'
                          % (fmt(x), fmt(y), fmt(HOLE_RX), fmt(HOLE_RY)) for x, y in eyes)
                + "</mask>")
        face = head(hx, hy, eyes, mood, holes=True)
        body = '<g mask="url(#eyes)">%s%s</g>' % ("".join(out), face)
        return document(BODY_W, BODY_H, body, defs=mask)
    return draw


def eye_whites():
    eyes = [local(WHITES_AT, (WHITES_W, WHITES_H), e) for e in (EYE1, EYE2)]
    return document(WHITES_W, WHITES_H, "".join(eye_white(x, y) for x, y in eyes))


def eyeball():
    return document(PUPIL_W, PUPIL_H, pupil(PUPIL_W / 2, PUPIL_H / 2 - 1))


def eyelid(closed):
    def draw():
        eyes = [local(LID_AT, (LID_W, LID_H), e) for e in (EYE1, EYE2)]
        out = []
        for i, (ex, ey) in enumerate(eyes):
            outward = -1 if i == 0 else 1
            if closed:
                out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="4"/>'
                           % (fmt(ex), fmt(ey), fmt(LID_RX), fmt(LID_RY), SKIN, INK))
                out.append(path("M %s %s Q %s %s %s %s" % (fmt(ex - 16), fmt(ey + 2), fmt(ex), fmt(ey + 15),
                                                           fmt(ex + 16), fmt(ey + 2)), width=4.5))
                # lashes at the outer end of the closed line
                ox = ex + outward * 16
                out.append(path("M %s %s l %s %s" % (fmt(ox), fmt(ey + 2), fmt(outward * 7), fmt(-4)), width=3.5))
                out.append(path("M %s %s l %s %s" % (fmt(ox - outward * 4), fmt(ey + 7), fmt(outward * 7), fmt(2)),
                                width=3.5))
            else:
                # open: only two lashes at the outer top of the eye's rim
                for angle in (35, 58):
                    a = math.radians(angle)
                    x0 = ex + outward * (HOLE_RX + 1.5) * math.cos(a)
                    y0 = ey - (HOLE_RY + 1.5) * math.sin(a)
                    x1 = ex + outward * (HOLE_RX + 9) * math.cos(a)
                    y1 = ey - (HOLE_RY + 9) * math.sin(a)
                    out.append(path("M %s %s L %s %s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), width=3.5))
        return document(LID_W, LID_H, "".join(out))
    return draw


# --- title-screen cook with a pie -------------------------------------------------------------------

def title_cook():
    return document(340, 520, title_cook_body())


def title_cook_body():
    hx, hy = 160, 184
    s = 0.9
    eyes = [(hx - 30 * s, hy - 14 * s), (hx + 30 * s, hy - 14 * s)]
    out = []
    out.append('<ellipse cx="170" cy="506" rx="120" ry="10" fill="%s" opacity="0.25"/>' % INK)
    # legs and shoes
    for x in (120, 196):
        out.append('<rect x="%d" y="420" width="40" height="74" rx="10" fill="#5b6b8c" stroke="%s" stroke-width="5"/>'
                   % (x, INK))
        out.append('<ellipse cx="%d" cy="496" rx="30" ry="13" fill="#6b3b20" stroke="%s" stroke-width="5"/>'
                   % (x + 20 + (-6 if x < 150 else 6), INK))
    # jacket
    out.append(path("M 78 300 Q 80 254 160 250 Q 240 254 244 300 L 262 440 Q 160 456 60 440 Z", fill=WHITE, width=5))
    out.append(path("M 160 262 Q 156 350 162 446", stroke=JACKET_SHADE, width=5))
    for row in range(3):
        for x in (136, 186):
            out.append('<circle cx="%d" cy="%d" r="6" fill="%s" stroke="%s" stroke-width="3"/>' % (x, 292 + row * 34, GOLD, INK))
    out.append('<rect x="145" y="236" width="30" height="28" fill="%s" stroke="%s" stroke-width="5"/>' % (SKIN_SHADE, INK))
    out.append(path("M 130 252 L 190 252 L 160 288 Z", fill=RED, width=5))
    out.append('<circle cx="160" cy="256" r="10" fill="%s" stroke="%s" stroke-width="4"/>' % (RED, INK))
    # arms reaching round to hold the pie
    for arm in ("M 88 292 Q 54 340 86 372", "M 234 292 Q 272 340 240 372"):
        out.append(path(arm, width=44))
        out.append(path(arm, stroke=WHITE, width=34))
    out.append(head(hx, hy, eyes, "happy", holes=False, s=s))
    out.append(pie(162, 362, 200, steam=False))
    for x in (74, 250):
        out.append('<ellipse cx="%d" cy="382" rx="20" ry="17" fill="%s" stroke="%s" stroke-width="5"/>' % (x, SKIN, INK))
    return "".join(out)


def splash():
    """Shown at scale 1.165 x 1.3 with the 16:9 stretch, so it is drawn in 1052 x 592 units."""
    vw, vh = 1052, 592
    out = []
    out.append('<radialGradient id="sun" cx="0.5" cy="0.55" r="0.75">'
               '<stop offset="0" stop-color="#fff4c9"/><stop offset="0.6" stop-color="#ffd27a"/>'
               '<stop offset="1" stop-color="#f6a35a"/></radialGradient>')
    out.append('<rect width="%d" height="%d" fill="url(#sun)"/>' % (vw, vh))
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = math.radians(i * 20 + 10)
        cx, cy, r = vw / 2, vh * 0.55, 900
        out.append('<polygon points="%s" fill="#ffffff" opacity="0.16"/>' % (
            " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in (
                (cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                (cx + r * math.cos(a1), cy + r * math.sin(a1))))))
    # a checked tablecloth along the bottom
    out.append('<rect x="0" y="470" width="%d" height="122" fill="#ffffff"/>' % vw)
    for i in range(0, vw, 44):
        out.append('<rect x="%d" y="470" width="22" height="122" fill="%s" opacity="0.55"/>' % (i, RED))
    for j in range(470, vh, 44):
        out.append('<rect x="0" y="%d" width="%d" height="22" fill="%s" opacity="0.45"/>' % (j, vw, RED))
    out.append(path("M 0 470 L %d 470" % vw, width=6))
    # the cook on the left, a big pie on the right, the name above
    out.append('<g transform="translate(120 70) scale(0.98)">%s</g>' % title_cook_body())
    out.append(pie(720, 440, 330, steam=True))
    out.append(title_text(700, 40, 1.05))
    return document(880, 592, "".join(out), view_box=(0, 0, vw, vh))


def title_text(cx, top, s):
    """'Little Pie Baker' in two lines of chunky outlined letters."""
    style = ('font-family="DejaVu Sans" font-weight="bold" text-anchor="middle" '
             'stroke-linejoin="round" paint-order="stroke"')
    lines = (("Little Pie", 88 * s, top + 80 * s), ("Baker", 104 * s, top + 190 * s))
    out = []
    for text, size, base in lines:
        out.append('<text x="%s" y="%s" font-size="%s" %s fill="%s" stroke="%s" stroke-width="%s">%s</text>'
                   % (fmt(cx), fmt(base + 6 * s), fmt(size), style, INK, INK, fmt(18 * s), text))
        out.append('<text x="%s" y="%s" font-size="%s" %s fill="#ff8a3d" stroke="%s" stroke-width="%s">%s</text>'
                   % (fmt(cx), fmt(base), fmt(size), style, INK, fmt(12 * s), text))
        out.append('<text x="%s" y="%s" font-size="%s" %s fill="%s">%s</text>'
                   % (fmt(cx), fmt(base - 4 * s), fmt(size), style, "#ffc94a", text))
    return "".join(out)


def title_picture():
    """The game's name for the title screen, 500 x 220."""
    return document(500, 220, title_text(250, 6, 0.8))


def icon():
    out = ['<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe29a"/>'
           '<stop offset="1" stop-color="#ffab5e"/></linearGradient>',
           '<rect x="8" y="8" width="240" height="240" rx="52" fill="url(#bg)" stroke="%s" stroke-width="8"/>' % INK,
           pie(128, 140, 196, steam=True)]
    return document(256, 256, "".join(out))


DRAWINGS = {
    "main-character": kitchen_body("smile"),
    "main-character1": kitchen_body("happy"),
    "eye-white-part": eye_whites,
    "eyeball1": eyeball,
    "eyeball2": eyeball,
    "eyeclose": eyelid(True),
    "eyeclose1": eyelid(False),
    "character": title_cook,
    "SplashScreen": splash,
    "littlepie-icon": icon,
    "title": title_picture,
}

if __name__ == "__main__":
    write_outputs(DRAWINGS)
