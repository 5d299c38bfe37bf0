"""Draws every image of the catalogue (catalogue.tsv), packs the frames into the atlases and writes the
images loaded by name.

An atlas is NAME.plist (frames/metadata layout, format 2, untrimmed, never rotated) and its page
NAME.rhta: "RHTA", version byte 1, 16 random IV bytes, then the page PNG enciphered with AES-128-CTR
under the build's texture key, the IV being the initial 128-bit big-endian counter. A plain copy of
each page goes to the screenshots folder for people to look at."""

import io
import os
import plistlib
from concurrent.futures import ProcessPoolExecutor

import cairo

import catalogue
import rhassets

PAGE_LIMIT = 2048
PADDING = 2
MAGIC = b"RHTA"
VERSION = 1


def render(row):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, row.w, row.h)
    cr = cairo.Context(surface)
    try:
        catalogue.look_function(row.look)(cr, row.w, row.h, row.colour, row.text, row.arg)
    except Exception as error:
        raise RuntimeError(f"catalogue.tsv:{row.line}: drawing {row.name} failed: {error!r}") from None
    surface.flush()
    out = io.BytesIO()
    surface.write_to_png(out)
    return row.name, out.getvalue()


def pack(sizes):
    """Shelf packing, tallest first: returns (page width, page height, {name: (x, y)}) or None."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    widest = max(w for w, _ in sizes.values()) + 2 * PADDING
    area = sum((w + PADDING) * (h + PADDING) for w, h in sizes.values())
    for width in (256, 512, 1024, 1152, 1536, 2048):
        if width < widest or width * width * 2 < area:
            continue
        x = y = PADDING
        shelf = 0
        places = {}
        for name in order:
            w, h = sizes[name]
            if x + w + PADDING > width:
                x, y = PADDING, y + shelf + PADDING
                shelf = 0
            places[name] = (x, y)
            x += w + PADDING
            shelf = max(shelf, h)
        height = y + shelf + PADDING
        height = (height + 3) // 4 * 4
        if height <= PAGE_LIMIT:
            return width, height, places
    return None


def encipher(png, key_hex, iv):
    out = rhassets.run_bytes(["openssl", "enc", "-aes-128-ctr", "-K", key_hex, "-iv", iv.hex()], png)
    return MAGIC + bytes([VERSION]) + iv + out


def build_atlas(name, rows, images, out, screenshots, key_hex):
    sizes = {r.name: (r.w, r.h) for r in rows}
    packed = pack(sizes)
    if packed is None:
        rhassets.fail(f"{name}: the frames do not fit one {PAGE_LIMIT} x {PAGE_LIMIT} page")
    width, height, places = packed
    page = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    cr = cairo.Context(page)
    frames = {}
    for r in rows:
        x, y = places[r.name]
        img = cairo.ImageSurface.create_from_png(io.BytesIO(images[r.name]))
        cr.set_source_surface(img, x, y)
        cr.paint()
        frames[r.name] = {
            "frame": f"{{{{{x},{y}}},{{{r.w},{r.h}}}}}",
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": f"{{{{0,0}},{{{r.w},{r.h}}}}}",
            "sourceSize": f"{{{r.w},{r.h}}}",
        }
    page.flush()
    buf = io.BytesIO()
    page.write_to_png(buf)
    png = buf.getvalue()
    stem = name[:-len(".plist")]
    rhassets.write_if_changed(os.path.join(screenshots, stem + ".png"), png)
    texture = stem + ".rhta"
    with open(os.path.join(out, texture), "wb") as f:
        f.write(encipher(png, key_hex, os.urandom(16)))
    plist = {"frames": frames, "metadata": {"format": 2, "textureFileName": texture,
                                             "realTextureFileName": texture,
                                             "size": f"{{{width},{height}}}"}}
    rhassets.write_if_changed(os.path.join(out, name), plistlib.dumps(plist, sort_keys=True))
    return texture


def main():
    def extra(p):
        p.add_argument("--key-file", required=True)
        p.add_argument("--screenshots", required=True)
    args = rhassets.parse_args(__doc__, extra)
    with open(args.key_file) as f:
        key_hex = f.read().strip()
    if len(key_hex) != 32:
        rhassets.fail(f"{args.key_file}: the texture key is not 32 hex digits")
    rows = catalogue.load()
    os.makedirs(args.screenshots, exist_ok=True)
    with ProcessPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        images = dict(pool.map(render, rows, chunksize=8))
    files = []
    for r in rows:
        if r.as_file:
            rhassets.write_if_changed(os.path.join(args.out, r.name), images[r.name])
            files.append(r.name)
    atlases = {}
    for atlas in catalogue.ATLASES:
        members = [r for r in rows if r.atlas == atlas]
        texture = build_atlas(atlas, members, images, args.out, args.screenshots, key_hex)
        atlases[atlas] = sorted(r.name for r in members)
        files += [atlas, texture]
    rhassets.write_manifest_part(args.work, "art", {
        "files": sorted(files),
        "frames": sorted(r.name for r in rows if r.atlas),
        "images": sorted(r.name for r in rows if r.as_file),
        "atlases": atlases,
    })


if __name__ == "__main__":
    main()
