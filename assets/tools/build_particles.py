"""Writes the particle effects of particles.tsv as particle-designer property lists (gravity emitter).

A burst emits for its duration and is gone when its last particle dies: duration + life + life_var,
at most 1.5 s. A trail has duration -1 and runs until its owner removes it."""

import os
import plistlib

import rhassets

BLEND = {"normal": (770, 771), "additive": (770, 1)}
BURST_LIMIT = 1.5
DEFAULTS = {"count": 20, "duration": 0.1, "life": 0.5, "life_var": 0.1, "speed": 100, "speed_var": 20,
            "angle": 90, "angle_var": 180, "gravity_y": 0, "size": 16, "size_var": 4, "end_size": 2,
            "start": "ffffffff", "end": "ffffff00", "spread_x": 0, "spread_y": 0, "radial": 0}


def colour(prefix, value):
    names = ("Red", "Green", "Blue", "Alpha")
    out = {}
    for i, n in enumerate(names):
        out[f"{prefix}Color{n}"] = int(value[2 * i:2 * i + 2], 16) / 255
        out[f"{prefix}ColorVariance{n}"] = 0.0
    return out


def definition(row):
    p = dict(DEFAULTS)
    for item in row["params"].split():
        key, _, value = item.partition("=")
        if key not in DEFAULTS:
            rhassets.fail(f"particles.tsv:{row['_line']}: unknown parameter {key!r}")
        p[key] = value if key in ("start", "end") else float(value)
    if row["kind"] == "burst":
        ends = p["duration"] + p["life"] + p["life_var"]
        if p["duration"] <= 0 or ends > BURST_LIMIT:
            rhassets.fail(f"particles.tsv:{row['_line']}: a burst must end within {BURST_LIMIT} s ({ends:g})")
    elif row["kind"] == "trail":
        p["duration"] = -1.0
    else:
        rhassets.fail(f"particles.tsv:{row['_line']}: kind is burst or trail")
    src, dst = BLEND[row["blend"]]
    d = {
        "configName": row["name"][:-len(".plist")],
        "emitterType": 0,
        "maxParticles": int(p["count"]),
        "duration": p["duration"],
        # A burst emits all of its particles within its duration; without a rate the format's default
        # (count / life) would let only a few out before the emitter stops.
        "emissionRate": p["count"] / p["duration"] if p["duration"] > 0 else p["count"] / p["life"],
        "particleLifespan": p["life"], "particleLifespanVariance": p["life_var"],
        "angle": p["angle"], "angleVariance": p["angle_var"],
        "speed": p["speed"], "speedVariance": p["speed_var"],
        "gravityx": 0.0, "gravityy": p["gravity_y"],
        "radialAcceleration": p["radial"], "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": p["spread_x"], "sourcePositionVariancey": p["spread_y"],
        "startParticleSize": p["size"], "startParticleSizeVariance": p["size_var"],
        "finishParticleSize": p["end_size"], "FinishParticleSizeVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 180.0, "rotationEnd": 0.0, "rotationEndVariance": 90.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "blendFuncSource": src, "blendFuncDestination": dst,
        "textureFileName": row["texture"],
        "yCoordFlipped": 1,
    }
    d.update(colour("start", p["start"]))
    d.update(colour("finish", p["end"]))
    return d


def main():
    args = rhassets.parse_args(__doc__)
    rows = rhassets.read_table("particles.tsv")
    for row in rows:
        rhassets.write_if_changed(os.path.join(args.out, row["name"]),
                                  plistlib.dumps(definition(row), sort_keys=True))
    rhassets.write_manifest_part(args.work, "particles", {
        "files": sorted(r["name"] for r in rows),
        "particles": sorted(r["name"] for r in rows),
    })


if __name__ == "__main__":
    main()
