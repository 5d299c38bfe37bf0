"""The ticket hall's walk map as data: tile geometry, the design point to tile rule, walls and points.

Shared by the map writer and the resource check so both use one tile rule: the column of a design
point is trunc(x / 16) and its row, counted from the top, trunc((640 - y) / 16)."""

import math

import rhassets

TILE = 16
COLUMNS = 71
ROWS = 40
MAP_HEIGHT = ROWS * TILE


def tile_of(x, y):
    return int(math.trunc(x / TILE)), int(math.trunc((MAP_HEIGHT - y) / TILE))


def tile_centre(column, row):
    return column * TILE + TILE / 2, MAP_HEIGHT - row * TILE - TILE / 2


def load(table="ticket_hall_walk.tsv"):
    walls, points = [], []
    for row in rhassets.read_table(table):
        if row["kind"] == "wall":
            walls.append((row["name"], *(float(row[k]) for k in ("x0", "y0", "x1", "y1"))))
        elif row["kind"] == "point":
            points.append((row["name"], float(row["x0"]), float(row["y0"]), row["who"]))
        else:
            rhassets.fail(f"{table}:{row['_line']}: unknown kind {row['kind']!r}")
    return walls, points


def wall_grid(walls):
    """grid[row][column] is True where a wall stands."""
    grid = [[False] * COLUMNS for _ in range(ROWS)]
    for row in range(ROWS):
        for column in range(COLUMNS):
            cx, cy = tile_centre(column, row)
            grid[row][column] = any(x0 <= cx <= x1 and y0 <= cy <= y1 for _, x0, y0, x1, y1 in walls)
    return grid
