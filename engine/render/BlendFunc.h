#pragma once
#include <cstdint>

#include "engine/render/BlendMode.h"

namespace engine {

// A source/destination blend-factor pair with the OpenGL factor numbers that particle files and nodes
// carry (GL_ONE = 1, GL_SRC_ALPHA = 770, GL_ONE_MINUS_SRC_ALPHA = 771, ...). The renderer only knows
// the built-in BlendModes; `toBlendMode` maps a pair onto them.
struct BlendFunc {
  std::uint32_t src = kSrcAlpha;
  std::uint32_t dst = kOneMinusSrcAlpha;

  static constexpr std::uint32_t kZero = 0;
  static constexpr std::uint32_t kOne = 1;
  static constexpr std::uint32_t kSrcColor = 0x0300;
  static constexpr std::uint32_t kOneMinusSrcColor = 0x0301;
  static constexpr std::uint32_t kSrcAlpha = 0x0302;
  static constexpr std::uint32_t kOneMinusSrcAlpha = 0x0303;
  static constexpr std::uint32_t kDstAlpha = 0x0304;
  static constexpr std::uint32_t kOneMinusDstAlpha = 0x0305;
  static constexpr std::uint32_t kDstColor = 0x0306;
  static constexpr std::uint32_t kOneMinusDstColor = 0x0307;

  constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }

  static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA): Normal
  static const BlendFunc ALPHA_PREMULTIPLIED;      // (ONE, ONE_MINUS_SRC_ALPHA): Premultiplied
  static const BlendFunc ADDITIVE;                 // (SRC_ALPHA, ONE): Additive
  static const BlendFunc DISABLE;                  // (ONE, ZERO): None
};

inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFunc::kSrcAlpha, BlendFunc::kOneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFunc::kOne, BlendFunc::kOneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFunc::kSrcAlpha, BlendFunc::kOne};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFunc::kOne, BlendFunc::kZero};

// The built-in mode for a pair: the four pairs above map exactly, (ONE, ONE) is Additive; any other pair
// falls back to Normal with one log line per distinct pair.
BlendMode toBlendMode(const BlendFunc& func);

}  // namespace engine
