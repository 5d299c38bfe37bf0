/*
 * Wraps a texture's CPU pixels in a view without copying them, so the view must not outlive them.
 */
#include "engine/render/TextureImage.h"

#include "engine/resources/Texture2D.h"

namespace engine {

TextureImage textureImageOf(const Texture2D* texture) {
  if (!texture) return {};
  const std::vector<std::uint8_t>& pixels = texture->getPixels();
  const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
  // Too few bytes also give an empty view; a 2 x 2 image needs 16.
  if (w <= 0 || h <= 0 || pixels.size() < static_cast<std::size_t>(w) * h * 4) return {};
  return {pixels.data(), w, h};
}

}  // namespace engine
