#!/usr/bin/env python3
"""Draws the program's icon, a small phone with a keypad, and writes it as
res/lurovan.ico: one 32 x 32 image, 16 colours (4 bits per pixel) with its
1-bit transparency mask. The image is 744 bytes (header 40, palette 64,
colour bits 512, mask 128); the file adds the 6-byte directory and one
16-byte entry, 766 bytes in all.

Usage: scripts/make_icon.py [OUTPUT]   (default: res/lurovan.ico)
"""
import pathlib
import struct
import sys

SIZE = 32

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, NAVY, TEAL, SILVER, GREY, RED, GREEN, BLUE, CYAN, WHITE = 0, 4, 6, 7, 8, 9, 10, 12, 14, 15
CLEAR = None  # transparent: mask bit set, colour 0


def draw():
    """Returns the picture as rows of palette indices (None = clear), top row first."""
    px = [[CLEAR] * SIZE for _ in range(SIZE)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = colour

    # The body: a rounded slab with a black outline.
    left, top, right, bottom = 7, 1, 24, 30
    fill(left, top, right, bottom, BLACK)
    fill(left + 1, top + 1, right - 1, bottom - 1, NAVY)
    for x, y in [(left, top), (right, top), (left, bottom), (right, bottom)]:
        px[y][x] = CLEAR
    # A highlight down the left edge.
    fill(left + 1, top + 2, left + 1, bottom - 2, BLUE)
    # Earpiece.
    fill(13, 3, 18, 3, GREY)
    # Screen with a line of "digits".
    fill(9, 5, 22, 11, BLACK)
    fill(10, 6, 21, 10, CYAN)
    for x in (11, 13, 15, 17):
        fill(x, 8, x, 9, TEAL)
    # Twelve keys in four rows of three; each key white with a silver edge.
    for row in range(4):
        for col in range(3):
            x0 = 9 + col * 5
            y0 = 13 + row * 4
            fill(x0, y0, x0 + 3, y0 + 2, WHITE)
            fill(x0, y0 + 2, x0 + 3, y0 + 2, SILVER)
            fill(x0 + 3, y0, x0 + 3, y0 + 2, SILVER)
    # Call and hang-up marks under the keys.
    fill(10, 29, 12, 29, GREEN)
    fill(19, 29, 21, 29, RED)
    return px


def icon_bytes(px):
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, SIZE * SIZE // 2 + SIZE * 4,
                         0, 0, 0, 0)
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    xor = bytearray()
    mask = bytearray()
    for row in reversed(px):  # bottom-up
        for x in range(0, SIZE, 2):
            hi = row[x] if row[x] is not None else 0
            lo = row[x + 1] if row[x + 1] is not None else 0
            xor.append(hi << 4 | lo)
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (1 if row[x] is None else 0)
        mask += bits.to_bytes(4, "big")
    image = header + palette + bytes(xor) + bytes(mask)
    assert len(image) == 744, len(image)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    data = directory + entry + image
    assert len(data) == 766, len(data)
    return data


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "res" / "lurovan.ico"
    out.write_bytes(icon_bytes(draw()))
    print(f"wrote {out} ({out.stat().st_size} bytes)")


if __name__ == "__main__":
    main()
