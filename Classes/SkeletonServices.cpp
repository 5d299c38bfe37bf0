/*
 * Looks up animations and slots of a skeleton by name, to report on them or to change a slot's
 * alpha. Both slot functions go through one helper, so a caller may name a slot without first
 * checking that the pose has it.
 */
#include "SkeletonServices.h"

#include "engine/platform/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

void setSlotAlpha(engine::SkeletonAnimation* skeleton, const std::string& name, float alpha) {
  if (!skeleton) return;
  engine::Slot* slot = skeleton->findSlot(name);
  if (!slot) return;
  // The colour is read, changed in alpha alone and written back whole, so a tint already on the
  // slot survives.
  engine::Color4F color = slot->getColor();
  color.a = alpha;
  slot->setColor(color);
}

}  // namespace

float GetAnimationDuration(engine::SkeletonAnimation* skeleton, const std::string& name) {
  if (!skeleton) return 0.0f;
  const engine::SkeletonAnimationData* animation = skeleton->findAnimation(name);
  return animation ? animation->duration : 0.0f;
}

bool isAnimationExist(engine::SkeletonAnimation* skeleton, const char* name) {
  // A C string can be null, unlike the std::string the other lookups take, so it is tested as
  // well.
  if (!skeleton || !name) return false;
  return skeleton->findAnimation(name) != nullptr;
}

void HideSlot(engine::SkeletonAnimation* skeleton, const std::string& slot) { setSlotAlpha(skeleton, slot, 0.0f); }

void ShowSlot(engine::SkeletonAnimation* skeleton, const std::string& slot) { setSlotAlpha(skeleton, slot, 1.0f); }

void PrintAllAnimationName(engine::SkeletonAnimation* skeleton) {
  if (!skeleton) return;
  for (const auto& animation : skeleton->getAnimations()) engine::log("%s", animation.name.c_str());
}
