/*
 * Turns track time into a position within the animation.
 */
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/SkeletonTime.h"

namespace engine {

float TrackEntry::getAnimationTime() const {
  const double duration = _animation->duration;
  if (duration <= 0.0) return 0.0f;
  if (!_loop) return static_cast<float>(std::min(_trackTime, duration));
  // With duration 2 and track time 3.9999995, cycle is 2 and the slightly negative remainder
  // becomes 0.
  const double cycle = std::floor((_trackTime + kSkeletonTimeEpsilon) / duration);
  return static_cast<float>(std::max(0.0, _trackTime - cycle * duration));
}

}  // namespace engine
