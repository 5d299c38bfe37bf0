"""The walk maps as data: tile geometry, the design point to tile rule, and each map's walls and points.

Shared by the map writer and the resource check so both use one tile rule: the column of a design
point is trunc(x / 16) and its row, counted from the top, trunc((640 - y) / 16). Every map has a table
of its own in assets/data (see MAPS); all maps share the tile size and the 71 x 40 shape of the
1136 x 640 scene space."""

import collections
import math

import rhassets

TILE = 16
COLUMNS = 71
ROWS = 40
MAP_HEIGHT = ROWS * TILE

# map file -> its table in assets/data
MAPS = {
    "Phase1New.tmx": "ticket_hall_walk.tsv",
    "Phase2New.tmx": "food_court_walk.tsv",
    "Phase3New.tmx": "screening_hall_walk.tsv",
}

WalkMap = collections.namedtuple("WalkMap", "walls points clear")


def tile_of(x, y):
    return int(math.trunc(x / TILE)), int(math.trunc((MAP_HEIGHT - y) / TILE))


def tile_centre(column, row):
    return column * TILE + TILE / 2, MAP_HEIGHT - row * TILE - TILE / 2


def load(table):
    """wall rows: rectangles where something stands; point rows: where a character is sent or stands;
    clear rows: rectangles that must hold no wall tile at all (a straight walk crosses them)."""
    walls, points, clear = [], [], []
    for row in rhassets.read_table(table):
        if row["kind"] in ("wall", "clear"):
            rect = (row["name"], *(float(row[k]) for k in ("x0", "y0", "x1", "y1")))
            (walls if row["kind"] == "wall" else clear).append(rect)
        elif row["kind"] == "point":
            points.append((row["name"], float(row["x0"]), float(row["y0"]), row["who"]))
        else:
            rhassets.fail(f"{table}:{row['_line']}: unknown kind {row['kind']!r}")
    return WalkMap(walls, points, clear)


def tiles_in(rect):
    """The tiles whose centre lies inside the rectangle (x0, y0, x1, y1), edges included."""
    x0, y0, x1, y1 = rect
    for row in range(ROWS):
        for column in range(COLUMNS):
            cx, cy = tile_centre(column, row)
            if x0 <= cx <= x1 and y0 <= cy <= y1:
                yield column, row


def wall_grid(walls):
    """grid[row][column] is True where a wall stands."""
    grid = [[False] * COLUMNS for _ in range(ROWS)]
    for _, *rect in walls:
        for column, row in tiles_in(rect):
            grid[row][column] = True
    return grid
