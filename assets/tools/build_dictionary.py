"""Writes MultiLanguage.plist: each key (the English text) maps to its eight translations.

The index of a language in each array is the id the language popup stores when the player picks it:
cell i of the popup stores id i and cells 4 to 7 show Italian, Indonesian, Korean and Chinese, so the
arrays run English, French, German, Dutch, Italian, Indonesian, Korean, Chinese."""

import os
import plistlib

import rhassets

LANGUAGE_ORDER = ["en", "fr", "de", "nl", "it", "id", "ko", "zh"]


def main():
    args = rhassets.parse_args(__doc__)
    rows = rhassets.read_table("translations.tsv")
    dictionary = {}
    for row in rows:
        key = row["key"]
        if key in dictionary:
            rhassets.fail(f"translations.tsv:{row['_line']}: key {key!r} appears twice")
        if row["en"] != key:
            rhassets.fail(f"translations.tsv:{row['_line']}: the English text must be the key itself")
        texts = [row[lang] for lang in LANGUAGE_ORDER]
        if any(not t.strip() for t in texts):
            rhassets.fail(f"translations.tsv:{row['_line']}: an empty translation for {key!r}")
        dictionary[key] = texts
    data = plistlib.dumps(dictionary, fmt=plistlib.FMT_XML, sort_keys=True)
    rhassets.write_if_changed(os.path.join(args.out, "MultiLanguage.plist"), data)
    rhassets.write_manifest_part(args.work, "dictionary", {
        "files": ["MultiLanguage.plist"],
        "dictionary": sorted(dictionary),
        "languages": LANGUAGE_ORDER,
    })


if __name__ == "__main__":
    main()
