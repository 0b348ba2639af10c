#!/usr/bin/env python3
"""Draws the plain pictures of the hall's common windows (buttons, close button, spinner,
blank edit-box background) into res/hall/Common/. Standard library only; run it again after
changing a colour or a size here."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "hall", "Common")


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x + 0.5, y + 0.5))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage(distance):
    """Anti-aliased coverage of a point `distance` outside an edge (negative: inside)."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_rect_distance(x, y, w, h, r):
    qx = abs(x - w / 2) - (w / 2 - r)
    qy = abs(y - h / 2) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def button(name, w, h, top, bottom, border):
    def pixel(x, y):
        d = rounded_rect_distance(x, y, w, h, h * 0.3)
        a = coverage(d)
        t = y / h
        rgb = [round(top[i] * (1 - t) + bottom[i] * t) for i in range(3)]
        if d > -3:  # a darker rim
            rgb = list(border)
        return (*rgb, round(255 * a))
    write_png(os.path.join(OUT, name), w, h, pixel)


def close_button(name, size, fill, cross):
    c = size / 2
    def pixel(x, y):
        d = math.hypot(x - c, y - c) - (c - 1)
        a = coverage(d)
        # Two bars of the cross, 45 degrees each way.
        u = (x - c + y - c) / math.sqrt(2)
        v = (x - c - (y - c)) / math.sqrt(2)
        arm = size * 0.28
        on = (abs(u) < size * 0.06 and abs(v) < arm) or (abs(v) < size * 0.06 and abs(u) < arm)
        rgb = cross if on else fill
        return (*rgb, round(255 * a))
    write_png(os.path.join(OUT, name), size, size, pixel)


def spinner(name, size):
    c = size / 2
    outer, inner = c - 2, c * 0.62
    def pixel(x, y):
        r = math.hypot(x - c, y - c)
        a = coverage(r - outer) * coverage(inner - r)
        # A tail that fades round the ring, so the turn reads clearly.
        angle = (math.atan2(y - c, x - c) + math.pi) / (2 * math.pi)
        return (255, 214, 90, round(255 * a * (0.15 + 0.85 * angle)))
    write_png(os.path.join(OUT, name), size, size, pixel)


def main():
    os.makedirs(OUT, exist_ok=True)
    button("btn_green.png", 240, 88, (96, 200, 96), (40, 140, 52), (28, 100, 40))
    button("btn_green_pressed.png", 240, 88, (60, 150, 64), (30, 104, 40), (20, 76, 30))
    button("btn_orange.png", 240, 88, (250, 176, 80), (222, 120, 32), (170, 84, 20))
    button("btn_orange_pressed.png", 240, 88, (210, 140, 60), (180, 96, 26), (130, 64, 16))
    close_button("btn_close.png", 72, (200, 70, 60), (255, 255, 255))
    spinner("loading.png", 96)
    write_png(os.path.join(OUT, "blank.png"), 4, 4, lambda x, y: (255, 255, 255, 0))


if __name__ == "__main__":
    main()
