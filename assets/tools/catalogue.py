"""The art catalogue (data/catalogue.tsv) as rows, and the look functions it names."""

from dataclasses import dataclass

import looks
import looks_food
import looks_hall
import looks_screen
import looks_menus
import rhassets

ATLASES = [f"MovieBG-{i}.plist" for i in (1, 2, 3)] + [f"MoviePack-{i}.plist" for i in range(1, 6)]


@dataclass
class Row:
    name: str
    w: int
    h: int
    look: str
    colour: str
    text: str
    arg: str
    atlas: str     # the atlas plist the frame is packed into, "" when the name is only a file
    as_file: bool  # also written as a plain PNG file in the resources folder
    rules: list
    line: int


LOOK_MODULES = (looks, looks_hall, looks_food, looks_screen, looks_menus)


def look_function(name):
    for module in LOOK_MODULES:
        fn = getattr(module, "look_" + name, None)
        if fn is not None:
            return fn
    raise KeyError(f"no look {name!r}")


def load():
    rows, seen = [], set()
    for r in rhassets.read_table("catalogue.tsv"):
        where = f"catalogue.tsv:{r['_line']}"
        target = r["target"]
        if target == "file":
            atlas, as_file = "", True
        elif target.startswith("both:"):
            atlas, as_file = target[5:] + ".plist", True
        else:
            atlas, as_file = target + ".plist", False
        if atlas and atlas not in ATLASES:
            rhassets.fail(f"{where}: unknown atlas {target!r}")
        if r["name"] in seen:
            rhassets.fail(f"{where}: {r['name']} appears twice")
        seen.add(r["name"])
        try:
            look_function(r["look"])
        except KeyError as error:
            rhassets.fail(f"{where}: {error}")
        none = lambda v: "" if v == "-" else v  # noqa: E731
        rows.append(Row(r["name"], int(r["w"]), int(r["h"]), r["look"], none(r["colour"]), none(r["text"]),
                        none(r["arg"]), atlas, as_file, [] if r["rule"] == "-" else r["rule"].split(";"),
                        r["_line"]))
    return rows
