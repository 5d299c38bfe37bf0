#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decodes standard base64 (RFC 4648 alphabet, '=' padding optional). Whitespace anywhere is skipped,
// since map and particle files wrap and indent their data. Any other character outside the alphabet,
// padding in the middle, or a dangling single character gives nullopt.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

// Encodes bytes as standard base64 with '=' padding, on one line.
[[nodiscard]] std::string encodeBase64(const std::uint8_t* data, std::size_t size);

}  // namespace engine
