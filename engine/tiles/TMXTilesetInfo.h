#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

// One tileset of a map, embedded or read from a .tsx file. Sizes are in pixels.
struct TMXTilesetInfo {
  std::string name;
  std::uint32_t firstGid = 1;
  Size tileSize;
  float spacing = 0;
  float margin = 0;
  // Drawing offset of every tile, pixels, y up (the file's y grows downwards and is negated on load).
  Vec2 tileOffset;
  // The sheet image, resolved against the file that named it; "" for a tileset without one.
  std::string imagePath;
  // The sheet size the file states; zero when it does not (the texture's size is used then).
  Size imageSize;
  // Tiles per row as the file states it; 0 when absent (derived from the sheet's width).
  std::uint32_t columns = 0;
  // Tiles in the set; 0 when the file does not say (then every gid from firstGid on belongs to it
  // until the next tileset's firstGid).
  std::uint32_t tileCount = 0;
  // Image-collection tilesets: one resolved image per local tile id.
  std::map<std::uint32_t, std::string> tileImages;

  // Tiles per row of a sheet `sheetWidth` pixels wide: the stated columns, else what fits.
  std::uint32_t columnsFor(float sheetWidth) const;
  // The pixel rectangle (origin top-left of the sheet, y down) of local tile `localId` on a sheet
  // `sheetWidth` pixels wide.
  Rect rectForLocalId(std::uint32_t localId, float sheetWidth) const;
};

}  // namespace engine
