"""Writes every walk map of walkmap.MAPS (Phase1New.tmx ...) from its table: one CSV layer "Background"
over a two-tile embedded tileset (floor, and wall with the bool property "Wall"); both tiles are fully
transparent because the map lies over the play area's art."""

import os
import struct
import zlib

import walkmap
import rhassets

FLOOR_GID, WALL_GID = 1, 2


def transparent_png(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + b"\x00" * (width * 4) for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def tmx(grid, tileset_image):
    t = walkmap.TILE
    rows = []
    for r, line in enumerate(grid):
        cells = ",".join(str(WALL_GID if wall else FLOOR_GID) for wall in line)
        rows.append(cells + ("," if r < len(grid) - 1 else ""))
    csv = "\n".join(rows)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.2" tiledversion="1.2.0" orientation="orthogonal" renderorder="right-down" width="{walkmap.COLUMNS}" height="{walkmap.ROWS}" tilewidth="{t}" tileheight="{t}" infinite="0" nextlayerid="2" nextobjectid="1">
 <tileset firstgid="1" name="walk" tilewidth="{t}" tileheight="{t}" tilecount="2" columns="2">
  <image source="{tileset_image}" width="{2 * t}" height="{t}"/>
  <tile id="{WALL_GID - 1}">
   <properties>
    <property name="Wall" type="bool" value="true"/>
   </properties>
  </tile>
 </tileset>
 <layer id="1" name="Background" width="{walkmap.COLUMNS}" height="{walkmap.ROWS}">
  <data encoding="csv">
{csv}
</data>
 </layer>
</map>
"""


def tileset_image_of(map_name):
    return map_name.replace(".tmx", "_tiles.png")


def main():
    args = rhassets.parse_args(__doc__)
    files = []
    for map_name, table in walkmap.MAPS.items():
        grid = walkmap.wall_grid(walkmap.load(table).walls)
        image = tileset_image_of(map_name)
        rhassets.write_if_changed(os.path.join(args.out, map_name), tmx(grid, image))
        rhassets.write_if_changed(os.path.join(args.out, image),
                                  transparent_png(2 * walkmap.TILE, walkmap.TILE))
        files += [map_name, image]
    rhassets.write_manifest_part(args.work, "maps", {
        "files": files,
        "maps": list(walkmap.MAPS),
    })


if __name__ == "__main__":
    main()
