"""Copies the free fonts into the resources folder under the names the game uses and writes the alias
table fonts/aliases.plist for the label renderer.

aliases.plist is a dictionary: each font name the game may pass (a file name such as "ARLRDBD.ttf" or a
system font name such as "Arial Rounded MT Bold") maps to a font file path relative to the resources
folder; the entry "fallback" is an array of font files to try, in order, for glyphs the chosen font
lacks (Chinese and Korean)."""

import os
import plistlib
import shutil

import rhassets

FONT_DIR = "fonts"
FALLBACKS = [("DroidSansFallbackFull.ttf", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"),
             ("NanumGothic.ttf", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf")]


def copy(source, target):
    if not os.path.exists(source):
        rhassets.fail(f"missing font {source} (run tools/install-deps)")
    if os.path.exists(target) and os.path.getsize(target) == os.path.getsize(source) \
            and os.path.getmtime(target) >= os.path.getmtime(source):
        return
    shutil.copyfile(source, target)


def main():
    args = rhassets.parse_args(__doc__)
    os.makedirs(os.path.join(args.out, FONT_DIR), exist_ok=True)
    aliases = {}
    files = []
    for row in rhassets.read_table("fonts.tsv"):
        if row["file"] == "-":
            # A system font points at a copy of its source kept under the source's own name.
            target = f"{FONT_DIR}/{os.path.basename(row['source'])}"
        else:
            target = row["file"]
        copy(row["source"], os.path.join(args.out, target))
        aliases[row["name"]] = target
        files.append(target)
    fallback = []
    for name, source in FALLBACKS:
        target = f"{FONT_DIR}/{name}"
        copy(source, os.path.join(args.out, target))
        fallback.append(target)
        files.append(target)
    aliases["fallback"] = fallback
    rhassets.write_if_changed(os.path.join(args.out, FONT_DIR, "aliases.plist"),
                              plistlib.dumps(aliases, sort_keys=True))
    files.append(f"{FONT_DIR}/aliases.plist")
    rhassets.write_manifest_part(args.work, "fonts", {
        "files": sorted(set(files)),
        "fonts": sorted(k for k in aliases if k != "fallback"),
    })


if __name__ == "__main__":
    main()
