#pragma once
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

// The tile questions a walker answers about its own tile map; `Character` answers them, and the walk
// graph asks them. Tile coordinates count columns from the map's left edge and rows from its top edge.
class TileQueries {
 public:
  virtual ~TileQueries() = default;

  // The map's size in tiles; zero when no map is bound.
  virtual engine::Size mapSizeInTiles() const = 0;
  virtual bool isValidTileCoord(const engine::Vec2& tile) const = 0;
  virtual bool isWallAtTileCoord(const engine::Vec2& tile) const = 0;
  // Tiles that cost extra to cross; no map has any.
  virtual bool isDogAtTilecoord(const engine::Vec2& tile) const = 0;
};
