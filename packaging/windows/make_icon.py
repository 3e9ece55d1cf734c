#!/usr/bin/env python3
"""Draws newton.exe's icon and writes it as a Windows .ico file.

The picture is the program's own subject: a rising curve (red) over the rectangles of the
sum by defect (blue), on a white sheet with the two axes. It is drawn from its shapes at
16, 32 and 48 pixels, each pixel the mean of 8 x 8 points, and stored as 32-bit images
with their transparency mask, which every version of Windows reads. The output depends on
nothing but this script: running it again gives the same bytes.

make_icon.py OUTPUT.ico
"""
import struct
import sys

SIZES = (16, 32, 48)
SUBSAMPLES = 8

SHEET = (255, 255, 255)
BORDER = (43, 58, 85)
AXES = (90, 90, 90)
BARS = (59, 111, 216)
BAR_EDGES = (28, 62, 140)
CURVE = (208, 49, 45)

# The drawing, in a unit square with y growing downwards.
SHEET_FROM, SHEET_TO, CORNER, BORDER_WIDTH = 0.03, 0.97, 0.14, 0.06
AXIS_X, AXIS_Y, AXIS_WIDTH = 0.16, 0.84, 0.05
PLOT_FROM, PLOT_TO = 0.20, 0.88
BAR_COUNT = 4
CURVE_WIDTH = 0.075


def height(u):
    """The curve over the plot's width, u from 0 to 1: the distance above the x axis."""
    return 0.16 + 0.50 * u * u


def curve_y(x):
    return AXIS_Y - height((x - PLOT_FROM) / (PLOT_TO - PLOT_FROM))


def in_rounded_square(x, y, low, high, radius):
    if x < low or x > high or y < low or y > high:
        return False
    cx = min(max(x, low + radius), high - radius)
    cy = min(max(y, low + radius), high - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def near_curve(x, y):
    """Within half the curve's width of the curve, measured across its steepest part too:
    the distance to the nearest of many points along it."""
    if x < PLOT_FROM - CURVE_WIDTH or x > PLOT_TO + CURVE_WIDTH:
        return False
    half = CURVE_WIDTH / 2
    steps = 64
    for k in range(steps + 1):
        px = PLOT_FROM + (PLOT_TO - PLOT_FROM) * k / steps
        if abs(px - x) <= half and (px - x) ** 2 + (curve_y(px) - y) ** 2 <= half * half:
            return True
    return False


def bar_colour(x, y):
    """The rectangles of the sum by defect: each as high as the curve at its left end."""
    width = (PLOT_TO - PLOT_FROM) / BAR_COUNT
    if x < PLOT_FROM or x >= PLOT_TO or y > AXIS_Y:
        return None
    k = int((x - PLOT_FROM) / width)
    left = PLOT_FROM + k * width
    top = curve_y(left)
    if y < top:
        return None
    edge = 0.035
    if x - left < edge or left + width - x < edge or y - top < edge:
        return BAR_EDGES
    return BARS


def colour_at(x, y):
    """The colour of the point, or None outside the sheet; the last layer drawn wins."""
    if not in_rounded_square(x, y, SHEET_FROM, SHEET_TO, CORNER):
        return None
    if not in_rounded_square(x, y, SHEET_FROM + BORDER_WIDTH, SHEET_TO - BORDER_WIDTH, CORNER - BORDER_WIDTH):
        return BORDER
    colour = SHEET
    bar = bar_colour(x, y)
    if bar is not None:
        colour = bar
    on_x_axis = abs(y - AXIS_Y) <= AXIS_WIDTH / 2 and AXIS_X - AXIS_WIDTH / 2 <= x <= 0.90
    on_y_axis = abs(x - AXIS_X) <= AXIS_WIDTH / 2 and 0.12 <= y <= AXIS_Y + AXIS_WIDTH / 2
    if on_x_axis or on_y_axis:
        colour = AXES
    if near_curve(x, y):
        colour = CURVE
    return colour


def render(size):
    """Rows of (red, green, blue, alpha) from the top, each pixel the mean of its points."""
    rows = []
    n = SUBSAMPLES
    for row in range(size):
        pixels = []
        for column in range(size):
            total = [0, 0, 0]
            covered = 0
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((column + (sx + 0.5) / n) / size, (row + (sy + 0.5) / n) / size)
                    if c is None:
                        continue
                    covered += 1
                    for i in range(3):
                        total[i] += c[i]
            if covered == 0:
                pixels.append((0, 0, 0, 0))
            else:
                rgb = tuple((t + covered // 2) // covered for t in total)
                pixels.append(rgb + ((covered * 255 + n * n // 2) // (n * n),))
        rows.append(pixels)
    return rows


def bitmap(size, rows):
    """One image of the icon: its header, the pixels bottom-up in BGRA, and the mask (a
    set bit for a transparent pixel), each row of the mask padded to 32 bits."""
    mask_row = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, size * size * 4 + mask_row * size, 0, 0, 0, 0)
    pixels = bytearray()
    mask = bytearray()
    for pixel_row in reversed(rows):
        bits = bytearray(mask_row)
        for column, (r, g, b, a) in enumerate(pixel_row):
            pixels += bytes((b, g, r, a))
            if a == 0:
                bits[column // 8] |= 0x80 >> (column % 8)
        mask += bits
    return header + bytes(pixels) + bytes(mask)


def icon():
    images = [bitmap(size, render(size)) for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        directory += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    with open(sys.argv[1], "wb") as out:
        out.write(icon())
    return 0


if __name__ == "__main__":
    sys.exit(main())
