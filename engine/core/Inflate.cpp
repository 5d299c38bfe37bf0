/*
 * Decompresses a whole zlib or gzip stream in memory, growing the output buffer as needed up to
 * the caller's limit.
 */
#include "engine/core/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// 15 window bits plus 32: zlib detects a zlib or a gzip header on its own.
constexpr int kWindowBitsAutoDetect = 15 + 32;
constexpr std::size_t kFirstChunk = 16 * 1024;

}  // namespace

std::optional<std::vector<std::uint8_t>> inflateZlibOrGzip(std::span<const std::uint8_t> input,
                                                           std::size_t maxOutputBytes,
                                                           std::size_t expectedBytes) {
  // zlib counts input in a uInt, so a longer span would be cut short by the cast below.
  if (input.empty() || input.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
  z_stream stream{};
  if (inflateInit2(&stream, kWindowBitsAutoDetect) != Z_OK) return std::nullopt;

  std::vector<std::uint8_t> out;
  // The limit also caps the expected size, so a wrong hint cannot allocate more than the caller
  // allows.
  out.resize(std::min(maxOutputBytes, expectedBytes ? expectedBytes : kFirstChunk));
  stream.next_in = const_cast<Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  std::size_t produced = 0;
  int status = Z_OK;
  while (status == Z_OK) {
    if (produced == out.size()) {
      if (out.size() >= maxOutputBytes) break;
      // Doubling keeps the number of copies low: 16 KiB, 32 KiB, 64 KiB, with the last step cut to
      // the limit.
      out.resize(std::min(maxOutputBytes, std::max<std::size_t>(out.size() * 2, kFirstChunk)));
    }
    const std::size_t room = std::min<std::size_t>(out.size() - produced, std::numeric_limits<uInt>::max());
    stream.next_out = out.data() + produced;
    stream.avail_out = static_cast<uInt>(room);
    status = inflate(&stream, Z_NO_FLUSH);
    produced += room - stream.avail_out;
    // Z_BUF_ERROR with input left means the output was full: grow and go on.
    if (status == Z_BUF_ERROR && stream.avail_out == 0) status = Z_OK;
  }
  // A stream that ends before the input does is refused too, so trailing bytes give nullopt.
  const bool complete = status == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!complete) return std::nullopt;
  out.resize(produced);
  return out;
}

}  // namespace engine
