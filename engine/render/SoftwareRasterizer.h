#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/BlendMode.h"
#include "engine/render/TextureImage.h"
#include "engine/render/Vertex.h"

namespace engine {

// Fills triangles into an RGBA pixel buffer on the CPU: affine texture mapping with nearest sampling,
// per-vertex colour interpolated across the triangle and multiplied with the texel, and the four blend
// modes. Pixel centres are sampled at (x + 0.5, y + 0.5); an edge shared by two triangles fills each of
// its pixels exactly once, so a quad's diagonal never blends twice.
class SoftwareRasterizer {
 public:
  // `pixels` is width * height * 4 bytes, rows top to bottom.
  void setTarget(std::uint8_t* pixels, int width, int height);
  // Only pixels whose mask byte is non-zero are written; null writes everywhere. Same size as the target.
  void setMask(const std::uint8_t* mask) { _mask = mask; }

  // One triangle; positions are in target pixels (y down). An empty texture is plain white.
  void fillTriangle(const Vertex& v0, const Vertex& v1, const Vertex& v2, const TextureImage& texture,
                    BlendMode blend);

  // Writes 1 into `stencil` (width * height bytes) for every pixel the triangle covers whose texel alpha
  // (0..1, vertex colour ignored) is above `alphaThreshold`; at 1 or above coverage alone counts.
  void fillStencil(const Vertex& v0, const Vertex& v1, const Vertex& v2, const TextureImage& texture,
                   float alphaThreshold, std::uint8_t* stencil);

 private:
  std::uint8_t* _pixels = nullptr;
  const std::uint8_t* _mask = nullptr;
  int _width = 0;
  int _height = 0;
};

}  // namespace engine
