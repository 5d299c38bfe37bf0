/*
 * Answers a path search's tile queries from rows of text, which set can change between searches.
 */
#pragma once
#include <string>
#include <vector>

#include "PathFinder/TileQueries.h"

// A tile map drawn as text for path tests: '#' is a wall, anything else walkable; row 0 is the top.
class GridMap : public TileQueries {
 public:
  explicit GridMap(std::vector<std::string> rows) : _rows(std::move(rows)) {}

  // The first row gives the width for the whole map, so all rows must be equally long.
  engine::Size mapSizeInTiles() const override {
    return {_rows.empty() ? 0.0f : static_cast<float>(_rows[0].size()), static_cast<float>(_rows.size())};
  }
  bool isValidTileCoord(const engine::Vec2& t) const override {
    const engine::Size s = mapSizeInTiles();
    return t.x >= 0 && t.y >= 0 && t.x < s.width && t.y < s.height;
  }
  bool isWallAtTileCoord(const engine::Vec2& t) const override {
    // Off the map counts as no wall; callers must check validity separately.
    if (!isValidTileCoord(t)) return false;
    return _rows[static_cast<std::size_t>(t.y)][static_cast<std::size_t>(t.x)] == '#';
  }
  bool isDogAtTilecoord(const engine::Vec2&) const override { return false; }
  // Unchecked: x and y must lie on the map.
  void set(int x, int y, char c) { _rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = c; }

 private:
  std::vector<std::string> _rows;
};
