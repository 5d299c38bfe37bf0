// Feeds arbitrary bytes to the key-value store's file decoder; whatever decodes must encode back to
// the same bytes, since the format has one spelling per store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/storage/StoreFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto entries = engine::StoreFile::decode(bytes, error);
  if (!entries) return 0;
  if (engine::StoreFile::encode(*entries) != bytes) std::abort();
  return 0;
}
