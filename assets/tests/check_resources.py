"""Checks the built resources folder against the asset tables and the rules the game relies on.

Each check is a named function; all run, every failure is printed with the check's name, and the exit
code is 1 when any failed. Run by ctest as assets_check."""

import argparse
import collections
import io
import json
import math
import os
import plistlib
import subprocess
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools"))

import walkmap  # noqa: E402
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


@check
def size_words_differ_in_every_language(ctx):
    # The size games compare the shown words, so each language needs three different ones.
    data = ctx.load_plist("MultiLanguage.plist")
    words = [data.get(key) for key in ("Large", "Medium", "Small")]
    if not ctx.expect(all(isinstance(w, list) and len(w) == 8 for w in words), "a size word is missing"):
        return
    for language in range(8):
        texts = [w[language] for w in words]
        ctx.expect(len(set(texts)) == 3, f"language {language}: the size words {texts} are not all different")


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
def walk_maps_shape(ctx):
    for map_name in walkmap.MAPS:
        root, tileset, data, grid = load_tmx(ctx.path(map_name))
        ctx.expect(root.get("orientation") == "orthogonal", f"{map_name}: not orthogonal")
        ctx.expect((int(root.get("width")), int(root.get("height"))) == (walkmap.COLUMNS, walkmap.ROWS),
                   f"{map_name}: not 71 x 40 tiles")
        ctx.expect((int(root.get("tilewidth")), int(root.get("tileheight"))) == (16, 16),
                   f"{map_name}: tiles not 16 px")
        ctx.expect(data.get("encoding") == "csv", f"{map_name}: walk layer is not CSV")
        ctx.expect(len(grid) == walkmap.ROWS and all(len(r) == walkmap.COLUMNS for r in grid),
                   f"{map_name}: layer size")
        image = tileset.find("image").get("source")
        ctx.expect(png_fully_transparent(ctx.path(image)), f"{map_name}: tileset image {image} is not fully transparent")
        for prop in root.iter("property"):
            if prop.get("name") == "Wall":
                ctx.expect(prop.get("type") == "bool" and prop.get("value") == "true",
                           f"{map_name}: Wall is not bool true")
        ctx.expect(any(any(line) for line in grid), f"{map_name}: no wall at all")


def png_fully_transparent(path):
    import cairo
    surface = cairo.ImageSurface.create_from_png(path)
    data = bytes(surface.get_data())
    return all(data[i + 3] == 0 for i in range(0, len(data), 4))


def reachable_from(grid, start):
    seen = {start}
    queue = collections.deque([start])
    while queue:
        c, r = queue.popleft()
        for dc, dr in ((1, 0), (0, 1), (-1, 0), (0, -1)):
            n = (c + dc, r + dr)
            if 0 <= n[0] < walkmap.COLUMNS and 0 <= n[1] < walkmap.ROWS and not grid[n[1]][n[0]] \
                    and n not in seen:
                seen.add(n)
                queue.append(n)
    return seen


@check
def walk_points_walkable_and_connected(ctx):
    for map_name, table in walkmap.MAPS.items():
        _, _, _, grid = load_tmx(ctx.path(map_name))
        layout = walkmap.load(table)
        tiles = {}
        for name, x, y, _ in layout.points:
            c, r = walkmap.tile_of(x, y)
            inside = 0 <= c < walkmap.COLUMNS and 0 <= r < walkmap.ROWS
            if ctx.expect(inside, f"{map_name}: walk point {name!r} ({x:g}, {y:g}) lies off the map"):
                if ctx.expect(not grid[r][c],
                              f"{map_name}: walk point {name!r} ({x:g}, {y:g}) is on a wall tile ({c}, {r})"):
                    tiles[name] = (c, r)
        if not tiles:
            ctx.expect(False, f"{map_name}: no walk point")
            continue
        seen = reachable_from(grid, next(iter(tiles.values())))
        for name, tile in tiles.items():
            ctx.expect(tile in seen, f"{map_name}: walk point {name!r} at tile {tile} is cut off from the others")


@check
def walk_map_clear_stretches_hold_no_wall(ctx):
    for map_name, table in walkmap.MAPS.items():
        _, _, _, grid = load_tmx(ctx.path(map_name))
        for name, *rect in walkmap.load(table).clear:
            walls = [(c, r) for c, r in walkmap.tiles_in(rect) if grid[r][c]]
            ctx.expect(not walls, f"{map_name}: {name!r} has wall tiles {walls}")


# Art and atlases ----------------------------------------------------------------------------------

class Image:
    """Straight access to a PNG's alpha channel and pixel bytes (Cairo ARGB32, premultiplied)."""

    def __init__(self, surface, x=0, y=0, w=None, h=None):
        self.surface = surface
        self.data = bytes(surface.get_data())
        self.stride = surface.get_stride()
        self.x0, self.y0 = x, y
        self.w = surface.get_width() if w is None else w
        self.h = surface.get_height() if h is None else h

    def alpha(self, x, y):
        return self.data[(self.y0 + y) * self.stride + (self.x0 + x) * 4 + 3]

    def pixel(self, x, y):
        i = (self.y0 + y) * self.stride + (self.x0 + x) * 4
        return self.data[i:i + 4]

    def rows(self):
        for y in range(self.h):
            i = (self.y0 + y) * self.stride + self.x0 * 4
            yield self.data[i:i + self.w * 4]


def png_image(data):
    import cairo
    return Image(cairo.ImageSurface.create_from_png(io.BytesIO(data)))


def decipher(path, key_hex):
    with open(path, "rb") as f:
        blob = f.read()
    if blob[:4] != b"RHTA" or blob[4] != 1 or len(blob) < 21:
        raise ValueError(f"{path}: no RHTA header")
    iv = blob[5:21]
    out = subprocess.run(["openssl", "enc", "-d", "-aes-128-ctr", "-K", key_hex, "-iv", iv.hex()],
                         input=blob[21:], capture_output=True, check=True)
    return out.stdout


def parse_rect(text):
    nums = [int(float(v)) for v in text.replace("{", " ").replace("}", " ").replace(",", " ").split()]
    return nums


class Art:
    """Loads every atlas page and image file once for the art checks."""

    def __init__(self, ctx):
        import catalogue
        self.rows = catalogue.load()
        with open(ctx.key_file) as f:
            key = f.read().strip()
        self.frames = {}   # frame name -> (atlas, Image view)
        self.pages = {}
        for atlas in catalogue.ATLASES:
            plist = ctx.load_plist(atlas)
            meta = plist["metadata"]
            page = png_image(decipher(ctx.path(meta["textureFileName"]), key))
            self.pages[atlas] = (plist, page)
            for name, f in plist["frames"].items():
                x, y, w, h = parse_rect(f["frame"])
                self.frames[name] = (atlas, Image(page.surface, x, y, w, h), f)
        self.files = {}
        for r in self.rows:
            if r.as_file and os.path.isfile(ctx.path(r.name)):
                with open(ctx.path(r.name), "rb") as f:
                    self.files[r.name] = png_image(f.read())

    def image(self, name):
        if name in self.frames:
            return self.frames[name][1]
        return self.files.get(name)


_art = None


def art(ctx):
    global _art
    if _art is None:
        _art = Art(ctx)
    return _art


@check
def atlas_pages_are_enciphered_pngs_within_limits(ctx):
    a = art(ctx)
    for atlas, (plist, page) in a.pages.items():
        meta = plist["metadata"]
        ctx.expect(meta.get("format") == 2, f"{atlas}: metadata format is not 2")
        ctx.expect(meta["textureFileName"] == atlas.replace(".plist", ".rhta"), f"{atlas}: texture name")
        w, h = parse_rect(meta["size"])
        ctx.expect((w, h) == (page.w, page.h), f"{atlas}: size {w}x{h} but the page is {page.w}x{page.h}")
        ctx.expect(w <= 2048 and h <= 2048, f"{atlas}: page {w}x{h} exceeds 2048")
        boxes = []
        for name, f in plist["frames"].items():
            x, y, fw, fh = parse_rect(f["frame"])
            ctx.expect(f["rotated"] is False, f"{name}: rotated")
            ctx.expect(0 <= x and 0 <= y and x + fw <= w and y + fh <= h, f"{name}: outside its page")
            ctx.expect(parse_rect(f["sourceSize"]) == [fw, fh], f"{name}: trimmed size differs")
            boxes.append((x, y, x + fw, y + fh, name))
        boxes.sort()
        for i, (x0, y0, x1, y1, n) in enumerate(boxes):
            for bx0, by0, bx1, by1, m in boxes[i + 1:]:
                if bx0 >= x1:
                    break
                ctx.expect(by0 >= y1 or by1 <= y0, f"{atlas}: {n} overlaps {m}")


@check
def every_catalogue_image_is_built_at_its_size(ctx):
    a = art(ctx)
    for r in a.rows:
        if r.atlas:
            if ctx.expect(r.name in a.frames and a.frames[r.name][0] == r.atlas,
                          f"frame {r.name} missing from {r.atlas}"):
                img = a.frames[r.name][1]
                ctx.expect((img.w, img.h) == (r.w, r.h), f"frame {r.name} is {img.w}x{img.h}, not {r.w}x{r.h}")
                ctx.expect(any(any(row[3::4]) for row in img.rows()), f"frame {r.name} is blank")
        if r.as_file:
            img = a.files.get(r.name)
            if ctx.expect(img is not None, f"image file {r.name} missing"):
                ctx.expect((img.w, img.h) == (r.w, r.h), f"file {r.name} is {img.w}x{img.h}")
        for kind, names in (("frames", [r.name] if r.atlas else []), ("images", [r.name] if r.as_file else [])):
            for n in names:
                ctx.expect(n in ctx.manifest.get(kind, []), f"{n} not in the manifest's {kind}")


@check
def names_loaded_both_ways_have_the_same_pixels(ctx):
    a = art(ctx)
    for r in a.rows:
        if r.atlas and r.as_file and r.name in a.files and r.name in a.frames:
            ctx.expect(list(a.frames[r.name][1].rows()) == list(a.files[r.name].rows()),
                       f"{r.name}: the frame and the file differ")


def rule_stencil_disc(ctx, img, name, radius):
    radius = float(radius)
    cx, cy = img.w / 2, img.h / 2
    for y in range(img.h):
        for x in range(img.w):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d < radius - 1.5:
                if not ctx.expect(img.alpha(x, y) > 51, f"{name}: clear at distance {d:.1f} inside the hole"):
                    return
            elif d > radius + 1.5 and not ctx.expect(img.alpha(x, y) <= 51, f"{name}: opaque at {d:.1f}"):
                return


def rule_dimmer(ctx, img, name):
    alphas = {img.alpha(x, y) for y in range(0, img.h, 7) for x in range(0, img.w, 7)}
    ctx.expect(max(alphas) <= 210, f"{name}: opaque ({max(alphas)}) somewhere, not see-through")
    ctx.expect(min(alphas) >= 60, f"{name}: nearly clear ({min(alphas)}) somewhere, it would not dim")


def rule_fingertip(ctx, img, name, anchor):
    ax, ay = (float(v) for v in anchor.split(","))
    tip_x, tip_y = ax * img.w, (1 - ay) * img.h   # anchor space has y up
    top = next((y for y in range(img.h) if any(img.alpha(x, y) > 128 for x in range(img.w))), None)
    xs = [x for x in range(img.w) if img.alpha(x, top) > 128] if top is not None else []
    ok = top is not None and abs(top - tip_y) <= 3 and abs((min(xs) + max(xs)) / 2 - tip_x) <= 4
    ctx.expect(ok, f"{name}: the topmost opaque pixel is not at the anchor ({tip_x:.0f}, {tip_y:.0f})")


def mirrored_difference(img, flip):
    worst = 0
    for y in range(img.h):
        for x in range(img.w):
            fx, fy = flip(x, y)
            worst = max(worst, abs(img.alpha(x, y) - img.alpha(fx, fy)))
    return worst


def rule_mirror(ctx, img, name):
    ctx.expect(mirrored_difference(img, lambda x, y: (img.w - 1 - x, y)) <= 40, f"{name}: not mirror-symmetric")


def rule_turn180(ctx, img, name):
    worst = mirrored_difference(img, lambda x, y: (img.w - 1 - x, img.h - 1 - y))
    ctx.expect(worst <= 40, f"{name}: looks different turned upside down")


def rule_pivot_centre(ctx, img, name):
    rule_mirror(ctx, img, name)
    upper = sum(img.alpha(x, y) for y in range(img.h // 2) for x in range(img.w))
    lower = sum(img.alpha(x, y) for y in range(img.h // 2, img.h) for x in range(img.w))
    ctx.expect(upper > 3 * lower, f"{name}: not drawn from the centre upward (turns about its middle)")


def rule_half(ctx, img, name, side):
    other = range(img.w // 2 + 2, img.w) if side == "left" else range(0, img.w // 2 - 2)
    own = range(0, img.w // 2 - 2) if side == "left" else range(img.w // 2 + 2, img.w)
    ctx.expect(all(img.alpha(x, y) == 0 for y in range(img.h) for x in other), f"{name}: draws on the other half")
    ctx.expect(sum(img.alpha(x, y) > 0 for y in range(img.h) for x in own) > img.w * img.h / 6,
               f"{name}: its own half is nearly empty")


def rule_same_size(ctx, img, name, other, a):
    o = a.image(other)
    ctx.expect(o is not None and (o.w, o.h) == (img.w, img.h), f"{name}: not the size of {other}")


def rule_max_w(ctx, img, name, width):
    ctx.expect(img.w <= int(width), f"{name}: {img.w} wide, more than {width}")


def rule_clear_middle(ctx, img, name, fraction):
    f = float(fraction)
    x0, x1 = int(img.w * (1 - f) / 2), int(img.w * (1 + f) / 2)
    y0, y1 = int(img.h * (1 - f) / 2), int(img.h * (1 + f) / 2)
    worst = max(img.alpha(x, y) for y in range(y0, y1) for x in range(x0, x1))
    ctx.expect(worst <= 100, f"{name}: its middle is covered (alpha {worst}), hiding what lies under it")


def rule_holds(ctx, img, name, spec):
    v = [float(x) for x in spec.split(",")]
    x, y = v[0], v[1]
    w, h = (v[2], v[3]) if len(v) == 4 else (0, 0)
    ok = 0 <= x - w / 2 and x + w / 2 <= img.w and 0 <= y - h / 2 and y + h / 2 <= img.h
    ctx.expect(ok, f"{name} ({img.w}x{img.h}): a child at ({spec}) lies outside it")


def rule_min_w(ctx, img, name, width):
    ctx.expect(img.w >= int(width), f"{name}: {img.w} wide, less than {width}")


def rule_clear_below(ctx, img, name, fraction):
    top = math.ceil(img.h * float(fraction))
    worst = max((img.alpha(x, y) for y in range(top, img.h) for x in range(img.w)), default=0)
    ctx.expect(worst == 0, f"{name}: drawn below row {top} (alpha {worst}), covering what should show")


def rule_faint(ctx, img, name, limit):
    worst = max(img.alpha(x, y) for y in range(img.h) for x in range(img.w))
    ctx.expect(worst <= int(limit), f"{name}: alpha {worst} somewhere, more than {limit}")


def rule_surrounds(ctx, img, name, spec, a):
    other, dx, dy = spec.split(",")
    o = a.image(other)
    if not ctx.expect(o is not None, f"{name}: no {other} to surround"):
        return
    dx, dy = float(dx), float(dy)
    margins = (img.w / 2 - (o.w / 2 + dx), img.w / 2 - (o.w / 2 - dx),
               img.h / 2 - (o.h / 2 + dy), img.h / 2 - (o.h / 2 - dy))
    ctx.expect(min(margins) >= 2, f"{name}: does not reach beyond {other} on every side (margins {margins})")


def rule_covers(ctx, img, name, spec):
    x, y, w, h = (float(v) for v in spec.split(","))
    inside_w = max(0.0, min(img.w, x + w / 2) - max(0.0, x - w / 2))
    inside_h = max(0.0, min(img.h, y + h / 2) - max(0.0, y - h / 2))
    share = inside_w * inside_h / (w * h)
    ctx.expect(share >= 0.9, f"{name}: covers only {share:.0%} of its {w:g} x {h:g} tap box")


@check
def catalogue_rules_hold(ctx):
    a = art(ctx)
    for r in a.rows:
        img = a.image(r.name)
        if img is None:
            continue
        for rule in r.rules:
            kind, _, value = rule.partition(":")
            if kind == "stencil_disc":
                rule_stencil_disc(ctx, img, r.name, value)
            elif kind == "dimmer":
                rule_dimmer(ctx, img, r.name)
            elif kind == "fingertip":
                rule_fingertip(ctx, img, r.name, value)
            elif kind == "mirror":
                rule_mirror(ctx, img, r.name)
            elif kind == "turn180":
                rule_turn180(ctx, img, r.name)
            elif kind == "pivot_centre":
                rule_pivot_centre(ctx, img, r.name)
            elif kind == "half":
                rule_half(ctx, img, r.name, value)
            elif kind == "same_size":
                rule_same_size(ctx, img, r.name, value, a)
            elif kind == "max_w":
                rule_max_w(ctx, img, r.name, value)
            elif kind == "holds":
                rule_holds(ctx, img, r.name, value)
            elif kind == "clear_middle":
                rule_clear_middle(ctx, img, r.name, value)
            elif kind == "min_w":
                rule_min_w(ctx, img, r.name, value)
            elif kind == "clear_below":
                rule_clear_below(ctx, img, r.name, value)
            elif kind == "faint":
                rule_faint(ctx, img, r.name, value)
            elif kind == "surrounds":
                rule_surrounds(ctx, img, r.name, value, a)
            elif kind == "covers":
                rule_covers(ctx, img, r.name, value)
            else:
                ctx.expect(False, f"{r.name}: unknown rule {rule!r}")


# Skeletons ----------------------------------------------------------------------------------------

STANDING = ("front", "side", "back", "cross")
NATURAL_SECONDS = (0.3, 4.0)


def animation_duration(anim):
    times = [k["time"] for group in ("bones", "slots") for tl in anim.get(group, {}).values()
             for keys in tl.values() for k in keys]
    return max(times) if times else 0.0


def load_skeleton(ctx, stem):
    with open(ctx.path(stem + ".json"), encoding="utf-8") as f:
        return json.load(f)


@check
def every_listed_animation_exists_with_a_natural_length(ctx):
    motions = {r["animation"]: float(r["seconds"]) for r in rhassets.read_table("skeleton_motions.tsv")}
    for row in rhassets.read_table("skeleton_animations.tsv"):
        stem = row["file"]
        if not ctx.expect(os.path.isfile(ctx.path(stem + ".json")), f"skeleton {stem}.json missing"):
            continue
        doc = load_skeleton(ctx, stem)
        ctx.expect(doc["skeleton"].get("spine") == "3.8.99", f"{stem}: not the 3.8 export format")
        names = list(doc["animations"])
        listed = row["animations"].split()
        ctx.expect(names[:1] == listed[:1], f"{stem}: the first animation is {names[:1]}, not {listed[0]}")
        for a in listed:
            if not ctx.expect(a in doc["animations"], f"{stem}: no animation {a!r}"):
                continue
            d = animation_duration(doc["animations"][a])
            lo, hi = NATURAL_SECONDS
            ctx.expect(lo <= d <= hi, f"{stem}: {a} lasts {d:g} s, not a natural pace")
            ctx.expect(abs(d - motions[a]) < 1e-6, f"{stem}: {a} lasts {d:g} s, the table says {motions[a]:g}")
        ctx.expect(sorted(ctx.manifest.get("skeletons", {}).get(stem, [])) == sorted(listed),
                   f"{stem}: the manifest's animations differ")


@check
def hand_props_are_attachments_shown_by_their_animations(ctx):
    props = {r["animation"]: r["prop"] for r in rhassets.read_table("skeleton_motions.tsv") if r["prop"] != "-"}
    for row in rhassets.read_table("skeleton_animations.tsv"):
        stem = row["file"]
        if not os.path.isfile(ctx.path(stem + ".json")):
            continue
        doc = load_skeleton(ctx, stem)
        held = doc["skins"][0]["attachments"].get("HandProp", {})
        for name in row["animations"].split():
            prop = props.get(name)
            if prop is None or name not in doc["animations"]:
                continue
            keys = doc["animations"][name].get("slots", {}).get("HandProp", {}).get("attachment", [])
            shown = keys[0]["name"] if keys and keys[0]["time"] == 0 else None
            ctx.expect(shown == prop, f"{stem}: {name} starts with {shown!r} in the hand, not {prop!r}")
            ctx.expect(prop in held, f"{stem}: no HandProp attachment {prop!r} for {name}")


@check
def an_animation_lasts_as_long_on_every_pose_of_its_figure(ctx):
    # The screening hall plays a serve on the servant's side pose and times it on the back pose.
    lengths = collections.defaultdict(dict)
    for row in rhassets.read_table("skeleton_animations.tsv"):
        if not os.path.isfile(ctx.path(row["file"] + ".json")):
            continue
        doc = load_skeleton(ctx, row["file"])
        for name, anim in doc["animations"].items():
            lengths[(row["figure"], name)][row["file"]] = animation_duration(anim)
    for (figure, name), per_file in lengths.items():
        ctx.expect(max(per_file.values()) - min(per_file.values()) < 1e-6,
                   f"{figure}: {name} lasts differently on its poses {per_file}")


@check
def every_skeleton_has_a_hidden_unkeyed_glow_slot(ctx):
    for row in rhassets.read_table("skeleton_animations.tsv"):
        stem = row["file"]
        if not os.path.isfile(ctx.path(stem + ".json")):
            continue
        doc = load_skeleton(ctx, stem)
        glow = [s for s in doc["slots"] if s["name"] == "Glow"]
        if not ctx.expect(len(glow) == 1, f"{stem}: {len(glow)} slots named Glow"):
            continue
        slot = glow[0]
        ctx.expect(slot.get("color", "ffffffff")[6:8] == "00", f"{stem}: Glow is not hidden (alpha) in setup")
        att = slot.get("attachment")
        ctx.expect(att is not None and att in doc["skins"][0]["attachments"].get("Glow", {}),
                   f"{stem}: Glow has no setup attachment, so showing it would show nothing")
        for name, anim in doc["animations"].items():
            ctx.expect("Glow" not in anim.get("slots", {}), f"{stem}: {name} keys the Glow slot")


@check
def skeletons_use_region_attachments_from_their_atlas(ctx):
    import skeleton_pose
    for row in rhassets.read_table("skeleton_animations.tsv"):
        stem = row["file"]
        if not os.path.isfile(ctx.path(stem + ".json")):
            continue
        doc = load_skeleton(ctx, stem)
        ctx.expect(isinstance(doc["skins"], list) and doc["skins"][0]["name"] == "default",
                   f"{stem}: skins are not the 3.8 array with a default skin")
        page, regions = skeleton_pose.read_atlas(ctx.path(stem + ".atlas"))
        if not ctx.expect(os.path.isfile(ctx.path(page)), f"{stem}: atlas page {page} missing"):
            continue
        with open(ctx.path(page), "rb") as f:
            img = png_image(f.read())
        for slot, attachments in doc["skins"][0]["attachments"].items():
            for name, a in attachments.items():
                ctx.expect(a.get("type", "region") == "region", f"{stem}: {slot}/{name} is not a region")
                reg = regions.get(a.get("path", name))
                if ctx.expect(reg is not None, f"{stem}: {name} not in the atlas"):
                    x, y = (int(v) for v in reg["xy"])
                    w, h = (int(v) for v in reg["size"])
                    ctx.expect(x + w <= img.w and y + h <= img.h, f"{stem}: region {name} outside the page")
        slot_names = {s["name"] for s in doc["slots"]}
        for anim_name, anim in doc["animations"].items():
            for slot, tl in anim.get("slots", {}).items():
                ctx.expect(slot in slot_names, f"{stem}: {anim_name} keys unknown slot {slot}")
                for key in tl.get("attachment", []):
                    ctx.expect(key["name"] is None or key["name"] in doc["skins"][0]["attachments"].get(slot, {}),
                               f"{stem}: {anim_name} shows a missing attachment {key['name']}")


@check
def figures_stand_on_their_origin_at_a_fitting_height(ctx):
    import skeleton_pose
    for row in rhassets.read_table("skeleton_animations.tsv"):
        stem = row["file"]
        if not os.path.isfile(ctx.path(stem + ".json")):
            continue
        doc = load_skeleton(ctx, stem)
        x0, y0, x1, y1 = skeleton_pose.bounds(doc)
        low, high = (150, 180) if row["pose"] in STANDING else (110, 160)
        ctx.expect(abs(y0) <= 2, f"{stem}: the feet are at y {y0:.1f}, not at the origin")
        ctx.expect(low <= y1 - y0 <= high, f"{stem}: {y1 - y0:.0f} high, outside {low}-{high}")
        ctx.expect(x0 < 0 < x1 and max(-x0, x1) < 60, f"{stem}: not centred on its origin ({x0:.0f}..{x1:.0f})")


# Particles ----------------------------------------------------------------------------------------

@check
def every_particle_effect_loads_and_bursts_end(ctx):
    for row in rhassets.read_table("particles.tsv"):
        name = row["name"]
        if not ctx.expect(os.path.isfile(ctx.path(name)), f"particle {name} missing"):
            continue
        d = ctx.load_plist(name)
        for key in ("maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "emitterType",
                    "textureFileName", "blendFuncSource", "blendFuncDestination", "startParticleSize"):
            ctx.expect(key in d, f"{name}: no {key}")
        ctx.expect((d.get("blendFuncSource"), d.get("blendFuncDestination")) in ((770, 771), (770, 1)),
                   f"{name}: blending is neither normal nor additive")
        tex = d.get("textureFileName", "")
        ctx.expect(os.path.isfile(ctx.path(tex)) and tex.endswith(".png"), f"{name}: texture {tex!r} not built")
        ends = d["duration"] + d["particleLifespan"] + d["particleLifespanVariance"]
        if row["kind"] == "burst":
            ctx.expect(d["duration"] > 0 and ends <= 1.5, f"{name}: a burst that ends after {ends:g} s")
        else:
            ctx.expect(d["duration"] == -1, f"{name}: a trail that stops")
        ctx.expect(name in ctx.manifest.get("particles", []), f"{name} not in the manifest")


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
