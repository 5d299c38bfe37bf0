#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/tiles/TMXMapInfo.h"

namespace engine {

class Texture2D;

// What a map node and its layers share: the parsed map and the tileset textures, held (retained)
// for as long as any of them lives. A tileset whose image is missing has a null texture: its tiles
// and properties stay, they draw nothing.
class TMXMapResources {
 public:
  // Loads every tileset sheet (and every image of an image-collection tileset) through the
  // texture cache, which logs a missing or broken image once.
  explicit TMXMapResources(TMXMapInfo info);
  ~TMXMapResources();
  TMXMapResources(const TMXMapResources&) = delete;
  TMXMapResources& operator=(const TMXMapResources&) = delete;

  const TMXMapInfo& info() const { return _info; }
  // The sheet of tileset `index` (file order); null when it has none or it could not be loaded.
  Texture2D* sheet(std::size_t index) const { return index < _sheets.size() ? _sheets[index] : nullptr; }
  // The own image of local tile `localId` of an image-collection tileset; null when none.
  Texture2D* tileImage(std::size_t index, std::uint32_t localId) const;

 private:
  TMXMapInfo _info;
  std::vector<Texture2D*> _sheets;
  std::vector<std::map<std::uint32_t, Texture2D*>> _tileImages;
};

}  // namespace engine
