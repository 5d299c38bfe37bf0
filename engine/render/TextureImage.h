#pragma once
#include <cstdint>

namespace engine {

class Texture2D;

// A read-only view of RGBA pixels (8 bits a channel, straight alpha), rows top to bottom.
struct TextureImage {
  const std::uint8_t* rgba = nullptr;
  int width = 0;
  int height = 0;
  bool empty() const { return !rgba || width <= 0 || height <= 0; }
};

// The CPU pixels of a texture; empty for null or a texture without pixels.
TextureImage textureImageOf(const Texture2D* texture);

}  // namespace engine
