/*
 * Loads the textures named by a map's tilesets through the texture cache and keeps one reference
 * on each until the object is destroyed. The sheets and the per-tile images are both indexed by
 * tileset position in the parsed map.
 */
#include "engine/tiles/TMXMapResources.h"

#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {
namespace {

Texture2D* loadRetained(const std::string& path) {
  if (path.empty()) return nullptr;
  Texture2D* texture = TextureCache::getInstance().addImage(path);
  if (texture) texture->retain();
  return texture;
}

}  // namespace

TMXMapResources::TMXMapResources(TMXMapInfo info) : _info(std::move(info)) {
  _sheets.reserve(_info.tilesets.size());
  _tileImages.resize(_info.tilesets.size());
  for (std::size_t k = 0; k < _info.tilesets.size(); ++k) {
    const TMXTilesetInfo& tileset = _info.tilesets[k];
    // A null is stored too, so that sheet k stays in step with tileset k.
    _sheets.push_back(loadRetained(tileset.imagePath));
    for (const auto& [localId, path] : tileset.tileImages) {
      // Only loaded images are entered, which is why the destructor releases these without a null
      // test.
      if (Texture2D* texture = loadRetained(path)) _tileImages[k][localId] = texture;
    }
  }
}

TMXMapResources::~TMXMapResources() {
  for (Texture2D* texture : _sheets) {
    if (texture) texture->release();
  }
  for (auto& images : _tileImages) {
    for (auto& [localId, texture] : images) texture->release();
  }
}

Texture2D* TMXMapResources::tileImage(std::size_t index, std::uint32_t localId) const {
  if (index >= _tileImages.size()) return nullptr;
  const auto it = _tileImages[index].find(localId);
  return it == _tileImages[index].end() ? nullptr : it->second;
}

}  // namespace engine
