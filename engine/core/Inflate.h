#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Inflates one zlib or gzip stream (the header tells which). The whole input must be one complete
// stream; a truncated or corrupt stream, or output beyond `maxOutputBytes`, gives nullopt.
// `expectedBytes`, when known, only sizes the first buffer.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> inflateZlibOrGzip(std::span<const std::uint8_t> input,
                                                                         std::size_t maxOutputBytes,
                                                                         std::size_t expectedBytes = 0);

}  // namespace engine
