"""Poses a generated skeleton (setup pose, or an animation at a time, sampled linearly) and gives the
world corners of its visible attachments; draws contact sheets for people to look at. Used by the
check (bounds, origin at the feet) and by the resource build (screenshots/skeletons)."""

import math

import cairo


def sample(keys, t, fields, default):
    if not keys:
        return default
    if t <= keys[0]["time"]:
        return tuple(keys[0].get(f, d) for f, d in zip(fields, default))
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t <= b["time"]:
            span = b["time"] - a["time"]
            u = 0 if span <= 0 or a.get("curve") == "stepped" else (t - a["time"]) / span
            return tuple(a.get(f, d) + (b.get(f, d) - a.get(f, d)) * u for f, d in zip(fields, default))
    return tuple(keys[-1].get(f, d) for f, d in zip(fields, default))


def mul(m, n):
    a, b, c, d, tx, ty = m
    e, f, g, h, ux, uy = n
    return (a * e + c * f, b * e + d * f, a * g + c * h, b * g + d * h, a * ux + c * uy + tx, b * ux + d * uy + ty)


def local(x, y, rot, sx, sy):
    r = math.radians(rot)
    return (math.cos(r) * sx, math.sin(r) * sx, -math.sin(r) * sy, math.cos(r) * sy, x, y)


def apply(m, x, y):
    a, b, c, d, tx, ty = m
    return a * x + c * y + tx, b * x + d * y + ty


def pose(doc, animation=None, t=0.0):
    """World matrices of the bones, and the slot -> (attachment name or None, alpha) in draw order."""
    anim = doc["animations"].get(animation, {}) if animation else {}
    world = {}
    for bone in doc["bones"]:
        tl = anim.get("bones", {}).get(bone["name"], {})
        (angle,) = sample(tl.get("rotate"), t, ("angle",), (0,))
        dx, dy = sample(tl.get("translate"), t, ("x", "y"), (0, 0))
        sx, sy = sample(tl.get("scale"), t, ("x", "y"), (1, 1))
        m = local(bone.get("x", 0) + dx, bone.get("y", 0) + dy, bone.get("rotation", 0) + angle,
                  bone.get("scaleX", 1) * sx, bone.get("scaleY", 1) * sy)
        parent = bone.get("parent")
        world[bone["name"]] = mul(world[parent], m) if parent else m
    slots = []
    for slot in doc["slots"]:
        name = slot.get("attachment")
        keys = anim.get("slots", {}).get(slot["name"], {}).get("attachment")
        if keys:
            for k in keys:
                if k["time"] <= t + 1e-9:
                    name = k["name"]
        alpha = int(slot.get("color", "ffffffff")[6:8], 16) / 255
        slots.append((slot, name, alpha))
    return world, slots


def corners(doc, world, slot, name):
    skin = doc["skins"][0]["attachments"]
    a = skin[slot["name"]][name]
    w, h = a["width"], a["height"]
    m = mul(world[slot["bone"]], local(a.get("x", 0), a.get("y", 0), a.get("rotation", 0),
                                       a.get("scaleX", 1), a.get("scaleY", 1)))
    return [apply(m, x, y) for x, y in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))], m


def bounds(doc, animation=None, t=0.0, skip=("Glow", "Shadow")):
    world, slots = pose(doc, animation, t)
    xs, ys = [], []
    for slot, name, alpha in slots:
        if name is None or alpha == 0 or slot["name"] in skip:
            continue
        pts, _ = corners(doc, world, slot, name)
        xs += [p[0] for p in pts]
        ys += [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def read_atlas(path):
    regions, page = {}, None
    current = None
    with open(path) as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip():
                continue
            if page is None:
                page = line.strip()
                continue
            if ":" in line and not line.startswith(" ") and current is None:
                continue
            if not line.startswith(" ") and ":" not in line:
                current = line.strip()
                regions[current] = {}
            elif line.startswith(" ") and current:
                key, value = line.strip().split(":", 1)
                regions[current][key] = [v.strip() for v in value.split(",")]
    return page, regions


def draw_sheet(doc, page_surface, regions, frames, cell=200, scale=1.0):
    """frames: list of (animation or None, time). Returns a surface with one cell per frame."""
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, cell * len(frames), cell)
    cr = cairo.Context(sheet)
    cr.set_source_rgb(0.93, 0.9, 0.85)
    cr.paint()
    for i, (anim, t) in enumerate(frames):
        world, slots = pose(doc, anim, t)
        for slot, name, alpha in slots:
            if name is None or alpha == 0:
                continue
            reg = regions[name]
            x, y = (int(v) for v in reg["xy"])
            w, h = (int(v) for v in reg["size"])
            _, m = corners(doc, world, slot, name)
            cr.save()
            # Cell space: origin at the feet, y up, centred at the bottom of the cell.
            cr.translate(i * cell + cell / 2, cell - 12)
            cr.scale(scale, -scale)
            cr.transform(cairo.Matrix(*m))
            cr.scale(1, -1)
            cr.rectangle(-w / 2, -h / 2, w, h)
            cr.clip()
            cr.set_source_surface(page_surface, -w / 2 - x, -h / 2 - y)
            cr.paint_with_alpha(alpha)
            cr.restore()
    return sheet
