#!/usr/bin/env python3
"""Draws the images Kordane ships: the 2 x 2 board tiles, one piece set in two
sizes, the control panel and FEN images (data/Images, GIF), and the nine
control panel button pictures of the settings dialog (src/ui/stylelibrary/
conpanel, PNG). Plain Python, no imaging library: run it again after a change.
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMAGES = os.path.join(ROOT, "data", "Images")
BUTTONS = os.path.join(ROOT, "src", "ui", "stylelibrary", "conpanel")

# Palette: 0 transparent, then the colours the pictures use.
PALETTE = [(255, 0, 255), (0, 0, 0), (255, 255, 255), (240, 217, 181), (181, 136, 99),
           (60, 60, 60), (200, 200, 200), (40, 80, 140), (120, 160, 210)]
TRANSPARENT, BLACK, WHITE, LIGHT, DARK, INK, GREY, BLUE, PALE = range(9)


# ---------------------------------------------------------------- writers
def write_gif(path, pixels, transparent=True):
    height, width = len(pixels), len(pixels[0])
    colours = PALETTE + [(0, 0, 0)] * (256 - len(PALETTE))
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0xF7, 0, 0)
    for r, g, b in colours:
        out += bytes((r, g, b))
    if transparent:
        out += bytes((0x21, 0xF9, 4, 1, 0, 0, TRANSPARENT, 0))
    out += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    out += bytes((8,))
    out += lzw_literal([p for row in pixels for p in row])
    out += b"\x3b"
    with open(path, "wb") as f:
        f.write(out)


def lzw_literal(indexes):
    """LZW data that only ever sends literals, with a clear code often enough
    that the code width stays at nine bits."""
    clear, end = 256, 257
    codes = [clear]
    for i, value in enumerate(indexes):
        if i and i % 250 == 0:
            codes.append(clear)
        codes.append(value)
    codes.append(end)
    bits, nbits, data = 0, 0, bytearray()
    for code in codes:
        bits |= code << nbits
        nbits += 9
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    blocks = bytearray()
    for at in range(0, len(data), 255):
        chunk = data[at:at + 255]
        blocks += bytes((len(chunk),)) + chunk
    return blocks + b"\x00"


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            r, g, b = PALETTE[p]
            raw += bytes((r, g, b, 0 if p == TRANSPARENT else 255))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---------------------------------------------------------------- drawing
def canvas(width, height, fill=TRANSPARENT):
    return [[fill] * width for _ in range(height)]


def paint(pixels, inside, colour):
    """Fills the pixels whose centre, in 0..1 units of the picture, is inside."""
    height, width = len(pixels), len(pixels[0])
    for y in range(height):
        for x in range(width):
            if inside((x + 0.5) / width, (y + 0.5) / height):
                pixels[y][x] = colour


def outline(pixels, body, colour):
    """Colours the body's pixels that touch a pixel outside it."""
    height, width = len(pixels), len(pixels[0])
    edge = []
    for y in range(height):
        for x in range(width):
            if pixels[y][x] != body:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if not (0 <= nx < width and 0 <= ny < height) or pixels[ny][nx] == TRANSPARENT:
                    edge.append((x, y))
                    break
    for x, y in edge:
        pixels[y][x] = colour


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        hit = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


BASE = box(0.2, 0.82, 0.8, 0.92)
PIECES = {
    "p": union(circle(0.5, 0.32, 0.13), polygon([(0.35, 0.82), (0.42, 0.45), (0.58, 0.45), (0.65, 0.82)]), BASE),
    "r": union(box(0.28, 0.3, 0.72, 0.82), box(0.24, 0.16, 0.34, 0.32), box(0.45, 0.16, 0.55, 0.32),
               box(0.66, 0.16, 0.76, 0.32), BASE),
    "b": union(circle(0.5, 0.16, 0.05), polygon([(0.5, 0.2), (0.68, 0.5), (0.58, 0.82), (0.42, 0.82),
                                                 (0.32, 0.5)]), BASE),
    "n": union(polygon([(0.3, 0.82), (0.38, 0.52), (0.24, 0.5), (0.26, 0.36), (0.46, 0.14), (0.62, 0.16),
                        (0.74, 0.4), (0.72, 0.82)]), BASE),
    "q": union(polygon([(0.26, 0.82), (0.16, 0.3), (0.36, 0.5), (0.5, 0.18), (0.64, 0.5), (0.84, 0.3),
                        (0.74, 0.82)]), circle(0.16, 0.28, 0.05), circle(0.5, 0.16, 0.05),
               circle(0.84, 0.28, 0.05), BASE),
    "k": union(polygon([(0.26, 0.82), (0.22, 0.46), (0.5, 0.36), (0.78, 0.46), (0.74, 0.82)]),
               box(0.46, 0.08, 0.54, 0.38), box(0.38, 0.16, 0.62, 0.24), BASE),
}


def piece(kind, colour, size):
    pixels = canvas(size, size)
    body = WHITE if colour == "w" else BLACK
    paint(pixels, PIECES[kind], body)
    outline(pixels, body, INK if colour == "w" else GREY)
    return pixels


def board(square):
    pixels = canvas(2 * square, 2 * square)
    for y in range(2 * square):
        for x in range(2 * square):
            pixels[y][x] = LIGHT if (x // square + y // square) % 2 == 0 else DARK
    return pixels


# The nine control panel buttons: start, 5 back, back, forward, 5 forward,
# end, flip, autoplay, step into variations.
def arrow(direction, x0):
    if direction > 0:
        return polygon([(x0, 0.25), (x0 + 0.3, 0.5), (x0, 0.75)])
    return polygon([(x0 + 0.3, 0.25), (x0, 0.5), (x0 + 0.3, 0.75)])


BUTTON_SHAPES = {
    "start": union(box(0.22, 0.25, 0.3, 0.75), arrow(-1, 0.32)),
    "back5": union(arrow(-1, 0.18), arrow(-1, 0.48)),
    "back": arrow(-1, 0.34),
    "forward": arrow(1, 0.36),
    "forward5": union(arrow(1, 0.22), arrow(1, 0.52)),
    "end": union(arrow(1, 0.38), box(0.7, 0.25, 0.78, 0.75)),
    "flip": union(polygon([(0.3, 0.2), (0.45, 0.4), (0.35, 0.4), (0.35, 0.8), (0.25, 0.8), (0.25, 0.4),
                           (0.15, 0.4)]),
                  polygon([(0.7, 0.8), (0.55, 0.6), (0.65, 0.6), (0.65, 0.2), (0.75, 0.2), (0.75, 0.6),
                           (0.85, 0.6)])),
    "auto": union(arrow(1, 0.4), lambda x, y: 0.3 <= math.hypot(x - 0.5, y - 0.5) * 2 / 0.8 <= 1.0
                  and x < 0.4),
    "step": union(box(0.2, 0.45, 0.55, 0.55), box(0.45, 0.45, 0.55, 0.75), arrow(1, 0.55)),
}
BUTTON_ORDER = ["start", "back5", "back", "forward", "forward5", "end", "flip", "auto", "step"]


def button(name, size=22):
    pixels = canvas(size, size, PALE)
    paint(pixels, BUTTON_SHAPES[name], BLUE)
    for i in range(size):
        pixels[0][i] = pixels[i][0] = WHITE
        pixels[size - 1][i] = pixels[i][size - 1] = INK
    return pixels


def main():
    os.makedirs(IMAGES, exist_ok=True)
    os.makedirs(BUTTONS, exist_ok=True)
    write_gif(os.path.join(IMAGES, "board58.gif"), board(29), transparent=False)
    write_gif(os.path.join(IMAGES, "board48.gif"), board(24), transparent=False)
    for colour in "wb":
        for kind in "kqrbnp":
            write_gif(os.path.join(IMAGES, colour + kind + ".gif"), piece(kind, colour, 29))
            write_gif(os.path.join(IMAGES, colour + kind + "24.gif"), piece(kind, colour, 24))
    strip = [sum((button(name)[y] for name in BUTTON_ORDER), []) for y in range(22)]
    write_gif(os.path.join(IMAGES, "p3con0.gif"), strip, transparent=False)
    fen = canvas(24, 24, PALE)
    paint(fen, union(box(0.2, 0.15, 0.8, 0.85)), WHITE)
    for i, y in enumerate((0.3, 0.45, 0.6, 0.75)):
        paint(fen, box(0.28, y - 0.03, 0.72 - 0.1 * (i % 2), y + 0.03), INK)
    write_gif(os.path.join(IMAGES, "fenimg.gif"), fen, transparent=False)
    for name in BUTTON_ORDER:
        write_png(os.path.join(BUTTONS, name + ".png"), button(name))


if __name__ == "__main__":
    main()
