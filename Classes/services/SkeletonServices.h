#pragma once
// Questions and changes about a skeletal animation that its player does not answer itself. Names are
// exact, case-sensitive texts; a name the skeleton lacks is no error (0, false, nothing changes).
#include <string>

namespace engine {
class SkeletonAnimation;
}

// Seconds of the first animation named `name` in the skeleton's data; 0 when there is none (or no
// skeleton), so a wait built from it ends at once.
float GetAnimationDuration(const engine::SkeletonAnimation* skeleton, const std::string& name);
bool isAnimationExist(const engine::SkeletonAnimation* skeleton, const char* name);
// When the data holds a slot of that name, the first live slot of the name gets alpha 0 (hidden) or 1
// (shown); red, green and blue stay.
void HideSlot(engine::SkeletonAnimation* skeleton, const std::string& slotName);
void ShowSlot(engine::SkeletonAnimation* skeleton, const std::string& slotName);
// One log line per animation name, in the data's order.
void PrintAllAnimationName(const engine::SkeletonAnimation* skeleton);
