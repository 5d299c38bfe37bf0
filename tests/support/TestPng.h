#pragma once
// Writes PNG files for tests, benchmarks and fuzz seeds (libpng's simplified writer), and sample by
// sample for what that writer cannot make.
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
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

// A PNG described sample by sample: any colour type and bit depth, Adam7 interlacing, and extra
// chunks (gAMA, PLTE, tRNS, ...) placed before the image data. Rows are stored unfiltered.
struct RawPng {
  int width = 1;
  int height = 1;
  int bitDepth = 8;
  int colorType = PNG_COLOR_TYPE_GRAY;
  bool interlaced = false;
  // Row-major, one value per channel (1 grey or index, 2 grey and alpha, 3 RGB, 4 RGBA).
  std::vector<std::uint16_t> samples;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> chunksBeforeData;
};

namespace detail {

inline void appendBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline void appendChunk(std::vector<std::uint8_t>& out, const std::string& type, const std::vector<std::uint8_t>& data) {
  appendBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  appendBig32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

inline int channelsOf(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGBA: return 4;
    default: return 1;
  }
}

// The rows of the pixels (x0 + i*dx, y0 + j*dy), each with its filter byte, packed at the bit depth.
inline void appendRows(std::vector<std::uint8_t>& out, const RawPng& png, int x0, int y0, int dx, int dy) {
  const int channels = channelsOf(png.colorType);
  for (int y = y0; y < png.height; y += dy) {
    if (x0 >= png.width) return;
    out.push_back(0);
    int bits = 0;
    std::uint32_t pending = 0;
    for (int x = x0; x < png.width; x += dx) {
      for (int c = 0; c < channels; ++c) {
        const std::uint16_t v = png.samples[(static_cast<std::size_t>(y) * png.width + x) * channels + c];
        if (png.bitDepth == 16) {
          out.push_back(static_cast<std::uint8_t>(v >> 8));
          out.push_back(static_cast<std::uint8_t>(v));
        } else if (png.bitDepth == 8) {
          out.push_back(static_cast<std::uint8_t>(v));
        } else {
          pending = (pending << png.bitDepth) | v;
          bits += png.bitDepth;
          if (bits == 8) {
            out.push_back(static_cast<std::uint8_t>(pending));
            bits = 0;
            pending = 0;
          }
        }
      }
    }
    if (bits > 0) out.push_back(static_cast<std::uint8_t>(pending << (8 - bits)));
  }
}

}  // namespace detail

inline std::vector<std::uint8_t> encodeRawPng(const RawPng& png) {
  std::vector<std::uint8_t> raw;
  if (png.interlaced) {
    // Adam7: (x0, y0, dx, dy) of each pass.
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : passes) detail::appendRows(raw, png, p[0], p[1], p[2], p[3]);
  } else {
    detail::appendRows(raw, png, 0, 0, 1, 1);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return {};
  packed.resize(packedSize);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  detail::appendBig32(header, static_cast<std::uint32_t>(png.width));
  detail::appendBig32(header, static_cast<std::uint32_t>(png.height));
  header.push_back(static_cast<std::uint8_t>(png.bitDepth));
  header.push_back(static_cast<std::uint8_t>(png.colorType));
  header.push_back(0);
  header.push_back(0);
  header.push_back(png.interlaced ? 1 : 0);
  detail::appendChunk(out, "IHDR", header);
  for (const auto& [type, data] : png.chunksBeforeData) detail::appendChunk(out, type, data);
  detail::appendChunk(out, "IDAT", packed);
  detail::appendChunk(out, "IEND", {});
  return out;
}

}  // namespace testsupport
