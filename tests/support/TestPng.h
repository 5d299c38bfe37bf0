#pragma once
// Writes PNG files for tests, benchmarks and fuzz seeds (libpng's simplified writer).
#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace testsupport {

// Encodes pixels laid out in libpng's simplified `format` (PNG_FORMAT_RGBA, PNG_FORMAT_GRAY, ... with
// optional PNG_FORMAT_FLAG_COLORMAP + `colormap` entries in PNG_FORMAT_RGBA) as PNG file bytes.
// Empty on failure.
inline std::vector<std::uint8_t> encodePng(const std::vector<std::uint8_t>& pixels, int width, int height,
                                           png_uint_32 format, const std::vector<std::uint8_t>& colormap = {}) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  if (!colormap.empty()) image.colormap_entries = static_cast<png_uint_32>(colormap.size() / 4);
  png_alloc_size_t size = 0;
  const void* map = colormap.empty() ? nullptr : colormap.data();
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, map)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, map)) return {};
  out.resize(size);
  return out;
}

// A width x height RGBA picture whose every pixel differs: (x * 16, y * 16, x + y, 255 - x).
inline std::vector<std::uint8_t> patternRgba(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::size_t i = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgba[i++] = static_cast<std::uint8_t>(x * 16);
      rgba[i++] = static_cast<std::uint8_t>(y * 16);
      rgba[i++] = static_cast<std::uint8_t>(x + y);
      rgba[i++] = static_cast<std::uint8_t>(255 - x);
    }
  }
  return rgba;
}

inline std::vector<std::uint8_t> pngOfPattern(int width, int height) {
  return encodePng(patternRgba(width, height), width, height, PNG_FORMAT_RGBA);
}

}  // namespace testsupport
