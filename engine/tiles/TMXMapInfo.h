#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Size.h"
#include "engine/core/Value.h"
#include "engine/tiles/TMXLayerInfo.h"
#include "engine/tiles/TMXTilesetInfo.h"

namespace engine {

// Everything a map file says that the map node uses: sizes, tilesets in file order (firstGid
// ascending), tile layers in file order (groups flattened), map properties and the properties of
// every tile that has any, by global id.
struct TMXMapInfo {
  // Width and height in tiles.
  Size mapSize;
  // Width and height of one grid cell in pixels.
  Size tileSize;
  std::vector<TMXTilesetInfo> tilesets;
  std::vector<TMXLayerInfo> layers;
  ValueMap properties;
  std::unordered_map<std::uint32_t, ValueMap> tileProperties;

  // The tileset that global id `gid` (flags cleared) belongs to: the one with the largest firstGid
  // not above it; null for 0 or when no tileset covers it.
  const TMXTilesetInfo* tilesetForGid(std::uint32_t gid) const;
  // The first layer with this name; null when absent.
  const TMXLayerInfo* findLayer(const std::string& name) const;
};

}  // namespace engine
