// Feeds arbitrary bytes to the image decoder, and to the texture-archive reader with a key set, and
// checks what a decoded image promises: its size within the caps and four bytes a pixel.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/platform/Log.h"
#include "engine/resources/Image.h"
#include "engine/resources/TextureArchive.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
  for (int i = 0; i < engine::TextureArchive::kKeyParts; ++i) {
    engine::TextureArchive::setKeyPart(i, 0x01234567u * static_cast<std::uint32_t>(i + 1));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  engine::Image image;
  if (image.initWithImageData(bytes, "fuzz.png")) {
    const auto w = static_cast<std::size_t>(image.getWidth());
    const auto h = static_cast<std::size_t>(image.getHeight());
    if (w == 0 || h == 0 || w > engine::Image::kMaxDimension || h > engine::Image::kMaxDimension ||
        image.getData().size() != w * h * engine::Image::kBytesPerPixel) {
      std::abort();
    }
  } else if (!image.isEmpty() || !image.getData().empty()) {
    std::abort();
  }
  if (const auto png = engine::TextureArchive::decipher(bytes)) {
    if (!engine::Image::isPng(*png)) std::abort();
  }
  return 0;
}
