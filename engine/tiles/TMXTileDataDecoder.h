#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decodes the text of a layer's <data> element into raw global ids (flags still set), row-major from
// the top-left tile.
//   encoding "csv":    decimal ids separated by commas (whitespace allowed around them).
//   encoding "base64": little-endian 32-bit ids, optionally compressed ("zlib" or "gzip";
//                     the stream's own header decides which, so a mislabelled stream still reads).
// The data must hold exactly `tileCount` ids. On failure returns nullopt and sets `error` to a short
// reason (unknown encoding or compression, bad characters, too few or too many ids).
class TMXTileDataDecoder {
 public:
  [[nodiscard]] static std::optional<std::vector<std::uint32_t>> decode(std::string_view encoding,
                                                                        std::string_view compression,
                                                                        std::string_view text,
                                                                        std::size_t tileCount,
                                                                        std::string& error);

 private:
  static std::optional<std::vector<std::uint32_t>> decodeCsv(std::string_view text, std::size_t tileCount,
                                                             std::string& error);
  static std::optional<std::vector<std::uint32_t>> decodeBase64(std::string_view compression,
                                                                std::string_view text, std::size_t tileCount,
                                                                std::string& error);
};

}  // namespace engine
