"""Reads manifest.tsv: file, width, height, source, shows, why, rules (see rules.py)."""

import struct


def read(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#") or line.startswith("file\t"):
                continue
            cells = line.split("\t")
            if len(cells) < 4:
                raise SystemExit("%s:%d: needs at least file, width, height, source" % (path, number))
            name, width, height, source = cells[:4]
            rows.append({
                "name": name,
                "width": int(width) if width else None,
                "height": int(height) if height else None,
                "source": source,
                "rules": cells[6] if len(cells) > 6 else "",
                "line": number,
            })
    return rows


def png_size(path):
    """(width, height) from a PNG's header, or None if it is not a PNG."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])
