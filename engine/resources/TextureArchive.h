#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/Image.h"

namespace engine {

// Enciphered texture archives: a PNG file's bytes enciphered with AES-128 in counter mode.
//
// File layout (extension ".rhta"):
//   bytes 0-3   magic "RHTA"
//   byte  4     version, 1
//   bytes 5-20  the initial counter block (IV), a 128-bit big-endian counter
//   bytes 21-   the PNG file, enciphered
// The key is 16 bytes: the four 32-bit key parts, part 0 first, each in big-endian byte order (so the
// hex text "00112233..." of the build setting is exactly these bytes).
//
// The game hands the key over in four parts before it loads its atlases. Opening an archive before all
// four are set, or with a wrong key (the deciphered bytes are no PNG), fails with one log line.
class TextureArchive {
 public:
  static constexpr const char* kExtension = ".rhta";
  static constexpr std::array<std::uint8_t, 4> kMagic = {'R', 'H', 'T', 'A'};
  static constexpr std::uint8_t kVersion = 1;
  static constexpr std::size_t kIvBytes = 16;
  static constexpr std::size_t kHeaderBytes = kMagic.size() + 1 + kIvBytes;
  static constexpr int kKeyParts = 4;

  using Key = std::array<std::uint32_t, kKeyParts>;
  using Iv = std::array<std::uint8_t, kIvBytes>;

  // Sets key part `index` (0 to 3); any other index is ignored with one log line.
  static void setKeyPart(int index, std::uint32_t part);
  static bool isKeyComplete();
  // Forgets every key part (tests).
  static void resetKey();

  // True for names ending in ".rhta" (any letter case).
  static bool isArchiveName(const std::string& filename);

  // The PNG file bytes inside an archive, with the key set through setKeyPart. Nullopt, with the reason
  // in `whyNot` when given, for a short or foreign file, another version, an incomplete or wrong key.
  // Never logs.
  [[nodiscard]] static std::optional<std::vector<std::uint8_t>> decipher(std::span<const std::uint8_t> archive,
                                                                         std::string* whyNot = nullptr);
  // Builds an archive of `png` under `key` (asset tools and tests).
  [[nodiscard]] static std::vector<std::uint8_t> encipher(std::span<const std::uint8_t> png, const Key& key,
                                                          const Iv& iv);

  // Reads an archive through FileUtils and decodes the picture in it. False, with one log line, when
  // the file is missing or any step fails.
  [[nodiscard]] static bool loadImage(const std::string& filename, Image& out);
  // The same without the log line: false with the reason in `whyNot` when given.
  [[nodiscard]] static bool tryLoadImage(const std::string& filename, Image& out, std::string* whyNot = nullptr);
};

}  // namespace engine
