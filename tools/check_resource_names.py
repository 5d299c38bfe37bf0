#!/usr/bin/env python3
"""Fails when the game code names a resource that the built resources lack.

Scans the string literals of Classes/ for names of frames and images (.png), property lists (.plist),
sounds (.mp3, .wav, .ogg), maps (.tmx), fonts (.ttf), skeleton files (.json, .atlas), the animations
given to setAnimation/addAnimation, and the texts given to MultiLanguage/CreateLabel, and checks each
against the manifest the resource build writes. A name with printf fields (%d, %s, %02d ...) must match
at least one built name. Names listed in the allow file (one a line, '#' comments) are resources of play
areas whose assets come later.
"""
import json
import re
import sys
from pathlib import Path

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ANIMATION_CALL = re.compile(r'(?:setAnimation|addAnimation)\s*\(\s*[^,()]+,\s*"((?:[^"\\\n]|\\.)*)"')
TEXT_CALL = re.compile(r'(?:MultiLanguage\s*\(\s*|CreateLabel\s*\(\s*[^,()]+,\s*)"((?:[^"\\\n]|\\.)*)"')
FIELD = re.compile(r'%[-+ 0#]*\d*(?:\.\d+)?[diusfx]')


def pattern_of(name):
    parts = FIELD.split(name)
    return re.compile("^" + ".*".join(re.escape(p) for p in parts) + "$") if len(parts) > 1 else None


def exists(name, pool):
    pattern = pattern_of(name)
    if pattern is None:
        return name in pool
    return any(pattern.match(candidate) for candidate in pool)


def strip_comments(text):
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def main():
    classes, manifest_path = Path(sys.argv[1]), Path(sys.argv[2])
    allowed = set()
    if len(sys.argv) > 3 and Path(sys.argv[3]).exists():
        for line in Path(sys.argv[3]).read_text().splitlines():
            line = line.split('#', 1)[0].strip()
            if line:
                allowed.add(line)
    manifest = json.loads(manifest_path.read_text())
    files = set(manifest["files"])
    pools = {
        ".png": set(manifest["frames"]) | set(manifest["images"]) | files,
        ".plist": set(manifest["particles"]) | files,
        ".mp3": set(manifest["sounds"]) | set(manifest["music"]) | files,
        ".wav": set(manifest["sounds"]) | files,
        ".ogg": set(manifest["sounds"]) | set(manifest["music"]) | files,
        ".tmx": set(manifest["maps"]) | files,
        ".ttf": set(manifest["fonts"]) | files,
        ".json": files,
        ".atlas": files,
    }
    animations = {a for names in manifest["skeletons"].values() for a in names}
    dictionary = set(manifest["dictionary"])

    missing = []
    for source in sorted(classes.rglob("*")):
        if source.suffix not in (".cpp", ".h"):
            continue
        text = strip_comments(source.read_text(errors="replace"))
        where = source.relative_to(classes.parent)
        for literal in LITERAL.findall(text):
            for ext, pool in pools.items():
                # A bare extension (".json" appended to a skeleton's name) names no resource itself.
                if literal.endswith(ext) and literal != ext and literal not in allowed and not exists(literal, pool):
                    missing.append(f"{where}: resource \"{literal}\"")
        for name in ANIMATION_CALL.findall(text):
            if name and name not in allowed and name not in animations:
                missing.append(f"{where}: animation \"{name}\"")
        for key in TEXT_CALL.findall(text):
            if FIELD.search(key) or not re.search(r'[A-Za-z]', key) or key in allowed:
                continue
            if key.encode().decode('unicode_escape') not in dictionary:
                missing.append(f"{where}: dictionary key \"{key}\"")
    for line in sorted(set(missing)):
        print(line)
    if missing:
        print(f"{len(set(missing))} names the built resources lack")
        return 1
    print("every resource the game code names is built")
    return 0


if __name__ == "__main__":
    sys.exit(main())
