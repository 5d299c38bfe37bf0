#include "engine/render/BlendFunc.h"

#include <mutex>
#include <set>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

BlendMode toBlendMode(const BlendFunc& func) {
  if (func == BlendFunc::ALPHA_NON_PREMULTIPLIED) return BlendMode::Normal;
  if (func == BlendFunc::ALPHA_PREMULTIPLIED) return BlendMode::Premultiplied;
  if (func == BlendFunc::ADDITIVE) return BlendMode::Additive;
  if (func == BlendFunc{BlendFunc::kOne, BlendFunc::kOne}) return BlendMode::Additive;
  if (func == BlendFunc::DISABLE) return BlendMode::None;
  // One line per pair: a particle system with an odd pair is created many times a level.
  static std::mutex mutex;
  static std::set<std::pair<std::uint32_t, std::uint32_t>> reported;
  std::lock_guard<std::mutex> lock(mutex);
  if (reported.insert({func.src, func.dst}).second) {
    logTagged(LogPriority::Warn, "render", "blend pair (%u, %u) is not supported; drawing with normal blending",
              func.src, func.dst);
  }
  return BlendMode::Normal;
}

}  // namespace engine
