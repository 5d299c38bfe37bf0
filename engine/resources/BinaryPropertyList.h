#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Value.h"

namespace engine {

// Reads binary property lists ("bplist00"): the same Value mapping as PropertyList (which calls this
// for binary input). Written here rather than taken from libplist because libplist aborts the process
// on some damaged files (a dictionary key holding a NUL byte). Every offset, length and reference is
// checked against the file; nesting is limited to PropertyList::kMaxDepth, and a file whose shared
// containers would expand to more values than it has bytes is refused.
class BinaryPropertyList {
 public:
  static bool hasSignature(std::span<const std::uint8_t> bytes);
  // Nullopt, with the reason in `whyNot` when given, for anything damaged. Never logs.
  [[nodiscard]] static std::optional<Value> parse(std::span<const std::uint8_t> bytes, std::string* whyNot = nullptr);
};

}  // namespace engine
