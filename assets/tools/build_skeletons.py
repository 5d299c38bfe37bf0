"""Writes every character skeleton (skeleton_animations.tsv) from one parametrised figure: NAME.json in
the skeletal tool's 3.8 JSON export format, NAME.atlas (libgdx text atlas) and its page NAME.png.

The rig: root at the feet; hip; legs from the hip; torso; head on the torso; arms at the shoulders;
region attachments only. Slots that change with the animation (props, eyes, crossed arms, the head's
tint) are keyed at the start of every animation, so no animation inherits another's state. The slot
"Glow" (the selection highlight) is first in draw order, holds its attachment in the setup pose with
the slot colour's alpha at 0 (hidden), and no animation keys it: showing it means setting its alpha
to 1."""

import io
import json
import os
from concurrent.futures import ProcessPoolExecutor

import cairo

import build_art
import figure_art
import rhassets
import skeleton_pose

SPINE_VERSION = "3.8.99"
EASE = {"curve": 0.25, "c2": 0, "c3": 0.75, "c4": 1}
BASE_HEIGHT = 167.0

# Animations that show food or drink in the hand (the prop column of skeleton_motions.tsv): eating
# and drinking on the customers' sitting poses, serving on the servant's side and back poses.
HAND_PROP_OF = {r["animation"]: r["prop"] for r in rhassets.read_table("skeleton_motions.tsv")
                if r["prop"] not in ("-", "newspaper")}


def load_tables():
    figures = {r["name"]: r for r in rhassets.read_table("figures.tsv")}
    durations = {r["animation"]: float(r["seconds"]) for r in rhassets.read_table("skeleton_motions.tsv")}
    skeletons = []
    for r in rhassets.read_table("skeleton_animations.tsv"):
        if r["figure"] not in figures:
            rhassets.fail(f"skeleton_animations.tsv:{r['_line']}: unknown figure {r['figure']!r}")
        anims = r["animations"].split()
        for a in anims:
            if a not in durations:
                rhassets.fail(f"skeleton_animations.tsv:{r['_line']}: no duration for {a!r}")
        skeletons.append((r["file"], r["figure"], r["pose"], anims))
    return figures, durations, skeletons


# The rig -------------------------------------------------------------------------------------------

def rig(pose, k, anims=()):
    """Bones, slots (draw order) and setup attachments of one pose, in units scaled by k; the hand
    props its animations (anims) show become attachments of the HandProp slot."""
    sit = pose in ("front_sit", "side_sit")
    side = pose in ("side", "side_sit")
    view = "side" if side else ("back" if pose == "back" else "front")
    hip_y = (44 if sit else 70) * k
    shoulder_x = (3 if side else 25) * k
    leg_x = (2 if side else 9) * k
    bones = [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": hip_y},
        {"name": "legL", "parent": "hip", "x": -leg_x},
        {"name": "legR", "parent": "hip", "x": leg_x},
        {"name": "torso", "parent": "hip", "length": 58 * k, "y": 0},
        {"name": "head", "parent": "torso", "y": 58 * k},
        {"name": "armL", "parent": "torso", "x": -shoulder_x, "y": 54 * k},
        {"name": "armR", "parent": "torso", "x": shoulder_x, "y": 54 * k},
    ]
    torso_w = (32 if side else 46) * k
    regions = {}   # attachment name -> (region image, width, height)
    att = {}       # slot -> {attachment name: placement}

    def region(slot, name, image, x, y, w, h, rotation=0):
        regions[name] = (image, round(w), round(h))
        spec = {"x": round(x, 2), "y": round(y, 2), "width": round(w), "height": round(h)}
        if rotation:
            spec["rotation"] = rotation
        att.setdefault(slot, {})[name] = spec

    region("Glow", "glow", "glow", 0, (hip_y + 98 * k) / 2, 92 * k, (hip_y + 110 * k) * 1.02)
    region("Shadow", "shadow", "shadow", 0, 0, 54 * k, 12 * k)
    if sit and side:
        leg_region = ("leg_sit_side", 16 * k, -18 * k, 48 * k, 52 * k)
    elif sit:
        leg_region = ("leg_sit_front", 0, -hip_y / 2, 19 * k, hip_y)
    else:
        leg_region = ("leg", 0, -hip_y / 2, 17 * k, hip_y)
    img, lx, ly, lw, lh = leg_region
    for slot in ("LegL", "LegR"):
        region(slot, img, img, lx, ly, lw, lh)
    if pose == "front_sit":
        # Thighs coming toward the viewer: a lap across the hips with the knees at its lower edge.
        region("Lap", "lap_front", "lap_front", 0, -2 * k, 48 * k, 20 * k)
    region("Torso", "torso_" + view, "torso_" + view, 0, 30 * k, torso_w, 64 * k)
    head_image = {"front": "head_front", "side": "head_side", "back": "head_back"}[view]
    region("Head", head_image, head_image, 2 * k if side else 0, 18 * k, 40 * k, 42 * k)
    if view == "front":
        region("Eyes", "eyes_open", "eyes_open", 0, 16 * k, 20 * k, 7 * k)
        region("Eyes", "eyes_closed", "eyes_closed", 0, 16 * k, 20 * k, 7 * k)
    elif view == "side":
        region("Eyes", "eyes_open", "eye_side_open", 8 * k, 16 * k, 20 * k, 7 * k)
        region("Eyes", "eyes_closed", "eye_side_closed", 8 * k, 16 * k, 20 * k, 7 * k)
    for slot in ("ArmL", "ArmR"):
        region(slot, "arm", "arm", 0, -24 * k, 13 * k, 52 * k)
    region("Tray", "tray", "tray", 0, 42 * k if view != "side" else 36 * k, 62 * k, 34 * k)
    if view == "side":
        region("Tray", "tray", "tray", 24 * k, 34 * k, 62 * k, 34 * k)
    region("HandProp", "newspaper", "newspaper", 0, -50 * k, 40 * k, 36 * k)
    for prop in sorted({HAND_PROP_OF[a] for a in anims if a in HAND_PROP_OF}):
        region("HandProp", prop, prop, 0, -52 * k, 30 * k, 30 * k)
    region("Magazine", "magazine", "magazine", 0, 36 * k, 52 * k, 34 * k)
    region("Magazine", "magazine_turn", "magazine_turn", 0, 36 * k, 52 * k, 34 * k)
    if pose == "cross":
        region("ArmsCrossed", "arms_crossed", "arms_crossed", 0, 40 * k, 50 * k, 24 * k)

    slot_bones = {"Glow": "root", "Shadow": "root", "LegL": "legL", "LegR": "legR", "Torso": "torso",
                  "Head": "head", "Eyes": "head", "Lap": "hip", "ArmL": "armL", "ArmR": "armR", "Tray": "torso",
                  "HandProp": "armR", "Magazine": "torso", "ArmsCrossed": "torso"}
    # Draw order: the far arm behind the body for a side view; both behind for front and back.
    if side:
        order = ["Glow", "Shadow", "ArmL", "LegL", "LegR", "Torso", "Head", "Eyes", "Tray", "ArmR", "HandProp"]
    elif view == "back":
        # Seen from behind, what the figure holds in front of it is hidden by its body.
        order = ["Glow", "Shadow", "Tray", "HandProp", "ArmL", "ArmR", "LegL", "LegR", "Torso", "Head", "Eyes"]
    else:
        order = ["Glow", "Shadow", "ArmL", "ArmR", "LegL", "LegR", "Torso", "Lap", "Head", "Eyes", "Tray",
                 "HandProp"]
    if sit:
        order.append("Magazine")
    if pose == "cross":
        order.append("ArmsCrossed")
    order = [s for s in order if s in att]
    setup = {"Glow": "glow", "Shadow": "shadow", "LegL": leg_region[0], "LegR": leg_region[0],
             "Torso": "torso_" + view, "Head": head_image, "Eyes": "eyes_open",
             "ArmL": None if pose == "cross" else "arm", "ArmR": None if pose == "cross" else "arm",
             "Lap": "lap_front", "Tray": None, "HandProp": None, "Magazine": None, "ArmsCrossed": "arms_crossed"}
    slots = []
    for s in order:
        slot = {"name": s, "bone": slot_bones[s]}
        if setup.get(s):
            slot["attachment"] = setup[s]
        if s == "Glow":
            slot["color"] = "ffffff00"
            slot["blend"] = "additive"
        slots.append(slot)
    return bones, slots, att, regions, setup


# Motions -------------------------------------------------------------------------------------------

class Motion:
    """Keyframes of one animation; every keyed value starts and ends at the setup pose or a hold."""

    def __init__(self, duration):
        self.d = duration
        self.bones = {}
        self.slots = {}

    def rotate(self, bone, keys):
        self.bones.setdefault(bone, {})["rotate"] = [dict(time=t, angle=a) for t, a in keys]

    def translate(self, bone, keys):
        self.bones.setdefault(bone, {})["translate"] = [dict(time=t, x=x, y=y) for t, x, y in keys]

    def scale(self, bone, keys):
        self.bones.setdefault(bone, {})["scale"] = [dict(time=t, x=x, y=y) for t, x, y in keys]

    def attachment(self, slot, keys):
        self.slots.setdefault(slot, {})["attachment"] = [dict(time=t, name=n) for t, n in keys]

    def colour(self, slot, keys):
        self.slots.setdefault(slot, {})["color"] = [dict(time=t, color=c) for t, c in keys]

    def to_json(self, animated_bones):
        bones = {}
        for bone in animated_bones:
            timelines = self.bones.get(bone, {})
            out = {}
            for kind in ("rotate", "translate", "scale"):
                keys = timelines.get(kind)
                if keys is None:
                    keys = [dict(time=0, angle=0) if kind == "rotate" else
                            dict(time=0, x=1 if kind == "scale" else 0, y=1 if kind == "scale" else 0)]
                    keys.append(dict(keys[0], time=self.d))
                out[kind] = [ease(dict(k, time=round(k["time"], 4)), i, len(keys)) for i, k in enumerate(keys)]
            bones[bone] = out
        slots = {}
        for slot, timelines in self.slots.items():
            slots[slot] = {kind: [dict(k, time=round(k["time"], 4)) for k in keys]
                           for kind, keys in timelines.items()}
        return {"slots": slots, "bones": bones}


def ease(key, index, count):
    return dict(key, **EASE) if index < count - 1 else key


def wave(d, lo, hi, cycles=1, start=None):
    """Keys swinging between lo and hi, cycles times over d, beginning and ending at start (lo)."""
    start = lo if start is None else start
    keys = [(0, start)]
    for c in range(cycles):
        keys.append(((c + 0.5) * d / cycles, hi))
        keys.append(((c + 1) * d / cycles, lo))
    keys[-1] = (d, start)
    return keys


def motion(name, pose, d, k):
    m = Motion(d)
    side = pose in ("side", "side_sit")
    sit = pose in ("front_sit", "side_sit")
    food = name.endswith("WithFood")
    base = name[:-8] if food else name
    tray_pose = food
    # State slots, keyed at the start of every animation.
    m.attachment("Tray", [(0, "tray" if tray_pose else None)])
    prop = HAND_PROP_OF.get(name)
    if prop and pose in ("side", "back"):
        # Serving: the item is in the hand until it is handed over.
        m.attachment("HandProp", [(0, prop), (d * 0.75, None)])
    else:
        m.attachment("HandProp", [(0, prop or ("newspaper" if name == "NewsPaper" else None))])
    if sit:
        m.attachment("Magazine", [(0, "magazine" if name == "ReadMagazin" else None)])
    if pose != "back":
        m.attachment("Eyes", [(0, "eyes_open")])
    if pose == "cross":
        m.attachment("ArmsCrossed", [(0, None if food else "arms_crossed")])
        m.attachment("ArmL", [(0, "arm" if food else None)])
        m.attachment("ArmR", [(0, "arm" if food else None)])
    m.colour("Head", [(0, "ffffffff"), (d, "ffffffff")])
    hold = 0.0
    if tray_pose:
        # Hands forward under the tray.
        hold = 55 if side else 12
        if side:
            m.rotate("armR", [(0, hold), (d, hold)])
            m.rotate("armL", [(0, hold), (d, hold)])
        else:
            m.rotate("armL", [(0, -hold), (d, -hold)])
            m.rotate("armR", [(0, hold), (d, hold)])

    breathe = [(0, 1, 1), (d / 2, 1, 1.025), (d, 1, 1)]
    if base in ("Idle", "Idle_EB"):
        m.scale("torso", breathe)
        m.rotate("head", [(0, 0), (d / 2, 2 if not side else 1.5), (d, 0)])
        if base == "Idle_EB" and pose != "back":
            m.attachment("Eyes", [(0, "eyes_open"), (d * 0.3, "eyes_closed"), (d * 0.36, "eyes_open"),
                                  (d * 0.62, "eyes_closed"), (d * 0.68, "eyes_open")])
        elif pose != "back":
            m.attachment("Eyes", [(0, "eyes_open"), (d * 0.8, "eyes_closed"), (d * 0.86, "eyes_open")])
    elif base == "Random1":
        m.rotate("head", [(0, 0), (d * 0.25, 12), (d * 0.5, 0), (d * 0.75, -12), (d, 0)])
        m.scale("torso", breathe)
    elif base == "Random2":
        if food:
            m.translate("torso", [(0, 0, 0), (d * 0.4, 0, 4 * k), (d, 0, 0)])
        elif side:
            m.rotate("armR", [(0, 0), (d * 0.3, 95), (d * 0.7, 95), (d, 0)])
            m.rotate("head", [(0, 0), (d * 0.3, -10), (d * 0.7, -10), (d, 0)])
        elif pose == "cross":
            m.rotate("head", [(0, 0), (d * 0.3, -8), (d * 0.5, 8), (d * 0.8, 0), (d, 0)])
            m.scale("torso", [(0, 1, 1), (d * 0.4, 1.03, 1.04), (d, 1, 1)])
        else:
            m.rotate("armL", [(0, 0), (d * 0.35, -160), (d * 0.65, -160), (d, 0)])
            m.rotate("armR", [(0, 0), (d * 0.35, 160), (d * 0.65, 160), (d, 0)])
            m.scale("torso", [(0, 1, 1), (d * 0.5, 1, 1.05), (d, 1, 1)])
    elif base == "Walk":
        swing = 26 if side else 8
        m.translate("hip", [(0, 0, 0), (d / 4, 0, 3 * k), (d / 2, 0, 0), (d * 3 / 4, 0, 3 * k), (d, 0, 0)])
        m.rotate("legL", [(0, swing), (d / 2, -swing), (d, swing)])
        m.rotate("legR", [(0, -swing), (d / 2, swing), (d, -swing)])
        if not side and not side:
            m.translate("legL", [(0, 0, 0), (d / 4, 0, 5 * k), (d / 2, 0, 0), (d, 0, 0)])
            m.translate("legR", [(0, 0, 0), (d / 2, 0, 0), (d * 3 / 4, 0, 5 * k), (d, 0, 0)])
        if not food:
            arm_swing = 22 if side else 10
            m.rotate("armL", [(0, -arm_swing), (d / 2, arm_swing), (d, -arm_swing)])
            m.rotate("armR", [(0, arm_swing), (d / 2, -arm_swing), (d, arm_swing)])
    elif base == "Hi":
        arm = "armR"
        m.rotate(arm, [(0, 0), (d * 0.2, 150), (d * 0.35, 125), (d * 0.5, 155), (d * 0.65, 125),
                       (d * 0.8, 150), (d, 0)])
        m.rotate("head", [(0, 0), (d * 0.3, -5), (d * 0.8, -5), (d, 0)])
    elif base == "Sad":
        if side:
            m.rotate("head", [(0, 0), (d * 0.3, -14), (d * 0.8, -14), (d, 0)])
        else:
            m.translate("head", [(0, 0, 0), (d * 0.3, 0, -3 * k), (d * 0.8, 0, -3 * k), (d, 0, 0)])
            m.scale("head", [(0, 1, 1), (d * 0.3, 1, 0.95), (d * 0.8, 1, 0.95), (d, 1, 1)])
        m.scale("torso", [(0, 1, 1), (d * 0.3, 1, 0.96), (d * 0.8, 1, 0.96), (d, 1, 1)])
        if pose != "back":
            m.attachment("Eyes", [(0, "eyes_open"), (d * 0.3, "eyes_closed"), (d * 0.8, "eyes_open")])
    elif base == "Angry":
        m.rotate("head", [(0, 0), (d * 0.15, 7), (d * 0.3, -7), (d * 0.45, 7), (d * 0.6, -7), (d * 0.8, 0), (d, 0)])
        m.rotate("armL", [(0, 0), (d * 0.2, -18), (d * 0.8, -18), (d, 0)])
        m.rotate("armR", [(0, 0), (d * 0.2, 18), (d * 0.8, 18), (d, 0)])
        m.colour("Head", [(0, "ffffffff"), (d * 0.25, "ff9a9aff"), (d * 0.75, "ff9a9aff"), (d, "ffffffff")])
    elif base == "Work":
        if side:
            m.rotate("armR", wave(d, 10, 75, 2))
            m.rotate("armL", wave(d, 20, 65, 2, 20))
        else:
            m.rotate("armL", wave(d, 0, -40, 2))
            m.rotate("armR", wave(d, 0, 40, 2))
        m.rotate("head", [(0, 0), (d / 2, -4 if side else 0), (d, 0)])
    elif base == "Front_Work":
        m.translate("hip", [(0, 0, 0), (d * 0.35, 0, -5 * k), (d * 0.65, 0, -5 * k), (d, 0, 0)])
        m.rotate("armL", [(0, 0), (d * 0.35, 25), (d * 0.65, 25), (d, 0)])
        m.rotate("armR", [(0, 0), (d * 0.35, -25), (d * 0.65, -25), (d, 0)])
        m.scale("torso", [(0, 1, 1), (d * 0.35, 1, 0.94), (d * 0.65, 1, 0.94), (d, 1, 1)])
    elif base == "NewsPaper":
        m.rotate("armR", [(0, 0), (d * 0.3, 80), (d * 0.8, 80), (d, 0)])
        m.rotate("head", [(0, 0), (d * 0.3, -6), (d * 0.8, -6), (d, 0)])
    elif base == "ReadMagazin":
        m.attachment("Magazine", [(0, "magazine"), (d * 0.55, "magazine_turn"), (d * 0.7, "magazine")])
        m.rotate("armL", [(0, -25), (d, -25)])
        m.rotate("armR", [(0, 25), (d, 25)])
        m.translate("head", [(0, 0, 0), (d * 0.3, 0, -2 * k), (d * 0.7, 0, -2 * k), (d, 0, 0)])
    elif base in HAND_PROP_OF and sit:
        eat(m, d, side)
    elif base in HAND_PROP_OF:
        serve(m, d, side)
    else:
        rhassets.fail(f"no motion for {name}")
    return m


def eat(m, d, side):
    """One bite or sip: the hand brings the food to the mouth and back down to the lap or table."""
    rest, mouth = (40, 118) if side else (-20, -125)
    m.rotate("armR", [(0, rest), (d * 0.3, mouth), (d * 0.55, mouth), (d * 0.85, rest), (d, rest)])
    m.rotate("head", [(0, 0), (d * 0.35, -6 if side else 0), (d * 0.55, 4 if side else 0), (d, 0)])
    m.scale("torso", [(0, 1, 1), (d * 0.4, 1, 1.02), (d, 1, 1)])


def serve(m, d, side):
    """Holds the item out to the seated customer, lets go, and the arm comes back."""
    if side:
        m.rotate("armR", [(0, 0), (d * 0.3, 80), (d * 0.7, 80), (d, 0)])
        m.rotate("armL", [(0, 0), (d * 0.3, 60), (d * 0.7, 60), (d, 0)])
        m.rotate("torso", [(0, 0), (d * 0.3, -6), (d * 0.7, -6), (d, 0)])
    else:
        m.rotate("armL", [(0, 0), (d * 0.3, -35), (d * 0.7, -35), (d, 0)])
        m.rotate("armR", [(0, 0), (d * 0.3, 35), (d * 0.7, 35), (d, 0)])
        m.translate("torso", [(0, 0, 0), (d * 0.3, 0, -2), (d * 0.7, 0, -2), (d, 0, 0)])


# Writing -------------------------------------------------------------------------------------------

def render_regions(regions, look):
    images = {}
    for name, (image, w, h) in regions.items():
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        cr = cairo.Context(surface)
        figure_art.draw(image, cr, w, h, look)
        surface.flush()
        images[name] = surface
    return images


def write_atlas(folder, stem, images):
    sizes = {n: (s.get_width(), s.get_height()) for n, s in images.items()}
    width, height, places = build_art.pack(sizes)
    page = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    cr = cairo.Context(page)
    lines = ["", f"{stem}.png", f"size: {width},{height}", "format: RGBA8888", "filter: Linear,Linear",
             "repeat: none"]
    for name in sorted(images):
        x, y = places[name]
        cr.set_source_surface(images[name], x, y)
        cr.paint()
        w, h = sizes[name]
        lines += [name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}", f"  orig: {w}, {h}",
                  "  offset: 0, 0", "  index: -1"]
    buf = io.BytesIO()
    page.write_to_png(buf)
    rhassets.write_if_changed(os.path.join(folder, stem + ".png"), buf.getvalue())
    rhassets.write_if_changed(os.path.join(folder, stem + ".atlas"), "\n".join(lines) + "\n")


def write_sheet(path, doc, page, regions):
    """Setup pose, then each animation a third of the way in, for a person to look at."""
    frames = [(None, 0.0)] + [(a, durations_of(doc)[a] / 3) for a in doc["animations"]]
    sheet = skeleton_pose.draw_sheet(doc, page, regions, frames)
    buf = io.BytesIO()
    sheet.write_to_png(buf)
    rhassets.write_if_changed(path, buf.getvalue())


def durations_of(doc):
    out = {}
    for name, anim in doc["animations"].items():
        times = [k["time"] for group in ("bones", "slots") for tl in anim.get(group, {}).values()
                 for keys in tl.values() for k in keys]
        out[name] = max(times) if times else 0.0
    return out


def build_one(job):
    (stem, figure, pose, anims), look, durations, out, shots = job
    k = float(look["height"]) / BASE_HEIGHT
    bones, slots, att, regions, setup = rig(pose, k, anims)
    animated = [b["name"] for b in bones if b["name"] != "root"]
    animations = {}
    for a in anims:
        animations[a] = motion(a, pose, durations[a], k).to_json(animated)
    slot_names = {s["name"] for s in slots}
    for a, data in animations.items():
        data["slots"] = {s: t for s, t in data["slots"].items() if s in slot_names}
    top = max(float(look["height"]), 1)
    doc = {
        "skeleton": {"hash": f"rh-{stem}", "spine": SPINE_VERSION, "x": round(-46 * k, 2), "y": 0,
                     "width": round(92 * k, 2), "height": round(top, 2), "images": "./", "audio": ""},
        "bones": [{k2: (round(v, 2) if isinstance(v, float) else v) for k2, v in b.items()} for b in bones],
        "slots": slots,
        "skins": [{"name": "default", "attachments": {s: att[s] for s in [x["name"] for x in slots]}}],
        "animations": animations,
    }
    rhassets.write_if_changed(os.path.join(out, stem + ".json"), json.dumps(doc, indent=1))
    images = render_regions(regions, look)
    write_atlas(out, stem, images)
    page_name, atlas_regions = skeleton_pose.read_atlas(os.path.join(out, stem + ".atlas"))
    page = cairo.ImageSurface.create_from_png(os.path.join(out, page_name))
    write_sheet(os.path.join(shots, stem + ".png"), doc, page, atlas_regions)
    return stem, anims


def main():
    args = rhassets.parse_args(__doc__, lambda p: p.add_argument("--screenshots", required=True))
    os.makedirs(args.screenshots, exist_ok=True)
    figures, durations, skeletons = load_tables()
    jobs = [(s, figures[s[1]], durations, args.out, args.screenshots) for s in skeletons]
    with ProcessPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        built = dict(pool.map(build_one, jobs))
    files = []
    for stem in built:
        files += [stem + ".json", stem + ".atlas", stem + ".png"]
    rhassets.write_manifest_part(args.work, "skeletons", {
        "files": sorted(files),
        "skeletons": {stem: sorted(a) for stem, a in built.items()},
    })


if __name__ == "__main__":
    main()
