/*
 * Decodes a binary property list into a tree of Value objects. parse checks the signature, then a
 * Reader takes the layout from the trailer at the end of the data and expands objects recursively
 * from the top one. Each reference is looked up in the offset table to find a marker byte, whose
 * kind selects the reading method. The trailer must be read first, because the later range checks
 * rest on the limits it sets. A depth limit and an expansion budget bound the work, and a failure
 * anywhere abandons the whole tree.
 */
#include "engine/resources/BinaryPropertyList.h"

#include <climits>
#include <cstring>

#include "engine/core/Base64.h"
#include "engine/core/Utf8.h"
#include "engine/resources/PropertyList.h"

namespace engine {
namespace {

constexpr char kSignature[] = "bplist0";  // any 0x version
constexpr std::size_t kHeaderBytes = 8;
constexpr std::size_t kTrailerBytes = 32;

// Object markers: the high nibble is the kind, the low nibble a size or a count (0xF: a count follows
// as an integer object).
enum Kind : std::uint8_t {
  kSimple = 0x0,
  kInteger = 0x1,
  kReal = 0x2,
  kDate = 0x3,
  kData = 0x4,
  kAsciiString = 0x5,
  kUtf16String = 0x6,
  kUtf8String = 0x7,
  kUid = 0x8,
  kArray = 0xA,
  kOrderedSet = 0xB,
  kSet = 0xC,
  kDictionary = 0xD,
};
constexpr std::uint8_t kFalse = 0x08;
constexpr std::uint8_t kTrue = 0x09;
constexpr std::uint8_t kCountFollows = 0x0F;

// What one value costs the expansion budget besides its text: about what a Value and its place in a
// container take.
constexpr std::size_t kValueCost = 64;

// Serves a single run: the budget only shrinks and the first failure reason sticks. It views the
// input without owning it, so the bytes must outlive the reader.
class Reader {
 public:
  // The budget grows with the input on top of a fixed minimum, so small files still get room to
  // expand.
  explicit Reader(std::span<const std::uint8_t> bytes)
      : _bytes(bytes), _budget(BinaryPropertyList::kMinExpandedBytes + BinaryPropertyList::kExpansionPerByte * bytes.size()) {}

  std::optional<Value> run(std::string& whyNot) {
    if (!readTrailer(whyNot)) return std::nullopt;
    Value root;
    if (!readObject(_topObject, 0, root)) {
      whyNot = _whyNot;
      return std::nullopt;
    }
    // Unsupported kinds come back as null values. Containers drop them, but a null root would
    // leave nothing to return, so it counts as a failure.
    if (root.isNull()) {
      whyNot = "root of an unsupported kind";
      return std::nullopt;
    }
    return root;
  }

 private:
  // Keeps the first reason, the one nearest the cause, and returns false so callers can fail and
  // return in one statement.
  bool fail(const char* reason) {
    if (_whyNot.empty()) _whyNot = reason;
    return false;
  }

  // Shared objects are expanded once per reference, so a small file can describe a huge tree.
  bool spend(std::size_t bytes) {
    // Comparing before subtracting keeps the unsigned budget from wrapping round.
    if (bytes > _budget) return fail("binary property list expands beyond its budget (shared objects)");
    _budget -= bytes;
    return true;
  }

  // Big-endian unsigned number of `width` bytes (1 to 8) at `offset`, inside the object area.
  bool readUnsigned(std::size_t offset, std::size_t width, std::uint64_t& out) const {
    // The width is compared with the room left instead of adding it to the offset, which could
    // overflow for a huge offset.
    if (width == 0 || width > 8 || offset > _objectsEnd || width > _objectsEnd - offset) return false;
    out = 0;
    for (std::size_t i = 0; i < width; ++i) out = (out << 8) | _bytes[offset + i];
    return true;
  }

  // Checks the fixed 32-byte trailer and fills in the layout fields. Once it succeeds, both widths
  // are 1 to 8, the top object is a valid reference, and the whole offset table lies between the
  // objects and the trailer.
  bool readTrailer(std::string& whyNot) {
    if (_bytes.size() < kHeaderBytes + kTrailerBytes) {
      whyNot = "binary property list truncated";
      return false;
    }
    const std::size_t trailer = _bytes.size() - kTrailerBytes;
    const std::uint8_t offsetWidth = _bytes[trailer + 6];
    _refWidth = _bytes[trailer + 7];
    auto big64 = [&](std::size_t at) {
      std::uint64_t v = 0;
      for (std::size_t i = 0; i < 8; ++i) v = (v << 8) | _bytes[at + i];
      return v;
    };
    const std::uint64_t objectCount = big64(trailer + 8);
    _topObject = big64(trailer + 16);
    const std::uint64_t tableOffset = big64(trailer + 24);
    // Dividing the table's room avoids an overflow from multiplying an untested count: 10 bytes of
    // 2-byte offsets allow at most 5 objects. The tableOffset test comes earlier in the chain so
    // the subtraction cannot wrap.
    if (offsetWidth < 1 || offsetWidth > 8 || _refWidth < 1 || _refWidth > 8 || objectCount == 0 ||
        _topObject >= objectCount || tableOffset < kHeaderBytes || tableOffset > trailer ||
        objectCount > (trailer - tableOffset) / offsetWidth) {
      whyNot = "binary property list with a damaged trailer";
      return false;
    }
    _objectCount = objectCount;
    _offsetWidth = offsetWidth;
    _tableOffset = static_cast<std::size_t>(tableOffset);
    // Objects end where the offset table begins, so no object can claim table or trailer bytes as
    // its data.
    _objectsEnd = _tableOffset;
    return true;
  }

  // Maps an object number to the position of its marker byte, which must lie after the header and
  // before the offset table.
  bool objectOffset(std::uint64_t ref, std::size_t& out) const {
    if (ref >= _objectCount) return false;
    std::uint64_t offset = 0;
    const std::size_t at = _tableOffset + static_cast<std::size_t>(ref) * _offsetWidth;
    // Read by hand because the table starts at _objectsEnd, where readUnsigned refuses to go.
    // readTrailer has already shown that all entries fit.
    for (std::size_t i = 0; i < _offsetWidth; ++i) offset = (offset << 8) | _bytes[at + i];
    if (offset < kHeaderBytes || offset >= _objectsEnd) return false;
    out = static_cast<std::size_t>(offset);
    return true;
  }

  // The count in a marker's low nibble, or the integer object after it; `next` is where data starts.
  bool readCount(std::size_t offset, std::uint8_t low, std::uint64_t& count, std::size_t& next) {
    if (low != kCountFollows) {
      count = low;
      next = offset + 1;
      return true;
    }
    if (offset + 1 >= _objectsEnd) return fail("binary property list: count beyond the objects");
    const std::uint8_t marker = _bytes[offset + 1];
    if ((marker >> 4) != kInteger || (marker & 0x0F) > 3) return fail("binary property list: bad count");
    // The nibble is a power of two: marker 0x11 means 2 bytes, so with 0x01 0x00 after it the
    // count is 256 and the data starts at offset + 4.
    const std::size_t width = std::size_t{1} << (marker & 0x0F);
    if (!readUnsigned(offset + 2, width, count)) return fail("binary property list: count beyond the objects");
    next = offset + 2 + width;
    return true;
  }

  // Tells whether `count` items of `unit` bytes fit from `start` on. Division keeps a huge count
  // from overflowing: with 10 bytes of room and a unit of 4, two items fit and three do not.
  // `unit` must not be zero.
  bool spanFits(std::size_t start, std::uint64_t count, std::uint64_t unit) const {
    if (start > _objectsEnd) return false;
    const std::uint64_t room = _objectsEnd - start;
    return count <= room / unit;
  }

  // Expands one object and, for containers, everything below it. `depth` is 0 at the root and
  // grows by one per container, so a container that refers to itself ends in a failure and not in
  // endless recursion.
  bool readObject(std::uint64_t ref, int depth, Value& out) {
    if (depth > PropertyList::kMaxDepth) return fail("nested too deeply");
    // Charged before the lookup, so even values that are later dropped use up budget.
    if (!spend(kValueCost)) return false;
    std::size_t offset = 0;
    if (!objectOffset(ref, offset)) return fail("binary property list: object reference out of range");
    const std::uint8_t marker = _bytes[offset];
    const std::uint8_t kind = marker >> 4;
    const std::uint8_t low = marker & 0x0F;
    switch (kind) {
      case kSimple:
        if (marker == kFalse || marker == kTrue) {
          out = Value(marker == kTrue);
        } else {
          out = Value();  // null and fill bytes carry no value
        }
        return true;
      case kInteger: return readInteger(offset, low, out);
      case kReal: {
        std::uint64_t bits = 0;
        if (low == 2 && readUnsigned(offset + 1, 4, bits)) {
          // readUnsigned has already turned the big-endian bytes into a number, so copying its
          // bits gives the float on any host byte order.
          const auto narrow = static_cast<std::uint32_t>(bits);
          float f = 0;
          std::memcpy(&f, &narrow, sizeof f);
          out = Value(static_cast<double>(f));
          return true;
        }
        if (low == 3 && readUnsigned(offset + 1, 8, bits)) {
          double d = 0;
          std::memcpy(&d, &bits, sizeof d);
          out = Value(d);
          return true;
        }
        return fail("binary property list: bad real");
      }
      case kDate:
      case kUid:
        out = Value();  // dates and uids are skipped
        return true;
      case kData:
      case kAsciiString:
      case kUtf8String:
      case kUtf16String: return readText(offset, kind, low, out);
      case kArray:
      case kOrderedSet:
      case kSet: return readArray(offset, low, depth, out);
      case kDictionary: return readDictionary(offset, low, depth, out);
      default: return fail("binary property list: unknown object kind");
    }
  }

  // Picks the narrowest fit in the order int, unsigned, double. For widths up to 8 bytes, 5
  // becomes an int, 3000000000 an unsigned and 5000000000 a double; a double is exact only up to
  // 2^53, so larger integers may be rounded.
  bool readInteger(std::size_t offset, std::uint8_t low, Value& out) {
    if (low > 4) return fail("binary property list: bad integer");
    // Low nibbles 0 to 4 stand for 1, 2, 4, 8 and 16 bytes.
    const std::size_t width = std::size_t{1} << low;
    std::uint64_t raw = 0;
    // 16-byte integers hold 64-bit unsigned values in their low half.
    const bool ok = width == 16 ? readUnsigned(offset + 1 + 8, 8, raw) : readUnsigned(offset + 1, width, raw);
    if (!ok) return fail("binary property list: integer beyond the objects");
    if (width == 16) {
      // This form never yields an int: even 5 comes out as unsigned.
      out = raw <= UINT_MAX ? Value(static_cast<unsigned>(raw)) : Value(static_cast<double>(raw));
      return true;
    }
    // Only the 8-byte form is signed.
    if (width == 8 && static_cast<std::int64_t>(raw) < 0) {
      const auto value = static_cast<std::int64_t>(raw);
      // The value is negative here, so only the lower bound of int needs a test.
      out = value >= INT_MIN ? Value(static_cast<int>(value)) : Value(static_cast<double>(value));
    } else if (raw <= static_cast<std::uint64_t>(INT_MAX)) {
      out = Value(static_cast<int>(raw));
    } else if (raw <= UINT_MAX) {
      out = Value(static_cast<unsigned>(raw));
    } else {
      out = Value(static_cast<double>(raw));
    }
    return true;
  }

  // Handles the four kinds that end up as a string value. The count is in bytes, except for
  // UTF-16, where it is in 2-byte units.
  bool readText(std::size_t offset, std::uint8_t kind, std::uint8_t low, Value& out) {
    std::uint64_t count = 0;
    std::size_t start = 0;
    if (!readCount(offset, low, count, start)) return false;
    const std::uint64_t unit = kind == kUtf16String ? 2 : 1;
    if (!spanFits(start, count, unit)) return fail("binary property list: text beyond the objects");
    const auto* data = _bytes.data() + start;
    const auto length = static_cast<std::size_t>(count);
    // Base64 text and UTF-8 from UTF-16 take up to twice their bytes.
    if (!spend(2 * length * unit)) return false;
    if (kind == kData) {
      out = Value(encodeBase64(data, length));
    } else if (kind == kUtf16String) {
      std::u16string units(length, u'\0');
      // Units are stored high byte first: 0x20 0xAC becomes U+20AC. Surrogate pairs remain two
      // units until the conversion to UTF-8.
      for (std::size_t i = 0; i < length; ++i) units[i] = static_cast<char16_t>((data[2 * i] << 8) | data[2 * i + 1]);
      out = Value(utf16ToUtf8(units));
    } else {
      out = Value(toValidUtf8(std::string_view(reinterpret_cast<const char*>(data), length)));
    }
    return true;
  }

  bool readRefs(std::size_t start, std::uint64_t count, std::vector<std::uint64_t>& refs) {
    if (!spanFits(start, count, _refWidth)) return fail("binary property list: references beyond the objects");
    // Allocated only after the range check, so a false count cannot ask for more entries than the
    // file has bytes.
    refs.resize(static_cast<std::size_t>(count));
    // The range check covers every entry, so the result of each read can be ignored.
    for (std::size_t i = 0; i < refs.size(); ++i) {
      (void)readUnsigned(start + i * _refWidth, _refWidth, refs[i]);
    }
    return true;
  }

  // Ordered sets and sets arrive here too and become plain arrays in stored order.
  bool readArray(std::size_t offset, std::uint8_t low, int depth, Value& out) {
    std::uint64_t count = 0;
    std::size_t start = 0;
    std::vector<std::uint64_t> refs;
    if (!readCount(offset, low, count, start) || !readRefs(start, count, refs)) return false;
    ValueVector items;
    items.reserve(refs.size());
    for (const std::uint64_t ref : refs) {
      Value item;
      if (!readObject(ref, depth + 1, item)) return false;
      // Null items are left out, so later items move up and indices may differ from those in the
      // file.
      if (!item.isNull()) items.push_back(std::move(item));
    }
    out = Value(std::move(items));
    return true;
  }

  bool readDictionary(std::size_t offset, std::uint8_t low, int depth, Value& out) {
    std::uint64_t count = 0;
    std::size_t start = 0;
    std::vector<std::uint64_t> refs;
    if (!readCount(offset, low, count, start)) return false;
    // The first test keeps count * 2 from wrapping round to a small number that would pass the
    // range check.
    if (count > UINT64_MAX / 2 || !readRefs(start, count * 2, refs)) return false;
    ValueMap map;
    const std::size_t pairs = refs.size() / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
      Value key;
      Value item;
      // All key references come first, then all the values: with 3 pairs, key 0 is refs[0] and its
      // value is refs[3].
      if (!readObject(refs[i], depth + 1, key) || !readObject(refs[pairs + i], depth + 1, item)) return false;
      if (key.getType() != Value::Type::STRING) return fail("binary property list: a dictionary key is not text");
      // When a key repeats, the later non-null value replaces the earlier one.
      if (!item.isNull()) map[key.asString()] = std::move(item);
    }
    out = Value(std::move(map));
    return true;
  }

  std::span<const std::uint8_t> _bytes;
  std::size_t _budget;
  std::string _whyNot;
  std::uint64_t _objectCount = 0;
  std::uint64_t _topObject = 0;
  std::size_t _offsetWidth = 0;
  std::size_t _refWidth = 0;
  std::size_t _tableOffset = 0;
  std::size_t _objectsEnd = 0;
};

}  // namespace

bool BinaryPropertyList::hasSignature(std::span<const std::uint8_t> bytes) {
  // The terminating zero is left out of the comparison, so 7 of the 8 header bytes are tested and
  // the last may be anything.
  return bytes.size() >= kHeaderBytes && std::memcmp(bytes.data(), kSignature, sizeof kSignature - 1) == 0;
}

std::optional<Value> BinaryPropertyList::parse(std::span<const std::uint8_t> bytes, std::string* whyNot) {
  std::string reason;
  if (!hasSignature(bytes)) {
    reason = "not a binary property list";
  } else if (std::optional<Value> root = Reader(bytes).run(reason)) {
    return root;
  }
  // Written only on failure; a caller that needs no reason may pass null.
  if (whyNot) *whyNot = reason;
  return std::nullopt;
}

}  // namespace engine
