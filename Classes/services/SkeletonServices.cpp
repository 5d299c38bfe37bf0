/*
 * Looks up animations and slots of a skeleton by name and changes slot visibility. HideSlot and
 * ShowSlot share setSlotAlpha, while the other functions only read. A null skeleton is accepted
 * throughout.
 */
#include "services/SkeletonServices.h"

#include "engine/platform/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

void setSlotAlpha(engine::SkeletonAnimation* skeleton, const std::string& slotName, float alpha) {
  // A negative index means the data has no such slot, so an unknown name stops here and never
  // reaches findSlot.
  if (!skeleton || skeleton->getSkeleton().getData().findSlotIndex(slotName) < 0) return;
  engine::Slot* slot = skeleton->findSlot(slotName);
  if (!slot) return;
  // The colour is read, altered and written back whole, which keeps the slot's tint.
  engine::Color4F color = slot->getColor();
  color.a = alpha;
  slot->setColor(color);
}

}  // namespace

float GetAnimationDuration(const engine::SkeletonAnimation* skeleton, const std::string& name) {
  if (!skeleton) return 0.0f;
  for (const engine::SkeletonAnimationData& animation : skeleton->getAnimations()) {
    // The first match wins, so a later animation of the same name is not considered.
    if (animation.name == name) return animation.duration;
  }
  return 0.0f;
}

bool isAnimationExist(const engine::SkeletonAnimation* skeleton, const char* name) {
  return skeleton && name && skeleton->findAnimation(name) != nullptr;
}

void HideSlot(engine::SkeletonAnimation* skeleton, const std::string& slotName) { setSlotAlpha(skeleton, slotName, 0.0f); }

void ShowSlot(engine::SkeletonAnimation* skeleton, const std::string& slotName) { setSlotAlpha(skeleton, slotName, 1.0f); }

void PrintAllAnimationName(const engine::SkeletonAnimation* skeleton) {
  if (!skeleton) return;
  for (const engine::SkeletonAnimationData& animation : skeleton->getAnimations()) {
    engine::log("%s", animation.name.c_str());
  }
}
