#!/usr/bin/env python3
"""Checks a screenshot of the saver started with --color red --no-plasma.

    check_options_shot.py SHOT.png WIDTH HEIGHT

The settings file asks for a magenta grid and the plasma (what
check_saver_shot.py looks for); the options must win: the floor shows a red
grid and no magenta one, and the floor between the lines is the plasma's
absence, grey, where the plasma tints most of it in strong colours. Prints
what it measured; exits 1 when the options are not seen.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing left in the checkout
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
from check_saver_shot import read_shot  # noqa: E402


def main():
    path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    pixel = read_shot(path, width, height)
    if pixel is None:
        return 1

    floor = [pixel(x, y) for y in range(height * 42 // 100, height * 71 // 100)
             for x in range(width * 15 // 100, width * 85 // 100)]
    red = sum(1 for r, g, b in floor if r > g + 80 and r > b + 80 and abs(g - b) < 40)
    magenta = sum(1 for r, g, b in floor if r > g + 60 and b > g + 60 and abs(r - b) < 60)
    # Between the lines: lit floor that is neither grid nor dark.
    between = [p for p in floor if max(p) > 20 and not (p[0] > p[1] + 80 and p[0] > p[2] + 80)]
    tinted = sum(1 for p in between if max(p) - min(p) > 40)
    share = tinted / max(1, len(between))
    print(f"floor: {red} red grid pixels, {magenta} magenta; {tinted} of {len(between)} "
          f"lit pixels between the lines strongly coloured ({share:.0%})")
    scale = width * height / (1024 * 768)
    failures = []
    if red < 1000 * scale:
        failures.append("no red grid: --color red not seen")
    if magenta > 200 * scale:
        failures.append("a magenta grid: the settings file's colour, not the option's")
    if share > 0.25:
        failures.append("the floor is tinted: --no-plasma not seen")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
