#include "engine/resources/PropertyList.h"

#include <plist/plist.h>

#include <climits>
#include <cstring>
#include <memory>

#include "engine/core/Base64.h"
#include "engine/core/Utf8.h"
#include "engine/resources/BinaryPropertyList.h"

namespace engine {
namespace {

struct PlistDeleter {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// libplist keeps every integer in 64 bits, negative ones as two's complement.
Value integerValue(std::uint64_t raw) {
  const auto signedValue = static_cast<std::int64_t>(raw);
  if (signedValue >= INT_MIN && signedValue <= INT_MAX) return Value(static_cast<int>(signedValue));
  if (signedValue > INT_MAX && signedValue <= static_cast<std::int64_t>(UINT_MAX)) {
    return Value(static_cast<unsigned>(signedValue));
  }
  return Value(static_cast<double>(signedValue));
}

// Returns false when the tree is nested too deeply; unsupported leaves come back as null values.
bool toValue(plist_t node, int depth, Value& out) {
  if (depth > PropertyList::kMaxDepth) return false;
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t b = 0;
      plist_get_bool_val(node, &b);
      out = Value(b != 0);
      return true;
    }
    case PLIST_UINT: {
      std::uint64_t raw = 0;
      plist_get_uint_val(node, &raw);
      out = integerValue(raw);
      return true;
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      out = Value(d);
      return true;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
      std::uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      out = Value(text ? std::string(text, static_cast<std::size_t>(length)) : std::string());
      return true;
    }
    case PLIST_DATA: {
      std::uint64_t length = 0;
      const char* data = plist_get_data_ptr(node, &length);
      out = Value(data ? encodeBase64(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(length)) : std::string());
      return true;
    }
    case PLIST_ARRAY: {
      ValueVector items;
      const std::uint32_t count = plist_array_get_size(node);
      items.reserve(count);
      for (std::uint32_t i = 0; i < count; ++i) {
        Value item;
        if (!toValue(plist_array_get_item(node, i), depth + 1, item)) return false;
        if (!item.isNull()) items.push_back(std::move(item));
      }
      out = Value(std::move(items));
      return true;
    }
    case PLIST_DICT: {
      ValueMap map;
      plist_dict_iter iter = nullptr;
      plist_dict_new_iter(node, &iter);
      if (!iter) {
        out = Value(std::move(map));
        return true;
      }
      bool ok = true;
      for (;;) {
        char* key = nullptr;
        plist_t child = nullptr;
        plist_dict_next_item(node, iter, &key, &child);
        if (!child) {
          std::free(key);
          break;
        }
        Value item;
        ok = toValue(child, depth + 1, item);
        if (ok && key && !item.isNull()) map[key] = std::move(item);
        std::free(key);
        if (!ok) break;
      }
      std::free(iter);
      if (!ok) return false;
      out = Value(std::move(map));
      return true;
    }
    default:
      out = Value();
      return true;
  }
}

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
  if (bytes.size() > kMaxBytes) {
    setReason(whyNot, "too large");
    return std::nullopt;
  }
  if (BinaryPropertyList::hasSignature(bytes)) return BinaryPropertyList::parse(bytes, whyNot);
  // The XML reader looks for the closing tags as C strings, so it gets a terminated copy.
  const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  plist_t raw = nullptr;
  plist_from_xml(text.c_str(), static_cast<std::uint32_t>(bytes.size()), &raw);
  PlistPtr root(raw);
  if (!root) {
    setReason(whyNot, "not a property list (broken or truncated)");
    return std::nullopt;
  }
  Value value;
  if (!toValue(root.get(), 0, value)) {
    setReason(whyNot, "nested too deeply");
    return std::nullopt;
  }
  if (value.isNull()) {
    setReason(whyNot, "root of an unsupported kind");
    return std::nullopt;
  }
  return value;
}

std::optional<Value> PropertyList::parse(const std::string& text, std::string* whyNot) {
  return parse(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), whyNot);
}

std::string PropertyList::toXml(const Value& root) {
  PlistPtr node = rootFor(root);
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(node.get(), &xml, &length);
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
