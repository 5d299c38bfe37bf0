#pragma once
#include <string>

namespace engine {
class SkeletonAnimation;
}

// Questions and changes about a skeleton outside the player's own interface. Names compare exactly.
// A null skeleton, or a name it does not have, is no error: 0, false, or nothing done.

// Seconds of the first animation of that name; 0 when there is none.
float GetAnimationDuration(engine::SkeletonAnimation* skeleton, const std::string& name);
bool isAnimationExist(engine::SkeletonAnimation* skeleton, const char* name);
// Alpha 0 (hide) or 1 (show) on the first live slot of that name; colour channels are kept.
void HideSlot(engine::SkeletonAnimation* skeleton, const std::string& slot);
void ShowSlot(engine::SkeletonAnimation* skeleton, const std::string& slot);
// One log line per animation, in the file's order.
void PrintAllAnimationName(engine::SkeletonAnimation* skeleton);
