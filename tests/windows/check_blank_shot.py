#!/usr/bin/env python3
"""Checks screenshots of the program on a machine that cannot draw its scene.

    check_blank_shot.py black SHOT.png [WxH+X+Y]   every pixel (of the area) is black
    check_blank_shot.py desktop SHOT.png           the desktop is not black, so that
                                                   covering it shows
    check_blank_shot.py dialog SHOT.png            a dialog's picture: mostly the light
                                                   face of its widgets, dark text where
                                                   the scene would be, next to no black

The picture is read through ImageMagick's `convert`, so nothing but the
standard library is needed. Prints what it measured; exits 1 when the
picture is not as it should be.
"""
import re
import subprocess
import sys


def load(path):
    size = subprocess.run(["convert", path, "-format", "%w %h", "info:"], check=True,
                          stdout=subprocess.PIPE, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"],
                         check=True, stdout=subprocess.PIPE).stdout
    return width, height, raw


def pixels(width, raw, x0, y0, w, h):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            i = (y * width + x) * 3
            yield raw[i], raw[i + 1], raw[i + 2]


def main():
    kind, path = sys.argv[1], sys.argv[2]
    width, height, raw = load(path)
    area = (0, 0, width, height)
    if len(sys.argv) > 3:
        m = re.fullmatch(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", sys.argv[3])
        if not m:
            print(f"bad area {sys.argv[3]}")
            return 2
        w, h, x, y = map(int, m.groups())
        area = (x, y, w, h)
    x0, y0, w, h = area
    if x0 < 0 or y0 < 0 or x0 + w > width or y0 + h > height or w <= 0 or h <= 0:
        print(f"area {w}x{h}+{x0}+{y0} is not inside the {width}x{height} picture")
        return 1
    total = w * h
    black = sum(1 for p in pixels(width, raw, x0, y0, w, h) if max(p) == 0)

    if kind == "black":
        print(f"{black} of {total} pixels of {w}x{h}+{x0}+{y0} are black")
        return 0 if black == total else 1
    if kind == "desktop":
        print(f"{black} of {total} desktop pixels are black")
        return 0 if black < total // 100 else 1
    if kind == "dialog":
        light = sum(1 for p in pixels(width, raw, x0, y0, w, h) if min(p) > 180)
        # The scene's place: the middle of the dialog's upper half.
        mx, my, mw, mh = width // 5, height * 30 // 100, width * 3 // 5, height // 4
        text = sum(1 for p in pixels(width, raw, mx, my, mw, mh) if max(p) < 130)
        print(f"{width}x{height}: {light} light, {black} black, {text} dark in the scene's place")
        return 0 if light > total * 6 // 10 and text > 300 and black < total // 50 else 1
    print(f"unknown check {kind}")
    return 2


if __name__ == "__main__":
    sys.exit(main())
