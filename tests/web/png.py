"""The PNG files the tests read and write: 8-bit RGB or RGBA, not interlaced, zlib from the stdlib.

    width, height, rgb = read_rgb("shot.png")     # rgb: bytes, 3 a pixel, top row first
    write_rgb("out.png", width, height, rgb)
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


class PngError(ValueError):
    pass


def _chunks(data):
    if not data.startswith(SIGNATURE):
        raise PngError("not a PNG file")
    at = len(SIGNATURE)
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length:
            raise PngError("chunk %r cut short" % kind)
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise PngError("chunk %r has a bad CRC" % kind)
        yield kind, body
        if kind == b"IEND":
            return
        at += 12 + length
    raise PngError("no IEND chunk")


def _unfilter(raw, width, height, channels):
    stride = width * channels
    out = bytearray(stride * height)
    prior = bytearray(stride)
    at = 0
    for y in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if len(line) != stride:
            raise PngError("image data cut short")
        if kind == 1:      # Sub
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:    # Up
            for i in range(stride):
                line[i] = (line[i] + prior[i]) & 255
        elif kind == 3:    # Average
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prior[i]) >> 1)) & 255
        elif kind == 4:    # Paeth
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prior[i]
                c = prior[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise PngError("unknown filter type %d" % kind)
        out[y * stride:(y + 1) * stride] = line
        prior = line
    return out


def read_rgb(path):
    """(width, height, RGB bytes) of an 8-bit RGB or RGBA PNG; alpha is dropped."""
    with open(path, "rb") as f:
        data = f.read()
    header = None
    compressed = bytearray()
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    if header is None:
        raise PngError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise PngError("only 8-bit RGB/RGBA without interlacing is read (depth %d, colour type %d, interlace %d)"
                       % (depth, colour, interlace))
    pixels = _unfilter(zlib.decompress(bytes(compressed)), width, height, channels)
    if channels == 4:
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = pixels[0::4], pixels[1::4], pixels[2::4]
        pixels = rgb
    return width, height, bytes(pixels)


def write_rgb(path, width, height, rgb):
    """Writes RGB bytes (3 a pixel, top row first) as an 8-bit RGB PNG, every row unfiltered."""
    stride = width * 3
    if len(rgb) != stride * height:
        raise PngError("%d bytes are not %dx%d RGB" % (len(rgb), width, height))
    raw = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
