#include "engine/resources/GeometryText.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

// Longer texts are no geometry; refusing them early keeps garbage cheap.
constexpr std::size_t kMaxTextLength = 256;

// The numbers of a braced list, nested one level at most (the rectangle form), or nullopt.
std::optional<std::vector<float>> numbersIn(std::string_view text, std::size_t expected) {
  if (text.size() > kMaxTextLength) return std::nullopt;
  std::vector<float> numbers;
  std::string token;
  int depth = 0;
  bool sawBrace = false;
  // A number or a closed brace has just ended; commas, closing braces and numbers must alternate.
  bool afterItem = false;
  auto flush = [&]() -> bool {
    if (token.empty()) return true;
    char* end = nullptr;
    const float value = std::strtof(token.c_str(), &end);
    if (afterItem || end != token.c_str() + token.size() || !std::isfinite(value)) return false;
    numbers.push_back(value);
    token.clear();
    afterItem = true;
    return true;
  };
  for (const char c : text) {
    if (c == '{') {
      if (!token.empty() || afterItem || ++depth > 2) return std::nullopt;
      sawBrace = true;
    } else if (c == '}') {
      if (!flush() || !afterItem || --depth < 0) return std::nullopt;
    } else if (c == ',') {
      if (depth == 0 || !flush() || !afterItem) return std::nullopt;
      afterItem = false;
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (!flush()) return std::nullopt;
    } else {
      if (depth == 0) return std::nullopt;
      token += c;
    }
  }
  if (!sawBrace || depth != 0 || !flush() || numbers.size() != expected) return std::nullopt;
  return numbers;
}

}  // namespace

std::optional<Vec2> parseVec2(std::string_view text) {
  const auto n = numbersIn(text, 2);
  if (!n) return std::nullopt;
  return Vec2((*n)[0], (*n)[1]);
}

std::optional<Size> parseSize(std::string_view text) {
  const auto n = numbersIn(text, 2);
  if (!n) return std::nullopt;
  return Size((*n)[0], (*n)[1]);
}

std::optional<Rect> parseRect(std::string_view text) {
  const auto n = numbersIn(text, 4);
  if (!n) return std::nullopt;
  return Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

}  // namespace engine
