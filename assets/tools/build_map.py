"""Writes the ticket hall's walk map Phase1New.tmx: one CSV layer "Background" over a two-tile
embedded tileset (floor, and wall with the bool property "Wall"); both tiles are fully transparent
because the map lies over the hall's art."""

import os
import struct
import zlib

import hallmap
import rhassets

MAP_NAME = "Phase1New.tmx"
TILESET_IMAGE = "Phase1New_tiles.png"
FLOOR_GID, WALL_GID = 1, 2


def transparent_png(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + b"\x00" * (width * 4) for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def tmx(grid):
    t = hallmap.TILE
    rows = []
    for r, line in enumerate(grid):
        cells = ",".join(str(WALL_GID if wall else FLOOR_GID) for wall in line)
        rows.append(cells + ("," if r < len(grid) - 1 else ""))
    csv = "\n".join(rows)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.2" tiledversion="1.2.0" orientation="orthogonal" renderorder="right-down" width="{hallmap.COLUMNS}" height="{hallmap.ROWS}" tilewidth="{t}" tileheight="{t}" infinite="0" nextlayerid="2" nextobjectid="1">
 <tileset firstgid="1" name="walk" tilewidth="{t}" tileheight="{t}" tilecount="2" columns="2">
  <image source="{TILESET_IMAGE}" width="{2 * t}" height="{t}"/>
  <tile id="{WALL_GID - 1}">
   <properties>
    <property name="Wall" type="bool" value="true"/>
   </properties>
  </tile>
 </tileset>
 <layer id="1" name="Background" width="{hallmap.COLUMNS}" height="{hallmap.ROWS}">
  <data encoding="csv">
{csv}
</data>
 </layer>
</map>
"""


def main():
    args = rhassets.parse_args(__doc__)
    walls, _ = hallmap.load()
    grid = hallmap.wall_grid(walls)
    rhassets.write_if_changed(os.path.join(args.out, MAP_NAME), tmx(grid))
    rhassets.write_if_changed(os.path.join(args.out, TILESET_IMAGE),
                              transparent_png(2 * hallmap.TILE, hallmap.TILE))
    rhassets.write_manifest_part(args.work, "maps", {
        "files": [MAP_NAME, TILESET_IMAGE],
        "maps": [MAP_NAME],
    })


if __name__ == "__main__":
    main()
