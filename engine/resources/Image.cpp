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
  std::string whyNot;
  if (tryInitWithImageFile(filename, &whyNot)) return true;
  logTagged(LogPriority::Error, kTag, "cannot load image \"%s\": %s", filename.c_str(), whyNot.c_str());
  return false;
}

bool Image::initWithImageData(std::span<const std::uint8_t> bytes, const std::string& nameForLog) {
  std::string whyNot;
  if (tryInitWithImageData(bytes, &whyNot)) return true;
  logTagged(LogPriority::Error, kTag, "cannot load image \"%s\": %s", nameForLog.c_str(), whyNot.c_str());
  return false;
}

bool Image::tryInitWithImageFile(const std::string& filename, std::string* whyNot) {
  clear();
  std::string reason;
  const std::optional<std::vector<std::uint8_t>> bytes =
      FileUtils::getInstance().tryGetDataFromFile(filename, kMaxFileBytes, &reason);
  if (!bytes) {
    if (whyNot) *whyNot = reason;
    return false;
  }
  return tryInitWithImageData(*bytes, whyNot);
}

bool Image::tryInitWithImageData(std::span<const std::uint8_t> bytes, std::string* whyNot) {
  clear();
  auto refuse = [whyNot](std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return false;
  };
  if (bytes.empty()) return refuse("empty file");
  if (!isPng(bytes)) return refuse("not a PNG file");
  if (bytes.size() > kMaxFileBytes) return refuse("over " + std::to_string(kMaxFileBytes) + " bytes");
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    std::string reason = png.message;
    png_image_free(&png);
    return refuse(reason);
  }
  if (png.width == 0 || png.height == 0 || png.width > kMaxDimension || png.height > kMaxDimension) {
    std::string reason = std::to_string(png.width) + " x " + std::to_string(png.height) + " is outside 1.." +
                         std::to_string(kMaxDimension) + " pixels a side";
    png_image_free(&png);
    return refuse(reason);
  }
  png.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
    std::string reason = png.message;
    png_image_free(&png);
    return refuse(reason);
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
