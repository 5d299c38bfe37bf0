#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Size.h"
#include "engine/core/Value.h"
#include "engine/core/Vec2.h"

namespace engine {

// The flip and rotation flags a map file stores in the top bits of a tile's global id.
struct TMXTileFlags {
  static constexpr std::uint32_t kHorizontal = 0x80000000u;
  static constexpr std::uint32_t kVertical = 0x40000000u;
  static constexpr std::uint32_t kDiagonal = 0x20000000u;
  // Rotation by 120 degrees on hexagonal maps; cleared like the others.
  static constexpr std::uint32_t kHexRotation = 0x10000000u;
  static constexpr std::uint32_t kAll = kHorizontal | kVertical | kDiagonal | kHexRotation;
};

// One tile layer as read from a map file.
struct TMXLayerInfo {
  std::string name;
  // Width and height in tiles.
  Size layerSize;
  // Global tile ids, flags cleared, row-major from the top-left tile; 0 is an empty cell.
  std::vector<std::uint32_t> gids;
  // The flags of each cell (TMXTileFlags bits), parallel to `gids`.
  std::vector<std::uint32_t> flags;
  bool visible = true;
  // 0..1.
  float opacity = 1.0f;
  // Drawing offset in pixels, y up (the file's y grows downwards and is negated on load).
  Vec2 offset;
  ValueMap properties;
};

}  // namespace engine
