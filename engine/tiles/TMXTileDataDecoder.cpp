/*
 * Decodes a layer's tile text into one 32-bit id per cell. The encoding picks one of two paths:
 * csv is scanned by hand, character by character, while base64 is turned into bytes, inflated if a
 * compression is named, and then assembled into ids. Both paths insist on the exact cell count, so
 * a caller may index the result by cell without checking again. Flag bits pass through untouched.
 */
#include "engine/tiles/TMXTileDataDecoder.h"

#include <limits>

#include "engine/core/Base64.h"
#include "engine/core/Inflate.h"

namespace engine {
namespace {

constexpr std::size_t kBytesPerTile = 4;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Builds messages such as "too few ids in csv data (3 ids for 4 tiles)".
std::string countError(const char* what, std::size_t got, std::size_t expected) {
  return std::string(what) + " (" + std::to_string(got) + " ids for " + std::to_string(expected) + " tiles)";
}

}  // namespace

std::optional<std::vector<std::uint32_t>> TMXTileDataDecoder::decode(std::string_view encoding,
                                                                     std::string_view compression,
                                                                     std::string_view text,
                                                                     std::size_t tileCount,
                                                                     std::string& error) {
  if (encoding == "csv") {
    if (!compression.empty()) {
      error = "csv data cannot be compressed";
      return std::nullopt;
    }
    return decodeCsv(text, tileCount, error);
  }
  if (encoding == "base64") return decodeBase64(compression, text, tileCount, error);
  error = "unknown data encoding '" + std::string(encoding) + "'";
  return std::nullopt;
}

std::optional<std::vector<std::uint32_t>> TMXTileDataDecoder::decodeCsv(std::string_view text,
                                                                        std::size_t tileCount,
                                                                        std::string& error) {
  std::vector<std::uint32_t> gids;
  gids.reserve(tileCount);
  std::size_t i = 0;
  const std::size_t n = text.size();
  // Each pass reads one id and the comma after it. Text that ends right after a comma leaves at
  // the first break, so "1,2," yields two ids; empty text leaves there too and is judged by the
  // count check below.
  while (true) {
    while (i < n && isSpace(text[i])) ++i;
    if (i == n) break;
    // An id must start with a digit, which rules out signs and empty entries such as "1,,2".
    if (text[i] < '0' || text[i] > '9') {
      error = "bad character in csv data";
      return std::nullopt;
    }
    std::uint64_t value = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
      // Checked after each digit, so `value` is below 2^32 before it is multiplied by ten and the
      // 64-bit sum cannot overflow, however many digits follow.
      if (value > std::numeric_limits<std::uint32_t>::max()) {
        error = "tile id out of range in csv data";
        return std::nullopt;
      }
      ++i;
    }
    // Stops at the first surplus id, so the vector never outgrows its reservation.
    if (gids.size() == tileCount) {
      error = countError("too many ids in csv data", gids.size() + 1, tileCount);
      return std::nullopt;
    }
    gids.push_back(static_cast<std::uint32_t>(value));
    while (i < n && isSpace(text[i])) ++i;
    if (i == n) break;
    // Two ids with only white space between them, as in "1 2", are an error.
    if (text[i] != ',') {
      error = "bad character in csv data";
      return std::nullopt;
    }
    ++i;
  }
  if (gids.size() != tileCount) {
    error = countError("too few ids in csv data", gids.size(), tileCount);
    return std::nullopt;
  }
  return gids;
}

std::optional<std::vector<std::uint32_t>> TMXTileDataDecoder::decodeBase64(std::string_view compression,
                                                                           std::string_view text,
                                                                           std::size_t tileCount,
                                                                           std::string& error) {
  // The name is checked before the text is decoded, so an unknown compression costs no work.
  if (!compression.empty() && compression != "zlib" && compression != "gzip") {
    error = "unsupported data compression '" + std::string(compression) + "'";
    return std::nullopt;
  }
  // The qualifier is needed: inside this class the plain name finds the member function, which
  // hides the free one.
  std::optional<std::vector<std::uint8_t>> bytes = engine::decodeBase64(text);
  if (!bytes) {
    error = "bad base64 data";
    return std::nullopt;
  }
  const std::size_t expectedBytes = tileCount * kBytesPerTile;
  if (!compression.empty()) {
    // One byte more than needed lets an over-long stream show up as a size mismatch.
    bytes = inflateZlibOrGzip(*bytes, expectedBytes + 1, expectedBytes);
    if (!bytes) {
      error = "corrupt or truncated " + std::string(compression) + " data";
      return std::nullopt;
    }
  }
  // This covers uncompressed data as well, and it guarantees that the loop below reads four bytes
  // per tile without leaving the buffer.
  if (bytes->size() != expectedBytes) {
    error = countError("wrong amount of tile data", bytes->size() / kBytesPerTile, tileCount);
    return std::nullopt;
  }
  std::vector<std::uint32_t> gids(tileCount);
  const std::uint8_t* p = bytes->data();
  for (std::size_t k = 0; k < tileCount; ++k, p += kBytesPerTile) {
    // Building the id from single bytes makes the result independent of the host's byte order: 05
    // 00 00 80 becomes 0x80000005.
    gids[k] = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
              (std::uint32_t(p[3]) << 24);
  }
  return gids;
}

}  // namespace engine
