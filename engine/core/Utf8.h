#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The replacement for anything that is not a Unicode scalar value.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends one code point as UTF-8; surrogates and values above U+10FFFF become U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);
// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool isValidUtf8(std::string_view text);
// `text` with every ill-formed sequence (a bad byte and the continuation bytes after it) replaced by
// one U+FFFD.
std::string toValidUtf8(std::string_view text);
// UTF-16 code units (host order) to UTF-8; unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(const std::u16string& units);

}  // namespace engine
