"""Placement rules of the manifest's `rules` column, checked against the generated pictures.

A picture is placed as the game places it: anchor at its centre, scale 1, design units with y up,
so a picture of w x h at (px, py) has the box x px - w/2 .. px + w/2, y py - h/2 .. py + h/2.
Rules are separated by ';':

    contains X,Y at PX,PY          the box placed at (PX,PY) holds the point (X,Y)
    meets X0,Y0,X1,Y1 at PX,PY     the box placed at (PX,PY) meets that rectangle
    max_width W / min_width W      the picture is at most / at least W wide
    max_height H / min_height H    the same for its height
    opaque X,Y X,Y ... at PX,PY    placed at (PX,PY), the picture is opaque at every point
    clear X0,Y0,X1,Y1 at PX,PY     placed at (PX,PY), the picture shows nothing in that rectangle
                                   (a door drawn over a switch must leave the switch to be seen)
    covers NAME@QX,QY at PX,PY     placed at (PX,PY), it hides NAME placed at (QX,QY): opaque
                                   wherever NAME shows anything, or at least as opaque as NAME
                                   there (the same soft edge drawn over itself)
"""

import os
import re
import struct
import zlib

NUMBER = r"-?\d+(?:\.\d+)?"
POINT = r"(%s),(%s)" % (NUMBER, NUMBER)
OPAQUE = 250   # alpha of a pixel that hides what lies under it
VISIBLE = 8    # alpha of a pixel that shows anything

PATTERNS = [
    ("contains", re.compile(r"^contains %s at %s$" % (POINT, POINT))),
    ("meets", re.compile(r"^meets %s,%s at %s$" % (POINT, POINT, POINT))),
    ("size", re.compile(r"^(max|min)_(width|height) (%s)$" % NUMBER)),
    ("opaque", re.compile(r"^opaque ((?:%s )+)at %s$" % (POINT, POINT))),
    ("clear", re.compile(r"^clear %s,%s at %s$" % (POINT, POINT, POINT))),
    ("covers", re.compile(r"^covers (\S.*?)@%s at %s$" % (POINT, POINT))),  # names may hold spaces
]


def parse(text):
    """The rules of one manifest cell, as (kind, match, source text); raises ValueError."""
    rules = []
    for part in text.split(";"):
        part = " ".join(part.split())
        if not part:
            continue
        for kind, pattern in PATTERNS:
            m = pattern.match(part)
            if m:
                rules.append((kind, m, part))
                break
        else:
            raise ValueError("unknown rule '%s'" % part)
    return rules


def read_rgba(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA or RGB PNG, non-interlaced."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB or RGBA PNGs are read")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride if kind else 0):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    if bpp == 3:
        rows = [bytearray(b"".join(bytes(r[i:i + 3]) + b"\xff" for i in range(0, len(r), 3))) for r in rows]
    return width, height, rows


class Picture:
    def __init__(self, path):
        self.path = path
        self._pixels = None

    def pixels(self):
        if self._pixels is None:
            self._pixels = read_rgba(self.path)
        return self._pixels

    def alpha_at(self, lx, ly, px, py):
        """Alpha under layer point (lx, ly) with the picture placed at (px, py); 0 outside."""
        w, h, rows = self.pixels()
        x = int((lx - px) + w / 2.0)
        y = int(h / 2.0 - (ly - py))
        if 0 <= x < w and 0 <= y < h:
            return rows[y][4 * x + 3]
        return 0


def box(w, h, px, py):
    return px - w / 2.0, py - h / 2.0, px + w / 2.0, py + h / 2.0


def floats(m, *groups):
    return [float(m.group(g)) for g in groups]


def check(name, size, rules, assets, pictures):
    """Problems of one picture with its rules; pictures caches decoded files by name."""
    w, h = size
    problems = []

    def picture(file_name):
        if file_name not in pictures:
            pictures[file_name] = Picture(os.path.join(assets, file_name))
        return pictures[file_name]

    for kind, m, text in rules:
        if kind == "contains":
            x, y, px, py = floats(m, 1, 2, 3, 4)
            x0, y0, x1, y1 = box(w, h, px, py)
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                problems.append("%s: '%s' fails: placed there its box is x %.2f..%.2f, y %.2f..%.2f"
                                % (name, text, x0, x1, y0, y1))
        elif kind == "meets":
            rx0, ry0, rx1, ry1, px, py = floats(m, 1, 2, 3, 4, 5, 6)
            x0, y0, x1, y1 = box(w, h, px, py)
            if x1 < min(rx0, rx1) or x0 > max(rx0, rx1) or y1 < min(ry0, ry1) or y0 > max(ry0, ry1):
                problems.append("%s: '%s' fails: placed there its box is x %.2f..%.2f, y %.2f..%.2f"
                                % (name, text, x0, x1, y0, y1))
        elif kind == "size":
            limit, what, value = m.group(1), m.group(2), float(m.group(3))
            actual = w if what == "width" else h
            if (limit == "max" and actual > value) or (limit == "min" and actual < value):
                problems.append("%s: '%s' fails: it is %d %s" % (name, text, actual, what[0] == "w" and "wide" or "tall"))
        elif kind == "opaque":
            px, py = floats(m, m.lastindex - 1, m.lastindex)
            points = re.findall(POINT, m.group(1))
            missed = ["%s,%s" % p for p in points
                      if picture(name).alpha_at(float(p[0]), float(p[1]), px, py) < OPAQUE]
            if missed:
                problems.append("%s: '%s' fails: see-through at %s"
                                % (name, text[:60] + ("..." if len(text) > 60 else ""), " ".join(missed)))
        elif kind == "clear":
            rx0, ry0, rx1, ry1, px, py = floats(m, 1, 2, 3, 4, 5, 6)
            own = picture(name)
            shown = 0
            first = None
            # every pixel whose centre lies in the rectangle
            for iy in range(h):
                ly = py + h / 2.0 - iy - 0.5
                if not min(ry0, ry1) <= ly <= max(ry0, ry1):
                    continue
                for ix in range(w):
                    lx = px - w / 2.0 + ix + 0.5
                    if min(rx0, rx1) <= lx <= max(rx0, rx1) and own.alpha_at(lx, ly, px, py) >= VISIBLE:
                        shown += 1
                        first = first or (lx, ly)
            if shown:
                problems.append("%s: '%s' fails: %d pixels show there, the first at layer (%.1f, %.1f)"
                                % (name, text, shown, first[0], first[1]))
        elif kind == "covers":
            other = m.group(1)
            qx, qy, px, py = floats(m, 2, 3, 4, 5)
            ow, oh, orows = picture(other).pixels()
            own = picture(name)
            uncovered = 0
            first = None
            for y in range(oh):
                for x in range(ow):
                    alpha = orows[y][4 * x + 3]
                    if alpha < VISIBLE:
                        continue
                    lx, ly = qx - ow / 2.0 + x + 0.5, qy + oh / 2.0 - y - 0.5
                    mine = own.alpha_at(lx, ly, px, py)
                    if mine < OPAQUE and mine < alpha:
                        uncovered += 1
                        first = first or (lx, ly)
            if uncovered:
                problems.append("%s: '%s' fails: %d pixels of %s show, the first at layer (%.1f, %.1f)"
                                % (name, text, uncovered, other, first[0], first[1]))
    return problems
