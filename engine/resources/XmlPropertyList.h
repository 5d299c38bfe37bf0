#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Value.h"

namespace engine {

// Reads XML property lists: the same Value mapping as PropertyList (which calls this for XML input).
// Written here rather than taken from libplist because libplist reads numbers loosely: "12abc" as 12,
// "010" as octal 8, an empty or unparsable real as 0, and integers from 2^63 to 2^64 as negative.
// Here a number must parse whole: an integer in decimal (leading zeros stay decimal) or "0x" hex,
// from -2^63 to 2^64 - 1 (beyond that it is a double); a real in decimal or exponent notation, or
// inf, infinity or nan (any case, optionally signed); blanks around either are ignored. Anything
// else is a damaged file, the reason naming the dictionary key the number belongs to. Text is
// repaired to UTF-8 as the binary reader does; the five named entities, character references and
// CDATA sections are understood; comments and processing instructions are skipped.
class XmlPropertyList {
 public:
  // Nullopt, with the reason in `whyNot` when given, for anything damaged. Never logs.
  [[nodiscard]] static std::optional<Value> parse(std::span<const std::uint8_t> bytes, std::string* whyNot = nullptr);
};

}  // namespace engine
