#!/usr/bin/env python3
"""Writes property lists with Python's plistlib, the reference the engine's readers are checked against.

usage: write_reference_plists.py OUT_DIR SEED COUNT

For each of COUNT random nested values, and for a fixed set of edge values, writes
  NAME.xml.plist and NAME.bin.plist  the value as plistlib writes it (plistlib stores equal scalars and
                                     reused containers once, so the binary files share objects)
  FILE.expected                      for each of them, what plistlib reads back from it, in the canonical
                                     text below: what the engine must read
and bad-N.xml.plist / bad-N.bin.plist files that plistlib itself refuses to read. manifest.txt lists every
property list written, one a line: "good FILE" or "bad FILE".

Canonical text (mirrors the engine's Value mapping): i:N int, u:N unsigned (2^31 .. 2^32-1), d:HEX a double
by its 64 bits (integers outside both ranges too), d:nan any NaN, b:0/b:1, s:HEX a string by its UTF-8
bytes (data as its base64 text), [a,b] an array, {KEYHEX=value,...} a dict sorted by key bytes. Dates are
left out of arrays and dicts, as the engine skips them.
"""
import base64
import datetime
import math
import os
import plistlib
import random
import struct
import sys

INT_MIN, INT_MAX, UINT_MAX = -2**31, 2**31 - 1, 2**32 - 1
EDGE_INTS = [0, 1, -1, 255, 256, 65535, 65536, INT_MAX, INT_MAX + 1, INT_MIN, INT_MIN - 1, UINT_MAX,
             UINT_MAX + 1, 2**53 + 1, 2**63 - 1, 2**63, 2**63 + 1, 2**64 - 1, -2**63, -2**63 + 1]
EDGE_FLOATS = [0.0, -0.0, 0.1, -2.5, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1e-7, 1e22,
               math.inf, -math.inf, math.nan, 3.4028234663852886e38, 1 / 3]
# Character ranges for random text: ASCII without the control characters plistlib's XML writer refuses,
# Latin, CJK, and characters beyond the BMP (surrogate pairs in binary files).
TEXT_RANGES = [(0x20, 0x7E), (0x20, 0x7E), (0xA0, 0x24F), (0x4E00, 0x4FFF), (0x1F300, 0x1F64F)]


def canonical(value):
    if isinstance(value, bool):
        return "b:1" if value else "b:0"
    if isinstance(value, int):
        if INT_MIN <= value <= INT_MAX:
            return "i:%d" % value
        if INT_MAX < value <= UINT_MAX:
            return "u:%d" % value
        return canonical(float(value))
    if isinstance(value, float):
        if math.isnan(value):
            return "d:nan"
        return "d:%016x" % struct.unpack(">Q", struct.pack(">d", value))[0]
    if isinstance(value, str):
        return "s:" + value.encode("utf-8").hex()
    if isinstance(value, bytes):
        return "s:" + base64.b64encode(value).hex()
    if isinstance(value, list):
        return "[" + ",".join(canonical(v) for v in value if not isinstance(v, datetime.datetime)) + "]"
    if isinstance(value, dict):
        items = sorted((k.encode("utf-8"), v) for k, v in value.items() if not isinstance(v, datetime.datetime))
        return "{" + ",".join(k.hex() + "=" + canonical(v) for k, v in items) + "}"
    raise TypeError(type(value))


class Generator:
    def __init__(self, rng):
        self.rng = rng
        self.containers = []  # made earlier, reused so binary files share them

    def text(self):
        rng = self.rng
        if rng.random() < 0.1:
            return ""
        low, high = rng.choice(TEXT_RANGES)
        chars = [chr(rng.randint(low, high)) for _ in range(rng.randint(1, 12))]
        if rng.random() < 0.2:
            chars.insert(rng.randint(0, len(chars)), rng.choice("\t\n&<>\"'"))
        return "".join(chars)

    def integer(self):
        rng = self.rng
        kind = rng.random()
        if kind < 0.3:
            return rng.choice(EDGE_INTS)
        if kind < 0.6:
            return rng.randint(-1000, 1000)
        return rng.randint(-2**63, 2**64 - 1)  # all that plistlib writes

    def real(self):
        rng = self.rng
        if rng.random() < 0.3:
            return rng.choice(EDGE_FLOATS)
        if rng.random() < 0.5:
            return rng.uniform(-1e6, 1e6)
        bits = rng.getrandbits(64)
        value = struct.unpack(">d", struct.pack(">Q", bits))[0]
        return value if math.isfinite(value) else 0.5

    def scalar(self):
        rng = self.rng
        kind = rng.randrange(7)
        if kind == 0:
            return self.text()
        if kind == 1:
            return self.integer()
        if kind == 2:
            return self.real()
        if kind == 3:
            return rng.random() < 0.5
        if kind == 4:
            return bytes(rng.getrandbits(8) for _ in range(rng.randint(0, 40)))
        if kind == 5 and rng.random() < 0.3:
            return datetime.datetime(2000 + rng.randrange(30), 1 + rng.randrange(12), 1 + rng.randrange(28))
        return self.text()

    def value(self, depth):
        rng = self.rng
        if depth > 0 and self.containers and rng.random() < 0.15:
            return rng.choice(self.containers)
        if depth >= 6 or rng.random() < 0.4:
            return self.scalar()
        if rng.random() < 0.5:
            made = [self.value(depth + 1) for _ in range(rng.randint(0, 6))]
        else:
            made = {self.text(): self.value(depth + 1) for _ in range(rng.randint(0, 6))}
        self.containers.append(made)
        return made

    def root(self):
        made = {}
        for _ in range(self.rng.randint(1, 6)):
            made[self.text()] = self.value(1)
        return made


def edge_values():
    shared = ["seat", 7, ["row", 2.5]]
    nested = "deepest"
    for _ in range(200):
        nested = [nested]
    return {
        "edge-integers": {"values": EDGE_INTS},
        "edge-reals": {"values": EDGE_FLOATS},
        "edge-shared-containers": {"rows": [shared] * 10, "again": shared},
        "edge-text": {"": "", "long": "x" * 5000, "emoji \U0001F3AC": "\U0001F37F \u4f60\u597d",
                      "markup": "<dict>&amp;</dict>", "blob": bytes(range(256))},
        "edge-deep": {"deep": nested},
        "edge-empty": {"list": [], "dict": {}, "data": b""},
        "edge-dates-skipped": {"when": datetime.datetime(2026, 12, 27), "list": [1, datetime.datetime(2001, 1, 1), 2]},
    }


# XML texts plistlib reads: the engine must read them the same way.
ACCEPTED_XML = {
    "xml-leading-zeros": ("<dict><key>n</key><integer>010</integer></dict>", {"n": 10}),
    "xml-hex": ("<dict><key>n</key><integer>0x1F</integer></dict>", {"n": 31}),
    "xml-above-int64": ("<dict><key>n</key><integer>18446744073709551615</integer></dict>", {"n": 2**64 - 1}),
    "xml-blanks-around-numbers": ("<dict><key>n</key><integer> 42\n</integer><key>r</key><real>\t0.5 </real></dict>",
                                  {"n": 42, "r": 0.5}),
    "xml-infinities": ("<array><real>inf</real><real>-Infinity</real><real>+inf</real></array>",
                       [math.inf, -math.inf, math.inf]),
    "xml-entities-and-cdata": ("<array><string>&lt;&#x1F3AC;&#233;&gt;</string><string><![CDATA[<a&b>]]></string></array>",
                               ["<\U0001F3AC\u00e9>", "<a&b>"]),
}

# XML texts plistlib refuses: the engine must refuse them too.
REFUSED_XML = [
    "<dict><key>speed</key><real>__x__</real></dict>",
    "<dict><key>speed</key><real></real></dict>",
    "<dict><key>speed</key><integer>12abc</integer></dict>",
    "<dict><key>speed</key><integer>1.5</integer></dict>",
    "<dict><key>speed</key><integer></integer></dict>",
    "<dict><key>speed</key><real>1e</real></dict>",
    "<dict><key>speed</key><integer>-0x10</integer></dict>",
    "<dict><key>a</key><string>b</dict>",
    "<dict><key>a</key></dict>",
]


def xml_document(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n<plist version="1.0">' + body + '</plist>\n').encode()


def refused_by_plistlib(data):
    try:
        plistlib.loads(data)
    except Exception:  # any failure to read is a refusal
        return True
    return False


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: write_reference_plists.py OUT_DIR SEED COUNT")
    out, seed, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    manifest = []

    def write(name, data):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)

    def good(name, value, xml=None):
        files = [(name + ".xml.plist", xml if xml is not None else
                  plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=rng.random() < 0.5))]
        if xml is None:
            files.append((name + ".bin.plist", plistlib.dumps(value, fmt=plistlib.FMT_BINARY, sort_keys=rng.random() < 0.5)))
        for file, data in files:
            # What plistlib reads back from its own file: the value, except that its binary writer stores
            # -0.0 and 0.0 as one object.
            expected = canonical(plistlib.loads(data))
            if file.endswith(".xml.plist") and expected != canonical(value):
                sys.exit("plistlib does not read back its own %s" % file)
            write(file, data)
            write(file + ".expected", expected.encode())
            manifest.append("good " + file)
        return files[-1][1] if xml is None else None

    bad = []
    for name, value in edge_values().items():
        good(name, value)
    for name, (body, value) in ACCEPTED_XML.items():
        document = xml_document(body)
        if canonical(plistlib.loads(document)) != canonical(value):
            sys.exit("plistlib reads %s differently than this script expects" % name)
        good(name, value, document)
    for body in REFUSED_XML:
        if not refused_by_plistlib(xml_document(body)):
            sys.exit("plistlib reads %r, which this script lists as refused" % body)
        bad.append((".xml.plist", xml_document(body)))
    for i in range(count):
        generator = Generator(rng)
        value = generator.root()
        binary = good("random-%d" % i, value)
        if i % 10 == 0:
            xml = plistlib.dumps(value, fmt=plistlib.FMT_XML)
            bad.append((".xml.plist", xml[:rng.randint(1, len(xml) - 1)]))
            if binary:
                bad.append((".bin.plist", binary[:rng.randint(8, len(binary) - 1)]))
    for i, (suffix, data) in enumerate(bad):
        if not refused_by_plistlib(data):
            continue  # a cut that happens to leave a whole list is no refusal case
        name = "bad-%d%s" % (i, suffix)
        write(name, data)
        manifest.append("bad " + name)
    write("manifest.txt", ("\n".join(manifest) + "\n").encode())


if __name__ == "__main__":
    main()
