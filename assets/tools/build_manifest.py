"""Merges what each resource step built into one machine-readable manifest of every built name.

Shape (JSON object, every list sorted):
  files       every file in the resources folder, as a path relative to it
  frames      every atlas frame name;  atlases: atlas plist -> its frame names
  sounds, music, particles, fonts, maps, dictionary (keys), languages (dictionary order)
  skeletons   skeleton file name (without .json) -> its animation names
Steps write their parts; the files list comes from the folder itself, so it never goes stale."""

import glob
import json
import os

import rhassets


def merge(into, part):
    for key, value in part.items():
        if isinstance(value, dict):
            into.setdefault(key, {}).update(value)
        elif isinstance(value, list):
            into.setdefault(key, [])
            into[key] = sorted(set(into[key]) | set(value)) if key != "languages" else value
        else:
            into[key] = value


def main():
    args = rhassets.parse_args(__doc__, lambda p: p.add_argument("--manifest", required=True))
    parts_dir = os.path.join(os.path.dirname(os.path.abspath(args.work)), "manifest-parts")
    manifest = {}
    for path in sorted(glob.glob(os.path.join(parts_dir, "*.json"))):
        with open(path, encoding="utf-8") as f:
            merge(manifest, json.load(f))
    files = []
    for folder, _, names in os.walk(args.out):
        for name in names:
            files.append(os.path.relpath(os.path.join(folder, name), args.out).replace(os.sep, "/"))
    manifest["files"] = sorted(files)
    rhassets.write_if_changed(args.manifest, json.dumps(manifest, indent=1, ensure_ascii=False,
                                                        sort_keys=True) + "\n")


if __name__ == "__main__":
    main()
