#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: 8-bit RGBA, straight (not premultiplied) alpha, rows top to bottom. PNG files of
// every colour type and bit depth decode to this one layout, as their pixels are stored: no gamma or
// colour-space conversion, 16-bit channels reduced to 8 by their high byte.
class Image {
 public:
  // Pictures wider or higher than this are refused before any pixel memory is taken.
  static constexpr int kMaxDimension = 8192;
  static constexpr std::size_t kMaxFileBytes = 64u << 20;
  static constexpr int kBytesPerPixel = 4;

  // True when the bytes start with the PNG signature.
  static bool isPng(std::span<const std::uint8_t> bytes);

  // Reads and decodes a file found through FileUtils. False, with one log line, when the file is
  // missing, too large, not a PNG, damaged or over the size caps; the image is then empty.
  [[nodiscard]] bool initWithImageFile(const std::string& filename);
  // Decodes PNG bytes; `nameForLog` names the source in the failure line.
  [[nodiscard]] bool initWithImageData(std::span<const std::uint8_t> bytes, const std::string& nameForLog);
  // The same two without the log line, for loaders that log their own failure once: false with the
  // reason in `whyNot` when given.
  [[nodiscard]] bool tryInitWithImageFile(const std::string& filename, std::string* whyNot = nullptr);
  [[nodiscard]] bool tryInitWithImageData(std::span<const std::uint8_t> bytes, std::string* whyNot = nullptr);
  // Takes `width * height * 4` RGBA bytes as they are. False (no log) for sizes that do not match.
  [[nodiscard]] bool initWithRgba(std::vector<std::uint8_t> rgba, int width, int height);

  bool isEmpty() const { return _width <= 0 || _height <= 0; }
  // Pixels; 0 when empty.
  int getWidth() const { return _width; }
  int getHeight() const { return _height; }
  const std::vector<std::uint8_t>& getData() const { return _rgba; }
  // Hands the pixels over, leaving this image empty.
  std::vector<std::uint8_t> takeData();

 private:
  void clear();

  std::vector<std::uint8_t> _rgba;
  int _width = 0;
  int _height = 0;
};

}  // namespace engine
