/*
 * Builds TMX text in memory from a row-major list of tile ids. simpleTmx wraps a fixed map and
 * tileset around the element made by tmxData, which writes the ids as decimal text, as tile
 * elements or as base64. For base64, littleEndian first turns the ids into bytes and deflateBytes
 * compresses them when the encoding asks for it. The functions share no state, so they can be
 * called in any order.
 */
#pragma once
// Writes small TMX maps for tests, benchmarks and fuzz seeds: one grid of global ids in any of the
// layer encodings a map file may use.
#include <zlib.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testsupport {

enum class TmxEncoding { Csv, Base64, Zlib, Gzip, XmlTiles };

inline const char* tmxEncodingName(TmxEncoding encoding) {
  switch (encoding) {
    case TmxEncoding::Csv: return "csv";
    case TmxEncoding::Base64: return "base64";
    case TmxEncoding::Zlib: return "zlib";
    case TmxEncoding::Gzip: return "gzip";
    case TmxEncoding::XmlTiles: return "xml";
  }
  return "?";
}

inline std::string base64Encode(std::span<const std::uint8_t> bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Adding to i, not subtracting from the unsigned size, keeps inputs shorter than three bytes
  // from wrapping round.
  for (; i + 2 < bytes.size(); i += 3) {
    // Three bytes become four 6-bit indexes: 4D 61 6E joins to 0x4D616E, which splits into 19, 22,
    // 5 and 46, giving "TWFu".
    const std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
    for (int shift : {18, 12, 6, 0}) out += kAlphabet[(v >> shift) & 63];
  }
  // A lone last byte fills two characters, its low bits padded with zeros, so 4D gives "TQ==". Two
  // left over fill three, so 4D 61 gives "TWE=".
  if (i + 1 == bytes.size()) {
    const std::uint32_t v = std::uint32_t(bytes[i]) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8);
    for (int shift : {18, 12, 6}) out += kAlphabet[(v >> shift) & 63];
    out += '=';
  }
  return out;
}

// A zlib stream, or a gzip member when `gzip`.
inline std::vector<std::uint8_t> deflateBytes(std::span<const std::uint8_t> bytes, bool gzip) {
  z_stream stream{};
  // 15 window bits select the largest window, 32 KB, with a zlib wrapper; adding 16 makes zlib
  // write a gzip header and trailer instead.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
  // The bound depends on the stream's settings, so it is asked for after deflateInit2. A buffer
  // this large lets the single Z_FINISH call below complete the stream.
  std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Shifting fixes the byte order whatever the host's own is: id 258 (0x102) becomes 02 01 00 00.
inline std::vector<std::uint8_t> littleEndian(const std::vector<std::uint32_t>& gids) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(gids.size() * 4);
  for (std::uint32_t gid : gids) {
    for (int shift : {0, 8, 16, 24}) bytes.push_back(static_cast<std::uint8_t>(gid >> shift));
  }
  return bytes;
}

// The whole <data> element for `gids` (row-major from the top-left), `width` ids a row.
inline std::string tmxData(const std::vector<std::uint32_t>& gids, int width, TmxEncoding encoding) {
  switch (encoding) {
    case TmxEncoding::Csv: {
      std::string text = "<data encoding=\"csv\">\n";
      for (std::size_t k = 0; k < gids.size(); ++k) {
        text += std::to_string(gids[k]);
        if (k + 1 < gids.size()) text += ',';
        // Rows break after every width ids, so width must not be zero. Ids 1, 2, 3, 4 at width 2
        // give "1,2," and then "3,4": the comma stays at a row's end but is left off after the
        // last id.
        if ((k + 1) % static_cast<std::size_t>(width) == 0) text += '\n';
      }
      return text + "</data>";
    }
    case TmxEncoding::Base64:
      // The line break and indent put whitespace around the payload, which a reader has to skip;
      // the compressed forms below have none.
      return "<data encoding=\"base64\">\n   " + base64Encode(littleEndian(gids)) + "\n  </data>";
    case TmxEncoding::Zlib:
    case TmxEncoding::Gzip: {
      const bool gzip = encoding == TmxEncoding::Gzip;
      return std::string("<data encoding=\"base64\" compression=\"") + (gzip ? "gzip" : "zlib") + "\">" +
             base64Encode(deflateBytes(littleEndian(gids), gzip)) + "</data>";
    }
    case TmxEncoding::XmlTiles: {
      std::string text = "<data>";
      // Id 0 is an empty cell. It still gets an element, because a tile's place in the list is its
      // only position.
      for (std::uint32_t gid : gids) text += gid ? "<tile gid=\"" + std::to_string(gid) + "\"/>" : "<tile/>";
      return text + "</data>";
    }
  }
  return {};
}

// A one-layer orthogonal map `width` x `height` tiles of 16 px with one embedded 4 x 4 tileset
// ("tiles.png", 64 x 64 px) whose tile `wallId` carries Wall = false.
inline std::string simpleTmx(const std::vector<std::uint32_t>& gids, int width, int height, TmxEncoding encoding,
                             const std::string& layerName = "Background") {
  // Wall sits on local tile 1, which is global id 2 because firstgid is 1; the tileset covers
  // global ids 1 to 16. The caller must pass width * height ids, since the count is not checked,
  // and a layerName that needs no XML escaping, since it is inserted as it is.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\">\n"
         " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"16\" columns=\"4\">\n"
         "  <image source=\"tiles.png\" width=\"64\" height=\"64\"/>\n"
         "  <tile id=\"1\"><properties><property name=\"Wall\" type=\"bool\" value=\"false\"/></properties></tile>\n"
         " </tileset>\n"
         " <layer id=\"1\" name=\"" + layerName + "\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\">\n  " + tmxData(gids, width, encoding) + "\n </layer>\n</map>\n";
}

}  // namespace testsupport
