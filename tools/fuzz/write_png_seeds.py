#!/usr/bin/env python3
"""Writes the PNG fuzz target's odd seed files into tools/fuzz/corpus/png/ (run again after changing it).

usage: tools/fuzz/write_png_seeds.py [OUT_DIR]

Small files that reach the decoder's rarer paths: every colour type at every bit depth it allows,
palettes with and without transparency, transparent colours, Adam7 interlacing (8- and 16-bit), gamma,
sRGB and ICC chunks, sizes that leave partial bytes and empty interlace passes, and damaged files
(truncated in the header or the pixels, no end chunk, a bad checksum, a short compressed stream).
Written with zlib and struct only, rows unfiltered or with each filter type, so the files do not
depend on an encoder's choices.
"""
import os
import struct
import sys
import zlib

# (colour type, channels, allowed bit depths)
COLOUR_TYPES = {"grey": (0, 1, (1, 2, 4, 8, 16)), "rgb": (2, 3, (8, 16)), "palette": (3, 1, (1, 2, 4, 8)),
                "greyalpha": (4, 2, (8, 16)), "rgba": (6, 4, (8, 16))}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def sample(x, y, c, depth):
    return ((x * 7 + y * 13 + c * 29) * 2654435761 >> 5) & ((1 << depth) - 1)


def packed_rows(width, height, depth, channels, x0=0, y0=0, dx=1, dy=1, filter_type=0):
    out = bytearray()
    for y in range(y0, height, dy):
        if x0 >= width:
            break
        bits = 0
        acc = 0
        row = bytearray()
        for x in range(x0, width, dx):
            for c in range(channels):
                v = sample(x, y, c, depth)
                if depth == 16:
                    row += struct.pack(">H", v)
                elif depth == 8:
                    row.append(v)
                else:
                    acc = (acc << depth) | v
                    bits += depth
                    if bits == 8:
                        row.append(acc)
                        acc, bits = 0, 0
        if bits:
            row.append(acc << (8 - bits))
        # Filter 1 (sub) with a one-byte step: the decoder must undo it, whatever the pixel size.
        if filter_type == 1:
            row = bytearray((row[i] - (row[i - 1] if i else 0)) & 0xFF for i in range(len(row)))
        out.append(filter_type)
        out += row
    return bytes(out)


def png(width, height, colour, depth, interlaced=False, extra=(), filter_type=0):
    ctype, channels, _ = COLOUR_TYPES[colour]
    if interlaced:
        raw = b"".join(packed_rows(width, height, depth, channels, *p, filter_type=filter_type) for p in ADAM7)
    else:
        raw = packed_rows(width, height, depth, channels, filter_type=filter_type)
    header = struct.pack(">IIBBBBB", width, height, depth, ctype, 0, 0, 1 if interlaced else 0)
    chunks = [chunk(b"IHDR", header)]
    if colour == "palette":
        chunks.append(chunk(b"PLTE", bytes((i * 37 + c * 91) & 0xFF for i in range(1 << depth) for c in range(3))))
    chunks += [chunk(kind, data) for kind, data in extra]
    chunks += [chunk(b"IDAT", zlib.compress(raw, 9)), chunk(b"IEND", b"")]
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)


def seeds():
    made = {}
    for colour, (_, _, depths) in COLOUR_TYPES.items():
        for depth in depths:
            made["%s%d-5x3.png" % (colour, depth)] = png(5, 3, colour, depth)
    gamma = (b"gAMA", struct.pack(">I", 45455))
    made["rgba16-interlaced.png"] = png(13, 11, "rgba", 16, interlaced=True)
    made["grey16-interlaced-gamma.png"] = png(9, 9, "grey", 16, interlaced=True, extra=[gamma])
    made["rgb8-interlaced.png"] = png(10, 7, "rgb", 8, interlaced=True, filter_type=1)
    made["palette2-interlaced-trns.png"] = png(11, 6, "palette", 2, interlaced=True, extra=[(b"tRNS", b"\x00\x80")])
    made["interlaced-1x1.png"] = png(1, 1, "greyalpha", 16, interlaced=True)  # six empty passes
    made["palette8-trns.png"] = png(4, 4, "palette", 8, extra=[(b"tRNS", bytes(range(0, 256, 16)))])
    made["grey16-trns.png"] = png(4, 2, "grey", 16, extra=[(b"tRNS", struct.pack(">H", sample(0, 0, 0, 16)))])
    made["rgb16-trns-srgb.png"] = png(3, 3, "rgb", 16, extra=[(b"sRGB", b"\x00"), (b"tRNS", b"\x00\x01\x00\x02\x00\x03")])
    made["grey1-gamma-odd-width.png"] = png(17, 2, "grey", 1, extra=[(b"gAMA", struct.pack(">I", 100000))])
    made["rgba8-iccp.png"] = png(2, 2, "rgba", 8, extra=[(b"iCCP", b"none\x00\x00" + zlib.compress(b"\x00" * 128))])
    made["rgba8-sub-filter.png"] = png(6, 4, "rgba", 8, filter_type=1)
    good = png(8, 8, "rgb", 8)
    made["truncated-header.png"] = good[:20]
    made["truncated-pixels.png"] = good[:-20]
    made["no-end-chunk.png"] = good[:-12]
    bad_crc = bytearray(good)
    bad_crc[29] ^= 0x01  # inside IHDR's checksum
    made["bad-checksum.png"] = bytes(bad_crc)
    # A whole compressed stream that holds only half the rows.
    made["short-stream.png"] = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 8, 8, 0, 0, 0, 0)) +
                                chunk(b"IDAT", zlib.compress(packed_rows(8, 4, 8, 1), 9)) + chunk(b"IEND", b""))
    return made


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "png")
    os.makedirs(out, exist_ok=True)
    for name, data in sorted(seeds().items()):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
