#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Value.h"

namespace engine {

// Reads binary property lists ("bplist00"): the same Value mapping as PropertyList (which calls this
// for binary input). Written here rather than taken from libplist because libplist aborts the process
// on some damaged files (a dictionary key holding a NUL byte). Every offset, length and reference is
// checked against the file; nesting is limited to PropertyList::kMaxDepth. An object may be referred
// to many times (writers store equal values and shared containers once): each reference expands to a
// copy, and a file whose expanded tree would take more than kMinExpandedBytes + kExpansionPerByte
// bytes per file byte (counting 64 bytes a value plus its text) is refused.
class BinaryPropertyList {
 public:
  static constexpr std::size_t kMinExpandedBytes = 16u << 20;
  static constexpr std::size_t kExpansionPerByte = 64;

  static bool hasSignature(std::span<const std::uint8_t> bytes);
  // Nullopt, with the reason in `whyNot` when given, for anything damaged. Never logs.
  [[nodiscard]] static std::optional<Value> parse(std::span<const std::uint8_t> bytes, std::string* whyNot = nullptr);
};

}  // namespace engine
