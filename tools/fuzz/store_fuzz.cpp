// Feeds arbitrary bytes to the key-value store's file decoder, as they come and with the header's
// checksum made right (so mutations reach the entry parser); whatever decodes must encode back to
// the same bytes, since the format has one spelling per store.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/storage/StoreFile.h"

namespace {

constexpr std::size_t kChecksumAt = 16;

void decodeAndCheck(std::string_view bytes) {
  std::string error;
  const auto entries = engine::StoreFile::decode(bytes, error);
  if (entries && engine::StoreFile::encode(*entries) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  decodeAndCheck(bytes);
  if (size < engine::StoreFile::kHeaderBytes) return 0;
  std::string fixed(bytes);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(fixed.data()), static_cast<uInt>(kChecksumAt));
  crc = crc32(crc, reinterpret_cast<const Bytef*>(fixed.data() + engine::StoreFile::kHeaderBytes),
              static_cast<uInt>(fixed.size() - engine::StoreFile::kHeaderBytes));
  for (std::size_t i = 0; i < 4; ++i) fixed[kChecksumAt + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
  decodeAndCheck(fixed);
  return 0;
}
