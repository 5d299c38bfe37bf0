/*
 * Answers two lookups on a parsed map by linear scan, global id to tileset and name to layer,
 * returning pointers into the map's own vectors.
 */
#include "engine/tiles/TMXMapInfo.h"

namespace engine {

const TMXTilesetInfo* TMXMapInfo::tilesetForGid(std::uint32_t gid) const {
  if (gid == 0) return nullptr;
  const TMXTilesetInfo* best = nullptr;
  for (const TMXTilesetInfo& tileset : tilesets) {
    if (tileset.firstGid <= gid && (!best || tileset.firstGid >= best->firstGid)) best = &tileset;
  }
  // With firstGid 1 and tileCount 4, gid 5 gives 5 - 1 >= 4 and has no tileset; a tileCount of 0
  // sets no upper bound.
  if (best && best->tileCount > 0 && gid - best->firstGid >= best->tileCount) return nullptr;
  return best;
}

const TMXLayerInfo* TMXMapInfo::findLayer(const std::string& name) const {
  for (const TMXLayerInfo& layer : layers) {
    if (layer.name == name) return &layer;
  }
  return nullptr;
}

}  // namespace engine
