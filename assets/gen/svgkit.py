"""Small helpers shared by the drawing scripts: the palette, SVG documents, writing outputs."""

import math
import os
import sys

# palette: dark warm outline, kitchen colours
INK = "#4a2c1a"
STROKE = 5
SKIN = "#ffd4ad"
SKIN_SHADE = "#f2b88e"
CHEEK = "#ff9c86"
WHITE = "#fffdf8"
CREAM = "#fff3dc"
SHELL = "#f8e1c2"
SHELL_SHADE = "#e9c49a"
YOLK = "#ffbf1f"
YOLK_DEEP = "#ff9f0a"
EGG_WHITE = "#fff8e6"
RED = "#e4553a"
BLUE = "#4aa3df"
BLUE_DARK = "#2b74b8"
GREEN = "#66bb45"
GOLD = "#ffd23f"
PASTRY = "#f2b35c"
PASTRY_DARK = "#d98c36"
APPLE_RED = "#e8443a"


def document(width, height, body, view_box=None, defs=""):
    """An SVG document of width x height pixels; view_box stretches other drawing units onto it."""
    vb = view_box or (0, 0, width, height)
    aspect = ' preserveAspectRatio="none"' if view_box else ""
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
        'viewBox="%s"%s>\n<defs>%s</defs>\n%s\n</svg>\n'
        % (width, height, " ".join(fmt(v) for v in vb), aspect, defs, body)
    )


def fmt(v):
    """Numbers with at most three decimals, so that outputs do not depend on float noise."""
    text = "%.3f" % v
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(points):
    return " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=STROKE, extra=""):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="%s" %s/>'
            % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill, stroke, fmt(width), extra))


def circle(cx, cy, r, fill, stroke=INK, width=STROKE, extra=""):
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s" %s/>'
            % (fmt(cx), fmt(cy), fmt(r), fill, stroke, fmt(width), extra))


def path(d, fill="none", stroke=INK, width=STROKE, extra=""):
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round" %s/>' % (d, fill, stroke, fmt(width), extra))


def egg_path(cx, cy, rx, ry):
    """An egg standing upright: narrower at the top. (cx, cy) is the middle of its box."""
    top, bottom = cy - ry, cy + ry
    wide = cy + ry * 0.18  # the widest line sits below the middle
    return ("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s "
            "C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(fmt(v) for v in (
                cx, top,
                cx + rx * 0.62, top, cx + rx, wide - ry * 0.55, cx + rx, wide,
                cx + rx, bottom - ry * 0.22, cx + rx * 0.55, bottom, cx, bottom,
                cx - rx * 0.55, bottom, cx - rx, bottom - ry * 0.22, cx - rx, wide,
                cx - rx, wide - ry * 0.55, cx - rx * 0.62, top, cx, top)))


def star_points(cx, cy, outer, inner, n=5, rotation=-90):
    points = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / n)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def soft_shadow_filter(fid="soft", blur=4):
    return '<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">' \
           '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, fmt(blur))


def write_outputs(drawings):
    """Command line: OUTDIR NAME... ; writes NAME.svg for each requested name from drawings."""
    if len(sys.argv) < 3:
        sys.exit("usage: %s OUTDIR NAME..." % sys.argv[0])
    outdir, names = sys.argv[1], sys.argv[2:]
    unknown = [n for n in names if n not in drawings]
    if unknown:
        sys.exit("%s cannot draw: %s (it draws %s)"
                 % (os.path.basename(sys.argv[0]), ", ".join(unknown), ", ".join(sorted(drawings))))
    os.makedirs(outdir, exist_ok=True)
    for name in names:
        text = drawings[name]()
        target = os.path.join(outdir, name + ".svg")
        with open(target + ".part", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(target + ".part", target)
