#pragma once
#include <cstdint>

namespace engine {

// How a draw's colour combines with what is already in the target. Source colour is the texel times the
// vertex colour; alpha is 0..1.
enum class BlendMode : std::uint8_t {
  // Straight alpha: dst = src * a + dst * (1 - a). Every plain image and node colour uses it.
  Normal,
  // Glows and sparks: dst = dst + src * a.
  Additive,
  // The source colour is already multiplied by its alpha: dst = src + dst * (1 - a).
  Premultiplied,
  // The source replaces the target, alpha included.
  None,
};

}  // namespace engine
