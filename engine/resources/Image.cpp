#include "engine/resources/Image.h"

#include <png.h>

#include <cstring>

#include "engine/platform/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "Image";
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

bool Image::isPng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

void Image::clear() {
  _rgba.clear();
  _width = 0;
  _height = 0;
}

std::vector<std::uint8_t> Image::takeData() {
  std::vector<std::uint8_t> out = std::move(_rgba);
  clear();
  return out;
}

bool Image::initWithImageFile(const std::string& filename) {
  clear();
  std::string whyNot;
  const std::optional<std::vector<std::uint8_t>> bytes =
      FileUtils::getInstance().tryGetDataFromFile(filename, kMaxFileBytes, &whyNot);
  if (!bytes) {
    logTagged(LogPriority::Error, kTag, "cannot load image \"%s\": %s", filename.c_str(), whyNot.c_str());
    return false;
  }
  return initWithImageData(*bytes, filename);
}

bool Image::initWithImageData(std::span<const std::uint8_t> bytes, const std::string& nameForLog) {
  clear();
  if (bytes.empty()) {
    logTagged(LogPriority::Error, kTag, "cannot load image \"%s\": empty file", nameForLog.c_str());
    return false;
  }
  if (!isPng(bytes)) {
    logTagged(LogPriority::Error, kTag, "cannot load image \"%s\": not a PNG file", nameForLog.c_str());
    return false;
  }
  if (bytes.size() > kMaxFileBytes) {
    logTagged(LogPriority::Error, kTag, "cannot load image \"%s\": over %zu bytes", nameForLog.c_str(), kMaxFileBytes);
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    logTagged(LogPriority::Error, kTag, "cannot load image \"%s\": %s", nameForLog.c_str(), png.message);
    png_image_free(&png);
    return false;
  }
  if (png.width == 0 || png.height == 0 || png.width > kMaxDimension || png.height > kMaxDimension) {
    logTagged(LogPriority::Error, kTag, "cannot load image \"%s\": %u x %u is outside 1..%d pixels a side",
              nameForLog.c_str(), png.width, png.height, kMaxDimension);
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
    logTagged(LogPriority::Error, kTag, "cannot load image \"%s\": %s", nameForLog.c_str(), png.message);
    png_image_free(&png);
    return false;
  }
  _width = static_cast<int>(png.width);
  _height = static_cast<int>(png.height);
  _rgba = std::move(rgba);
  png_image_free(&png);
  return true;
}

bool Image::initWithRgba(std::vector<std::uint8_t> rgba, int width, int height) {
  clear();
  if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return false;
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel) return false;
  _rgba = std::move(rgba);
  _width = width;
  _height = height;
  return true;
}

}  // namespace engine
