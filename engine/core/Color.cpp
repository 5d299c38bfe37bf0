/*
 * Converts float colours to bytes, clamping each channel to 0..1 and rounding to nearest: 0.5
 * becomes 128.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

static std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

}  // namespace engine
