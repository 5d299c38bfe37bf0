#pragma once
#include <string>

namespace engine {

// One image of a text atlas and how to sample it. Texture settings are advisory: the renderer samples
// linearly and clamps whatever they say.
struct AtlasPage {
  std::string file;  // the image name, relative to the atlas file's folder
  int width = 0;     // pixels; 0 when the atlas omits "size" (the texture's own size is used then)
  int height = 0;
  std::string format = "RGBA8888";
  std::string minFilter = "Nearest";
  std::string magFilter = "Nearest";
  bool repeatX = false;
  bool repeatY = false;
  bool premultipliedAlpha = false;  // "pma: true"
};

}  // namespace engine
