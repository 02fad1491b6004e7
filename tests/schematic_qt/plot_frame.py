#!/usr/bin/env python3
# Finds the frame of the RC step's plot in a screenshot: the pair of longest
# black columns. Prints "left top right bottom" and then the pixel of
# (1 ms, 1 - exp(-1)) through it (X 0 to 3 ms, Y scaled to 0 to 1.25), and
# whether a curve pixel (0,0,255) lies within 2 px of that point.
# Usage: plot_frame.py <screenshot.png>
import math
import subprocess
import sys

path = sys.argv[1]
w, h = map(int, subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True).stdout.split())
data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout


def px(x, y):
    i = 3 * (y * w + x)
    return data[i:i + 3]


def longest_black_run(x):
    best, length, start = (0, 0), 0, 0
    for y in range(h):
        if px(x, y) != b"\x00\x00\x00":
            length = 0
            continue
        start = y if length == 0 else start
        length += 1
        best = max(best, (length, start))
    return best


runs = sorted(((longest_black_run(x), x) for x in range(w)), reverse=True)[:2]
(length, top), left = runs[0]
left, right = sorted((left, runs[1][1]))
bottom = top + length - 1
x = round(left + (right - left) / 3)
y = round(bottom - (bottom - top) * (1 - math.exp(-1)) / 1.25)
near = any(px(x + dx, y + dy) == b"\x00\x00\xff" for dx in range(-2, 3) for dy in range(-2, 3))
print(left, top, right, bottom, x, y, int(near))
