#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Value.h"

namespace engine {

// Property lists, XML (read by XmlPropertyList) or binary (read by BinaryPropertyList), both written
// through libplist, told apart by their first bytes, to and from Value trees:
// dict -> ValueMap, array -> ValueVector, string -> string, integer -> int (unsigned when above the
// int range, double when outside both), real -> double, bool -> bool, data -> its base64 text;
// dates and uids are skipped. Nesting deeper than kMaxDepth is refused, and so is a number that does
// not parse whole (the reason names its key).
class PropertyList {
 public:
  static constexpr int kMaxDepth = 256;
  // libplist takes 32-bit lengths; a property list of the game is far smaller than this.
  static constexpr std::size_t kMaxBytes = 32u << 20;

  // The root value, or nullopt with the reason in `whyNot` (when given). Never logs.
  [[nodiscard]] static std::optional<Value> parse(std::span<const std::uint8_t> bytes,
                                                  std::string* whyNot = nullptr);
  [[nodiscard]] static std::optional<Value> parse(const std::string& text, std::string* whyNot = nullptr);

  // A null root, or a null value anywhere, is left out (a null root gives an empty dict). Text is
  // written as UTF-8: ill-formed sequences become U+FFFD, and text ends at a NUL byte.
  [[nodiscard]] static std::string toXml(const Value& root);
  [[nodiscard]] static std::string toXml(const ValueMap& root) { return toXml(Value(root)); }
  [[nodiscard]] static std::vector<std::uint8_t> toBinary(const Value& root);
};

}  // namespace engine
