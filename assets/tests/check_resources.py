"""Checks the built resources folder against the asset tables and the rules the game relies on.

Each check is a named function; all run, every failure is printed with the check's name, and the exit
code is 1 when any failed. Run by ctest as assets_check."""

import argparse
import collections
import json
import os
import plistlib
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools"))

import hallmap  # noqa: E402
import rhassets  # noqa: E402

CHECKS = []


def check(fn):
    CHECKS.append(fn)
    return fn


class Context:
    def __init__(self, args):
        self.res = args.resources
        self.key_file = args.key_file
        with open(args.manifest, encoding="utf-8") as f:
            self.manifest = json.load(f)
        self.failures = []

    def path(self, name):
        return os.path.join(self.res, name)

    def expect(self, ok, message):
        if not ok:
            self.failures.append(message)
        return ok

    def load_plist(self, name):
        with open(self.path(name), "rb") as f:
            return plistlib.load(f)


# Dictionary ---------------------------------------------------------------------------------------

@check
def dictionary_has_eight_texts_per_key(ctx):
    table = rhassets.read_table("translations.tsv")
    data = ctx.load_plist("MultiLanguage.plist")
    ctx.expect(set(data) == {r["key"] for r in table}, "the dictionary's keys differ from translations.tsv")
    for key, texts in data.items():
        if not ctx.expect(isinstance(texts, list) and len(texts) == 8, f"{key!r}: not 8 texts"):
            continue
        ctx.expect(texts[0] == key, f"{key!r}: the English text differs from the key")
        ctx.expect(all(isinstance(t, str) and t.strip() for t in texts), f"{key!r}: an empty text")


@check
def dictionary_languages_follow_the_language_popup(ctx):
    # Spot values whose language is unmistakable, at the index the popup stores for that language.
    data = ctx.load_plist("MultiLanguage.plist")
    expected = {1: "Bonjour", 2: "Hallo", 3: "Hallo", 4: "Ciao", 5: "Halo", 6: "안녕하세요", 7: "你好"}
    for index, text in expected.items():
        ctx.expect(data["Hello"][index] == text, f"'Hello' at index {index} is {data['Hello'][index]!r}")


# Sounds and fonts ---------------------------------------------------------------------------------

def sound_header_ok(path):
    with open(path, "rb") as f:
        head = f.read(12)
    if path.endswith(".wav"):
        return head[:4] == b"RIFF" and head[8:12] == b"WAVE"
    if path.endswith(".mp3"):
        return head[:3] == b"ID3" or (head[0] == 0xFF and head[1] & 0xE0 == 0xE0)
    return head[:4] == b"OggS"


@check
def every_sound_is_built(ctx):
    names = [r["name"] for r in rhassets.read_table("sounds.tsv") + rhassets.read_table("music.tsv")]
    for name in names:
        path = ctx.path(name)
        if ctx.expect(os.path.isfile(path), f"sound {name!r} missing"):
            ctx.expect(os.path.getsize(path) > 500 and sound_header_ok(path), f"sound {name!r} is not audio")
        ctx.expect(name in ctx.manifest.get("sounds", []) + ctx.manifest.get("music", []),
                   f"sound {name!r} not in the manifest")


@check
def font_aliases_point_at_fonts(ctx):
    aliases = ctx.load_plist("fonts/aliases.plist")
    for row in rhassets.read_table("fonts.tsv"):
        ctx.expect(row["name"] in aliases, f"font {row['name']!r} has no alias")
    for name, target in aliases.items():
        for file in target if name == "fallback" else [target]:
            path = ctx.path(file)
            ok = os.path.isfile(path)
            if ok:
                with open(path, "rb") as f:
                    ok = f.read(4) in (b"\x00\x01\x00\x00", b"OTTO", b"true")
            ctx.expect(ok, f"font alias {name!r} -> {file!r} is not a font file")
    ctx.expect(isinstance(aliases.get("fallback"), list) and aliases["fallback"], "no fallback fonts")


# Tile map -----------------------------------------------------------------------------------------

def load_tmx(path):
    root = ET.parse(path).getroot()
    tileset = root.find("tileset")
    first_gid = int(tileset.get("firstgid"))
    walls = set()
    for tile in tileset.findall("tile"):
        names = {p.get("name") for p in tile.iter("property")}
        if "Wall" in names:
            walls.add(first_gid + int(tile.get("id")))
    layer = next(l for l in root.findall("layer") if l.get("name") == "Background")
    data = layer.find("data")
    gids = [int(v) for v in data.text.replace("\n", "").split(",") if v.strip()]
    width, height = int(root.get("width")), int(root.get("height"))
    grid = [[gids[r * width + c] in walls for c in range(width)] for r in range(height)]
    return root, tileset, data, grid


@check
def hall_map_shape(ctx):
    root, tileset, data, grid = load_tmx(ctx.path("Phase1New.tmx"))
    ctx.expect(root.get("orientation") == "orthogonal", "map not orthogonal")
    ctx.expect((int(root.get("width")), int(root.get("height"))) == (hallmap.COLUMNS, hallmap.ROWS),
               "map is not 71 x 40 tiles")
    ctx.expect((int(root.get("tilewidth")), int(root.get("tileheight"))) == (16, 16), "tiles not 16 px")
    ctx.expect(data.get("encoding") == "csv", "walk layer is not CSV")
    ctx.expect(len(grid) == hallmap.ROWS and all(len(r) == hallmap.COLUMNS for r in grid), "layer size")
    image = tileset.find("image").get("source")
    ctx.expect(png_fully_transparent(ctx.path(image)), f"tileset image {image} is not fully transparent")
    for prop in root.iter("property"):
        if prop.get("name") == "Wall":
            ctx.expect(prop.get("type") == "bool" and prop.get("value") == "true", "Wall is not bool true")


def png_fully_transparent(path):
    import cairo
    surface = cairo.ImageSurface.create_from_png(path)
    data = bytes(surface.get_data())
    return all(data[i + 3] == 0 for i in range(0, len(data), 4))


@check
def hall_walk_points_walkable_and_connected(ctx):
    _, _, _, grid = load_tmx(ctx.path("Phase1New.tmx"))
    _, points = hallmap.load()
    tiles = {}
    for name, x, y, _ in points:
        c, r = hallmap.tile_of(x, y)
        inside = 0 <= c < hallmap.COLUMNS and 0 <= r < hallmap.ROWS
        if ctx.expect(inside, f"walk point {name!r} ({x:g}, {y:g}) lies off the map"):
            if ctx.expect(not grid[r][c], f"walk point {name!r} ({x:g}, {y:g}) is on a wall tile ({c}, {r})"):
                tiles[name] = (c, r)
    if not tiles:
        return
    start = next(iter(tiles.values()))
    seen = {start}
    queue = collections.deque([start])
    while queue:
        c, r = queue.popleft()
        for dc, dr in ((1, 0), (0, 1), (-1, 0), (0, -1)):
            n = (c + dc, r + dr)
            if 0 <= n[0] < hallmap.COLUMNS and 0 <= n[1] < hallmap.ROWS and not grid[n[1]][n[0]] \
                    and n not in seen:
                seen.add(n)
                queue.append(n)
    for name, tile in tiles.items():
        ctx.expect(tile in seen, f"walk point {name!r} at tile {tile} is cut off from the others")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--key-file", required=True)
    parser.add_argument("--only", help="run only checks whose name contains this text")
    args = parser.parse_args()
    ctx = Context(args)
    failed = 0
    for fn in CHECKS:
        if args.only and args.only not in fn.__name__:
            continue
        ctx.failures = []
        try:
            fn(ctx)
        except Exception as error:  # a crash in one check is that check's failure
            ctx.failures.append(f"crashed: {type(error).__name__}: {error}")
        status = "ok" if not ctx.failures else "FAILED"
        print(f"[{status}] {fn.__name__}")
        for message in ctx.failures[:40]:
            print(f"    {message}")
        if len(ctx.failures) > 40:
            print(f"    ... and {len(ctx.failures) - 40} more")
        failed += bool(ctx.failures)
    print(f"{len(CHECKS) - failed} checks passed, {failed} failed" if not args.only else "")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
