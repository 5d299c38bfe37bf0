#pragma once

namespace engine {

// Track times that differ by less than this are the same moment, so a run of fixed steps reaches an
// animation's end in the frame it should despite rounding.
inline constexpr double kSkeletonTimeEpsilon = 1e-6;

}  // namespace engine
