#!/usr/bin/env python3
"""Checks a screenshot of the saver for its three layers.

    check_saver_shot.py SHOT.png WIDTH HEIGHT

The saver must run with an opaque magenta grid (#ffff00ff) and some dozens of
walkers. The counts of grid and ribbon pixels it asks for are those of a
1024 x 768 screen, scaled by the picture's area, so the same check serves a
smaller monitor and the 152 x 112 preview. The picture is read through
ImageMagick's `convert`, so nothing but the standard library is needed. Prints
what it measured; exits 1 when a layer is missing.
"""
import subprocess
import sys


def read_shot(path, width, height):
    """The shot's pixel(x, y) -> (r, g, b), or None (said why) when it is
    not width x height."""
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"],
                         check=True, stdout=subprocess.PIPE).stdout
    if len(raw) != width * height * 3:
        print(f"shot is not {width}x{height} (got {len(raw)} bytes)")
        return None

    def pixel(x, y):
        i = (y * width + x) * 3
        return raw[i], raw[i + 1], raw[i + 2]
    return pixel


def main():
    path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    pixel = read_shot(path, width, height)
    if pixel is None:
        return 1

    # Seen from above and tilted, the floor is a trapezoid across the middle
    # of the screen; the band above it shows the clear colour only.
    sky = [pixel(x, y) for y in range(0, height * 25 // 100, 3) for x in range(0, width, 3)]
    sky_lit = sum(1 for p in sky if max(p) > 24)

    # Even where the plasma is darkest the lit floor is never the clear
    # colour, so nearly every pixel of its middle is above black.
    middle = [pixel(x, y) for y in range(height * 50 // 100, height * 66 // 100)
              for x in range(width * 30 // 100, width * 70 // 100)]
    middle_lit = sum(1 for p in middle if max(p) > 2)
    floor = [pixel(x, y) for y in range(height * 42 // 100, height * 71 // 100)
             for x in range(width * 15 // 100, width * 85 // 100)]
    # The grid: red and blue well above green. Ribbons: every other strong
    # hue, i.e. green standing out, or red or blue without the other.
    grid = sum(1 for r, g, b in floor if r > g + 60 and b > g + 60 and abs(r - b) < 60)
    ribbon = sum(1 for r, g, b in floor
                 if max(r, g, b) > 60 and (g > min(r, b) + 40 and not (r > g + 60 and b > g + 60)
                                           or abs(r - b) > 80))
    colours = len(set(floor))

    print(f"outside the floor: {sky_lit} of {len(sky)} pixels lit; middle of the floor: "
          f"{middle_lit} of {len(middle)} lit; floor: {colours} colours, "
          f"{grid} grid-coloured, {ribbon} ribbon-coloured")
    failures = []
    if sky_lit > len(sky) // 100:
        failures.append("the band above the floor is not empty: not the tilted floor")
    if middle_lit < len(middle) * 8 // 10 or colours < 200:
        failures.append("the floor is not drawn (too few lit pixels or colours)")
    scale = width * height / (1024 * 768)
    if grid < 1000 * scale:
        failures.append("no grid in the chosen colour")
    if ribbon < 500 * scale:
        failures.append("no ribbons")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
