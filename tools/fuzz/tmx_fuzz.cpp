// Feeds arbitrary bytes to the map reader as a map file. Any external tileset it names reads as the
// same bytes, so tileset parsing is explored too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/tiles/TMXParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::TMXParser::FileReader reader = [&text](const std::string&) -> std::optional<std::string> {
    return text;
  };
  std::string error;
  const auto info = engine::TMXParser::parse(text, "fuzz/map.tmx", reader, error);
  if (info) {
    for (const engine::TMXLayerInfo& layer : info->layers) {
      for (std::uint32_t gid : layer.gids) {
        if (const engine::TMXTilesetInfo* tileset = info->tilesetForGid(gid))
          (void)tileset->rectForLocalId(gid - tileset->firstGid, tileset->imageSize.width);
      }
    }
  }
  return 0;
}
