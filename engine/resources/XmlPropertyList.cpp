/*
 * Parses an XML property list from memory into a Value tree in a single forward pass. The reader
 * keeps one position in the text; readDocument handles what surrounds the root, and readValue
 * picks the parser for each element, recursing through dictionaries and arrays. Every parser
 * starts just after its element's start tag and consumes the matching end tag, so the next one can
 * carry on from the position. The first failure records its reason and false then travels up
 * through all callers. Numbers are checked here character by character before any conversion.
 */
#include "engine/resources/XmlPropertyList.h"

#include <locale.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/core/Base64.h"
#include "engine/core/Utf8.h"
#include "engine/resources/PropertyList.h"

namespace engine {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// How much of a bad number a reason quotes.
constexpr std::size_t kQuotedChars = 40;

// Exactly the four blanks XML knows; std::isspace would accept more and depends on the locale.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Folds ASCII letters only, so the process locale has no say in it.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

int digitValue(char c, int base) {
  // 99 is above every base in use, so a character that is no digit fails the test below. So does a
  // digit too large for the base: 'a' is 10, which gives -1 in base 10 and 10 in base 16.
  int v = 99;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// The same mapping for every integer: int, then unsigned, then double.
Value integerValue(bool negative, std::uint64_t magnitude) {
  if (!negative) {
    if (magnitude <= static_cast<std::uint64_t>(INT_MAX)) return Value(static_cast<int>(magnitude));
    if (magnitude <= UINT_MAX) return Value(static_cast<unsigned>(magnitude));
    return Value(static_cast<double>(magnitude));
  }
  // The negative range reaches one further than the positive: 2147483648 is still the int
  // -2147483648. Negating in 64 bits avoids the overflow an int would have at that value.
  if (magnitude <= static_cast<std::uint64_t>(INT_MAX) + 1) {
    return Value(static_cast<int>(-static_cast<std::int64_t>(magnitude)));
  }
  return Value(-static_cast<double>(magnitude));
}

// strtod (decimal, or "0x" hex), with the "C" locale's decimal point whatever locale the process
// runs in.
double parseDecimal(const std::string& text) {
  // Made once and kept for the life of the process. Under a locale with a decimal comma, plain
  // strtod would stop at the point and read "1.5" as 1.
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  return cLocale ? strtod_l(text.c_str(), nullptr, cLocale) : std::strtod(text.c_str(), nullptr);
}

// Signed decimal (leading zeros stay decimal) or unsigned "0x" hex; nullopt when the text is anything
// else. Integers of any length parse; those outside -2^63 .. 2^64-1 become the nearest double.
std::optional<Value> parseInteger(std::string_view raw) {
  const std::string_view whole = trimmed(raw);
  std::string_view text = whole;
  int base = 10;
  bool negative = false;
  // Hex is recognised only without a sign and with something after the prefix. "-0x10" and a bare
  // "0x" go on as decimal and are refused at the 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  bool overflow = false;
  for (const char c : text) {
    const int digit = digitValue(c, base);
    if (digit < 0) return std::nullopt;
    // The largest magnitude that can take this digit without passing 2^64-1. For
    // 18446744073709551615 the last digit 5 gives the limit 1844674407370955161, which the
    // magnitude just meets; with a last digit of 6 the limit is one lower and the number
    // overflows.
    const auto limit = (std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base);
    // The loop goes on after an overflow so that a bad character later in the text is still
    // refused. The wrapped magnitude is then not used.
    if (magnitude > limit) overflow = true;
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
  }
  // Converted again from the text, sign or "0x" included, because the magnitude may have wrapped.
  if (overflow || (negative && magnitude > (std::uint64_t{1} << 63))) return Value(parseDecimal(std::string(whole)));
  return integerValue(negative, magnitude);
}

// Decimal or exponent notation, or inf / infinity / nan, optionally signed; nullopt for anything else.
// Magnitudes beyond the double range are infinite, as they are for every other reader.
std::optional<double> parseReal(std::string_view raw) {
  std::string_view text = trimmed(raw);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const double sign = negative ? -1.0 : 1.0;
  if (equalsIgnoringCase(text, "inf") || equalsIgnoringCase(text, "infinity")) {
    return sign * std::numeric_limits<double>::infinity();
  }
  // The sign of a nan is dropped.
  if (equalsIgnoringCase(text, "nan")) return std::numeric_limits<double>::quiet_NaN();
  std::size_t i = 0;
  std::size_t digits = 0;
  auto skipDigits = [&] {
    std::size_t n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++n;
    return n;
  };
  digits += skipDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    digits += skipDigits();
  }
  // Digits on either side of the point are enough, so "1." and ".5" pass while "." and an empty
  // text do not.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // An exponent needs a digit of its own; strtod alone would quietly read "1e" as 1.
    if (skipDigits() == 0) return std::nullopt;
  }
  // Whatever is left over makes the whole text invalid, which also keeps hex out: "0x10" stops at
  // the 'x'.
  if (i != text.size()) return std::nullopt;
  return sign * parseDecimal(std::string(text));
}

// Holds a view of the caller's bytes, which must outlive it, and is meant for one run, since
// neither the position nor the reason is ever reset.
class Reader {
 public:
  explicit Reader(std::string_view text) : _text(text) {}

  std::optional<Value> run(std::string& whyNot) {
    Value root;
    if (!readDocument(root)) {
      whyNot = _whyNot.empty() ? "damaged XML property list" : _whyNot;
      return std::nullopt;
    }
    // A root date is read without error but yields a null Value, which cannot serve as a result.
    if (root.isNull()) {
      whyNot = "root of an unsupported kind";
      return std::nullopt;
    }
    return root;
  }

 private:
  struct Tag {
    std::string name;
    bool closing = false;
    bool empty = false;  // <name/>
  };

  // Keeps the first reason, the one closest to the damage, and returns false so that callers can
  // fail and return in one statement.
  bool fail(std::string reason) {
    if (_whyNot.empty()) _whyNot = std::move(reason);
    return false;
  }
  bool truncated() { return fail("not a property list (broken or truncated)"); }

  // Near the end substr gives a shorter piece, which simply does not match, so no length check is
  // needed.
  bool at(std::string_view s) const { return _text.substr(_pos, s.size()) == s; }

  // Moves past the next `terminator`; false when there is none.
  bool skipPast(std::string_view terminator) {
    const std::size_t end = _text.find(terminator, _pos);
    if (end == std::string_view::npos) return false;
    _pos = end + terminator.size();
    return true;
  }

  // Blanks, comments and processing instructions, and in the prolog a document type (with any
  // internal subset). False for an unterminated one.
  bool skipMisc(bool prolog) {
    for (;;) {
      while (_pos < _text.size() && isBlank(_text[_pos])) ++_pos;
      if (at("<!--")) {
        if (!skipPast("-->")) return truncated();
      } else if (at("<?")) {
        if (!skipPast("?>")) return truncated();
      } else if (prolog && at("<!DOCTYPE")) {
        const std::size_t close = _text.find('>', _pos);
        const std::size_t subset = _text.find('[', _pos);
        // A '[' before the first '>' opens an internal subset, whose declarations hold '>'
        // characters of their own. The search for the closing '>' must therefore start after the
        // ']'.
        if (subset != std::string_view::npos && subset < close) {
          _pos = subset;
          if (!skipPast("]")) return truncated();
        }
        if (!skipPast(">")) return truncated();
      } else {
        return true;
      }
    }
  }

  // At '<': a start, end or empty-element tag. Attributes are read past.
  bool readTag(Tag& tag) {
    if (_pos >= _text.size() || _text[_pos] != '<') return _pos >= _text.size() ? truncated() : fail("text where an element belongs");
    ++_pos;
    tag = Tag{};
    if (_pos < _text.size() && _text[_pos] == '/') {
      tag.closing = true;
      ++_pos;
    }
    const std::size_t nameStart = _pos;
    while (_pos < _text.size() && !isBlank(_text[_pos]) && _text[_pos] != '/' && _text[_pos] != '>') ++_pos;
    tag.name = std::string(_text.substr(nameStart, _pos - nameStart));
    if (tag.name.empty()) return fail("damaged XML tag");
    // Tracks the open quote, so a '>' inside an attribute value does not end the tag.
    char quote = 0;
    for (; _pos < _text.size(); ++_pos) {
      const char c = _text[_pos];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        // The slash counts only directly before the '>', and an end tag is never marked empty.
        tag.empty = !tag.closing && _text[_pos - 1] == '/';
        ++_pos;
        return true;
      }
    }
    return truncated();
  }

  // Starts at the '&' and moves past the ';'. The result goes straight to the output, so an
  // escaped '<' or '&' is not read as markup again.
  bool readEntity(std::string& out) {
    const std::size_t end = _text.find(';', _pos);
    // The limit keeps a stray '&' from pairing with a ';' far away. The longest plain reference,
    // "&#x10FFFF;", has its ';' 9 characters on.
    if (end == std::string_view::npos || end - _pos > 12) return fail("damaged XML entity");
    const std::string_view name = _text.substr(_pos + 1, end - _pos - 1);
    _pos = end + 1;
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, character] : kNamed) {
      if (name == entity) {
        out += character;
        return true;
      }
    }
    if (name.size() < 2 || name[0] != '#') return fail("unknown XML entity");
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return fail("damaged XML character reference");
    std::uint32_t code = 0;
    for (const char c : digits) {
      const int digit = digitValue(c, hex ? 16 : 10);
      if (digit < 0) return fail("damaged XML character reference");
      code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
      // Tested after every digit, so the code stays small enough that the next multiplication
      // cannot overflow 32 bits.
      if (code > 0x10FFFF) return fail("damaged XML character reference");
    }
    // Zero and the surrogates D800 to DFFF are no characters that UTF-8 text may carry.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return fail("damaged XML character reference");
    appendUtf8(out, static_cast<char32_t>(code));
    return true;
  }

  // The character data of `element` up to its end tag, which is consumed. Line ends read as "\n".
  bool readText(const std::string& element, std::string& out) {
    for (;;) {
      if (_pos >= _text.size()) return truncated();
      if (at("<![CDATA[")) {
        const std::size_t start = _pos + 9;
        if (!skipPast("]]>")) return truncated();
        // skipPast has moved beyond "]]>", hence the 3 taken off. For an empty section at position
        // 0 the start is 9, the position 12 and the length 0.
        out.append(_text.substr(start, _pos - 3 - start));
      } else if (at("<!--")) {
        // A comment leaves nothing behind, so the text on its two sides joins: "a<!-- x -->b"
        // reads as "ab".
        if (!skipPast("-->")) return truncated();
      } else if (at("<?")) {
        if (!skipPast("?>")) return truncated();
      } else if (_text[_pos] == '<') {
        Tag tag;
        if (!readTag(tag)) return false;
        // Text elements have no children, so the only tag accepted here is the element's own end
        // tag.
        if (!tag.closing || tag.name != element) return fail("<" + tag.name + "> inside <" + element + ">");
        return true;
      } else if (_text[_pos] == '&') {
        if (!readEntity(out)) return false;
      } else if (_text[_pos] == '\r') {
        out += '\n';
        ++_pos;
        if (at("\n")) ++_pos;
      } else {
        out += _text[_pos++];
      }
    }
  }

  // An element such as <string/> has no end tag to look for and leaves `out` as it was, which is
  // empty for every caller.
  bool readContent(const Tag& tag, std::string& out) { return tag.empty || readText(tag.name, out); }

  // The next element tag after blanks and comments.
  bool nextTag(Tag& tag) { return skipMisc(false) && readTag(tag); }

  std::string badNumber(const char* kind, const std::string& text) const {
    // The cut counts bytes and may split a character, so the text goes through toValidUtf8 after
    // it.
    std::string quoted = text.substr(0, kQuotedChars);
    if (text.size() > kQuotedChars) quoted += "...";
    std::string reason = std::string(kind) + " \"" + toValidUtf8(quoted) + "\"";
    if (_hasKey) reason += " of key \"" + toValidUtf8(_key) + "\"";
    return reason + " is not a number";
  }

  bool readDictionary(int depth, Value& out) {
    ValueMap map;
    for (;;) {
      Tag tag;
      if (!nextTag(tag)) return false;
      if (tag.closing) {
        if (tag.name != "dict") return fail("</" + tag.name + "> closes a <dict>");
        break;
      }
      if (tag.name != "key") return fail("<" + tag.name + "> where a dictionary key belongs");
      std::string key;
      if (!readContent(tag, key)) return false;
      Tag valueTag;
      if (!nextTag(valueTag)) return false;
      if (valueTag.closing) return fail("dictionary key \"" + toValidUtf8(key) + "\" without a value");
      // Nested dictionaries share _key, so the outer key is put aside and restored afterwards. A
      // bad number after an inner dictionary is then still reported under the right key.
      std::string outerKey = std::move(_key);
      const bool outerHasKey = _hasKey;
      _key = std::move(key);
      _hasKey = true;
      Value item;
      const bool ok = readValue(valueTag, depth + 1, item);
      key = std::move(_key);
      _key = std::move(outerKey);
      _hasKey = outerHasKey;
      if (!ok) return false;
      // A null item is a skipped date, and its key stays out of the map. When a key is repeated,
      // its last value that is not null wins.
      if (!item.isNull()) map[toValidUtf8(key)] = std::move(item);
    }
    out = Value(std::move(map));
    return true;
  }

  bool readArray(int depth, Value& out) {
    ValueVector items;
    for (;;) {
      Tag tag;
      if (!nextTag(tag)) return false;
      if (tag.closing) {
        if (tag.name != "array") return fail("</" + tag.name + "> closes an <array>");
        break;
      }
      // _key is left alone, so a bad number in an array is reported under the dictionary key that
      // holds the array.
      Value item;
      if (!readValue(tag, depth + 1, item)) return false;
      // A skipped date leaves no gap: an integer, a date and another integer give two items.
      if (!item.isNull()) items.push_back(std::move(item));
    }
    out = Value(std::move(items));
    return true;
  }

  bool readValue(const Tag& tag, int depth, Value& out) {
    // The root has depth 0 and kMaxDepth itself is still allowed. The limit bounds the recursion,
    // and with it the stack a hostile or broken file can use.
    if (depth > PropertyList::kMaxDepth) return fail("nested too deeply");
    const std::string& name = tag.name;
    if (name == "dict" && tag.empty) out = Value(ValueMap{});
    if (name == "array" && tag.empty) out = Value(ValueVector{});
    // Empty containers must return here: their parsers would look for an end tag that does not
    // exist and take the parent's.
    if (tag.empty && (name == "dict" || name == "array")) return true;
    if (name == "dict") return readDictionary(depth, out);
    if (name == "array") return readArray(depth, out);
    std::string text;
    if (name == "string") {
      if (!readContent(tag, text)) return false;
      out = Value(toValidUtf8(text));
      return true;
    }
    if (name == "integer") {
      if (!readContent(tag, text)) return false;
      std::optional<Value> value = parseInteger(text);
      if (!value) return fail(badNumber("integer", text));
      out = std::move(*value);
      return true;
    }
    if (name == "real") {
      if (!readContent(tag, text)) return false;
      const std::optional<double> value = parseReal(text);
      if (!value) return fail(badNumber("real", text));
      out = Value(*value);
      return true;
    }
    if (name == "true" || name == "false") {
      if (!readContent(tag, text)) return false;
      // Blanks are tolerated, so <true> </true> is accepted as well as <true/>.
      if (!trimmed(text).empty()) return fail("<" + name + "> with content");
      out = Value(name == "true");
      return true;
    }
    if (name == "data") {
      if (!readContent(tag, text)) return false;
      const std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(text);
      if (!bytes) return fail("damaged base64 in <data>");
      // The Value holds base64 text and not the bytes. Decoding first refuses damaged input, and
      // encoding again stores it in encodeBase64's own form.
      out = Value(encodeBase64(bytes->data(), bytes->size()));
      return true;
    }
    if (name == "date") {
      // The content is still read, to get past the end tag; the null result tells the containers
      // to leave the item out.
      out = Value();  // dates are skipped
      return readContent(tag, text);
    }
    if (name == "key") return fail("a key outside a dictionary");
    return fail("unknown element <" + toValidUtf8(name.substr(0, kQuotedChars)) + ">");
  }

  bool readDocument(Value& root) {
    if (at(kBom)) _pos += kBom.size();
    Tag tag;
    if (!skipMisc(true) || !readTag(tag)) return false;
    if (tag.closing) return fail("not a property list (broken or truncated)");
    // The <plist> wrapper is optional: any other first element is read as the root value itself.
    if (tag.name == "plist") {
      if (tag.empty) return fail("empty property list");
      Tag valueTag;
      if (!nextTag(valueTag)) return false;
      if (valueTag.closing) return fail("empty property list");
      if (!readValue(valueTag, 0, root)) return false;
      Tag close;
      if (!nextTag(close)) return false;
      // Only </plist> may follow the value; a second value fails here.
      if (!close.closing || close.name != "plist") return fail("more than one value in <plist>");
    } else if (!readValue(tag, 0, root)) {
      return false;
    }
    if (!skipMisc(false)) return false;
    // Some writers end their text with a terminating NUL.
    while (_pos < _text.size() && _text[_pos] == '\0') ++_pos;
    // The blanks were skipped before the NULs, so anything after a NUL, even a line end, counts as
    // content.
    if (_pos != _text.size()) return fail("content after the property list");
    return true;
  }

  std::string_view _text;
  std::size_t _pos = 0;
  std::string _whyNot;
  // The dictionary key whose value is being read, for reasons that name it.
  std::string _key;
  bool _hasKey = false;
};

}  // namespace

// The text is read in place without a copy, and `whyNot` is written only on failure.
std::optional<Value> XmlPropertyList::parse(std::span<const std::uint8_t> bytes, std::string* whyNot) {
  std::string reason;
  std::optional<Value> root = Reader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).run(reason);
  if (!root && whyNot) *whyNot = reason;
  return root;
}

}  // namespace engine
