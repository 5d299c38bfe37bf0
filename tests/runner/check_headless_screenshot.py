#!/usr/bin/env python3
"""Runs the desktop runner headless with a screenshot and checks the picture: the file exists, is a
1136 x 640 PNG, and is not blank (more than one colour, not mostly one colour). With a third argument
(a script file) and a fourth ("X,Y,R,G,B": a design point, y up, and its expected colour within 40 a
channel), the run plays the script and the screenshot must show that colour there."""
import os
import struct
import subprocess
import sys
import zlib
from collections import Counter


def decode_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        raise ValueError("expected 8-bit RGBA without interlacing")
    raw, stride, bpp = zlib.decompress(idat), width * 4, 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows


def main():
    runner, shot = sys.argv[1], sys.argv[2]
    script = sys.argv[3] if len(sys.argv) > 3 else None
    data_dir = os.path.join(os.path.dirname(os.path.abspath(shot)), "runner_headless_data")
    if os.path.exists(shot):
        os.remove(shot)
    result = subprocess.run([runner, "--headless", "--seconds", "2", "--screenshot", "1:" + shot,
                             "--data-dir", data_dir] + (["--script", script] if script else []),
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        print(result.stdout, result.stderr, sep="\n")
        sys.exit("the runner exited with %d" % result.returncode)
    width, height, rows = decode_png(shot)
    if (width, height) != (1136, 640):
        sys.exit("the screenshot is %d x %d, not 1136 x 640" % (width, height))
    colours = Counter()
    for row in rows[::8]:
        for x in range(0, width * 4, 32):
            colours[row[x:x + 3]] += 1
    most = colours.most_common(1)[0][1] / sum(colours.values())
    if len(colours) < 2 or most > 0.995:
        sys.exit("the screenshot is blank (%d colours, the commonest covers %.1f%%)" % (len(colours), most * 100))
    if len(sys.argv) > 4:
        x, y, r, g, b = (int(v) for v in sys.argv[4].split(","))
        px = rows[height - 1 - y][x * 4:x * 4 + 3]
        if any(abs(px[i] - e) > 40 for i, e in enumerate((r, g, b))):
            sys.exit("at (%d, %d) the screenshot shows %s, expected (%d, %d, %d)" % (x, y, tuple(px), r, g, b))
    print("screenshot %s: %d colours sampled" % (shot, len(colours)))


main()
