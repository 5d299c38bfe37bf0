/*
 * Plays a skeleton animation on a chosen pose of a character and tells how long one run lasts.
 */
#include "playarea/ServantAnimation.h"

#include "characters/Character.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "services/SkeletonServices.h"

float durationOn(Character* who, int pose, const char* animation) {
  return GetAnimationDuration(who->getPose(static_cast<Character::Pose>(pose)), animation);
}

void playOnce(Character* who, int pose, const char* animation, int times) {
  engine::SkeletonAnimation* skeleton = who->getPose(static_cast<Character::Pose>(pose));
  if (!skeleton) return;
  // The first run replaces the track's current animation and the rest queue behind it; times below
  // 2 gives one run.
  skeleton->setAnimation(Character::kTrack, animation, false);
  for (int k = 1; k < times; ++k) skeleton->addAnimation(Character::kTrack, animation, false);
}
