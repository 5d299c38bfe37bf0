/*
 * Converts between Value trees and property list bytes. Reading checks the size, then passes the
 * bytes on to the binary or the XML reader. Writing goes through libplist: rootFor builds a
 * complete node tree by way of the recursive fromValue, libplist serialises it into a buffer of
 * its own, and toXml or toBinary copies that buffer out before freeing it. No state is kept
 * between calls.
 */
#include "engine/resources/PropertyList.h"

#include <plist/plist.h>

#include <cstring>
#include <memory>

#include "engine/core/Utf8.h"
#include "engine/resources/BinaryPropertyList.h"
#include "engine/resources/XmlPropertyList.h"

namespace engine {
namespace {

struct PlistDeleter {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

plist_t fromValue(const Value& value) {
  switch (value.getType()) {
    case Value::Type::INTEGER:
      return plist_new_uint(static_cast<std::uint64_t>(static_cast<std::int64_t>(value.asInt())));
    case Value::Type::UNSIGNED: return plist_new_uint(value.asUnsignedInt());
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE: return plist_new_real(value.asDouble());
    case Value::Type::BOOLEAN: return plist_new_bool(value.asBool() ? 1 : 0);
    // libplist's binary writer cannot encode ill-formed UTF-8, so such text is repaired on the way out.
    case Value::Type::STRING: return plist_new_string(toValidUtf8(value.asString()).c_str());
    case Value::Type::VECTOR: {
      plist_t array = plist_new_array();
      for (const Value& item : value.asValueVector()) {
        // A child that converts to null is dropped, so later items move up: [1, null, 3] is
        // written with two items. The array takes ownership of the child, which is why freeing the
        // root frees the whole tree.
        if (plist_t child = fromValue(item)) plist_array_append_item(array, child);
      }
      return array;
    }
    case Value::Type::MAP: {
      plist_t dict = plist_new_dict();
      for (const auto& [key, item] : value.asValueMap()) {
        if (plist_t child = fromValue(item)) plist_dict_set_item(dict, toValidUtf8(key).c_str(), child);
      }
      return dict;
    }
    case Value::Type::NONE: break;
  }
  return nullptr;
}

PlistPtr rootFor(const Value& root) {
  plist_t node = fromValue(root);
  // The writers need a node to work on, so a root that converts to nothing becomes an empty dict.
  return PlistPtr(node ? node : plist_new_dict());
}

void setReason(std::string* whyNot, const char* reason) {
  if (whyNot) *whyNot = reason;
}

}  // namespace

std::optional<Value> PropertyList::parse(std::span<const std::uint8_t> bytes, std::string* whyNot) {
  if (bytes.empty()) {
    setReason(whyNot, "empty");
    return std::nullopt;
  }
  // The limit itself is still accepted: 33554432 bytes pass, one more is refused.
  if (bytes.size() > kMaxBytes) {
    setReason(whyNot, "too large");
    return std::nullopt;
  }
  if (BinaryPropertyList::hasSignature(bytes)) return BinaryPropertyList::parse(bytes, whyNot);
  return XmlPropertyList::parse(bytes, whyNot);
}

std::optional<Value> PropertyList::parse(const std::string& text, std::string* whyNot) {
  return parse(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), whyNot);
}

std::string PropertyList::toXml(const Value& root) {
  PlistPtr node = rootFor(root);
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(node.get(), &xml, &length);
  // Copied with the explicit length, since the buffer belongs to libplist and is freed just below.
  // A failed write leaves `xml` null and gives an empty string.
  std::string out = xml ? std::string(xml, length) : std::string();
  plist_to_xml_free(xml);
  return out;
}

std::vector<std::uint8_t> PropertyList::toBinary(const Value& root) {
  PlistPtr node = rootFor(root);
  char* bin = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(node.get(), &bin, &length);
  std::vector<std::uint8_t> out;
  if (bin) out.assign(reinterpret_cast<const std::uint8_t*>(bin), reinterpret_cast<const std::uint8_t*>(bin) + length);
  plist_to_bin_free(bin);
  return out;
}

}  // namespace engine
