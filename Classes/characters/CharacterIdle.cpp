// The idle chooser: while a character stands still its visible pose keeps playing short batches of
// animations, picked by selection, mood and what the servant carries.
#include "rules/ActivityCodes.h"
#include "characters/Character.h"
#include "services/SkeletonServices.h"
#include "services/Sounds.h"
#include "engine/platform/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

// Mood thresholds (average heart percentage).
constexpr float kAngryMood = 20.0f;
constexpr float kSadMood = 30.0f;

// Nothing waits on the track: no current entry, or the current one has nothing queued after it.
bool wantsBatch(engine::SkeletonAnimation* pose) {
  if (!pose || !pose->isVisible()) return false;
  const engine::TrackEntry* current = pose->getCurrent(Character::kTrack);
  return current == nullptr || current->getNext() == nullptr;
}

std::uint32_t drawRandom() { return engine::Random::instance().next32(); }

// The list must not be empty, as the remainder by its size would divide by zero; the callers test
// for that first.
const std::string& pick(const std::vector<std::string>& list) {
  return list[drawRandom() % list.size()];
}

}  // namespace

void Character::queue(engine::SkeletonAnimation* pose, const std::vector<std::string>& names) {
  // Entries are appended and do not loop, so each plays once. When the last one becomes current,
  // wantsBatch turns true and the next batch is added behind it without a gap.
  for (const std::string& name : names) pose->addAnimation(kTrack, name, false, 0.0f);
}

// The servant's fixed 100 lies above both thresholds, so moodRule gives it the idle queue.
float Character::mood() const { return _type == CHARACTER_CUSTOMER ? getHeartProgress() : 100.0f; }

void Character::moodRule(engine::SkeletonAnimation* pose, const std::vector<std::string>& idleQueue) {
  const float m = mood();
  // Both limits are inclusive. One full heart and four empty ones average 20, which already counts
  // as angry.
  if (m <= kAngryMood) {
    // The voice sounds once per queued batch, and not at all for a pose that lacks the animation.
    if (isAnimationExist(pose, "Angry")) {
      if (_name == "Dedude" || _name == "Zavovu" || _name == "Vezov")
        FemaleAngry();
      else
        MaleAngry();
    }
    queue(pose, {"Angry", "Sad", "Sad", "Sad"});
  } else if (m <= kSadMood) {
    queue(pose, {"Sad", "Sad", "Sad"});
  } else {
    queue(pose, idleQueue);
  }
}

void Character::RandomAnimation(float) {
  // Hidden poses are skipped by wantsBatch. The back pose takes no part in mood or selection.
  if (engine::SkeletonAnimation* pose = _poses[BACK_STAND]; wantsBatch(pose)) {
    const auto& list = _idleLists[BACK_STAND];
    // The remainder keeps the index valid for short lists: with one entry it gives 0, with more it
    // gives 1.
    if (!list.empty()) queue(pose, {pick(list), list[0], list[1 % list.size()]});
  }
  if (engine::SkeletonAnimation* pose = _poses[SIDE_STAND]; wantsBatch(pose)) {
    const auto& list = _idleLists[SIDE_STAND];
    if (!list.empty()) moodRule(pose, {pick(list), list[0], list[1 % list.size()]});
  }
  if (engine::SkeletonAnimation* pose = _poses[FRONT_STAND]; wantsBatch(pose)) {
    const auto& list = _idleLists[FRONT_STAND];
    if (_glowing) {
      queue(pose, {"Hi"});
    } else if (_type == CHARACTER_SERVANT && carryingFood) {
      moodRule(pose, {"IdleWithFood", "IdleWithFood", "IdleWithFood", "Random1WithFood"});
    } else if (!list.empty()) {
      const std::string& r = pick(list);
      // With the list A, B, C and a draw of C, the batch is C, C, A, A, B, unless the mood
      // replaces it.
      moodRule(pose, {r, r, list[0], list[0], list[1 % list.size()]});
    }
  }
  for (Pose seated : {FRONT_SIT, SIDE_SIT}) {
    engine::SkeletonAnimation* pose = _poses[seated];
    if (!wantsBatch(pose)) continue;
    const auto& list = _idleLists[seated];
    if (_glowing) {
      queue(pose, {"Hi"});
    } else if (!list.empty()) {
      const std::string& r = pick(list);
      moodRule(pose, {r, r, r, list[0], list[0], list[1 % list.size()]});
    }
  }
  if (engine::SkeletonAnimation* pose = _poses[CROSS]; wantsBatch(pose)) {
    const auto& list = _idleLists[CROSS];
    if (_type == CHARACTER_SERVANT && carryingFood) {
      queue(pose, {"IdleWithFood", "IdleWithFood", "IdleWithFood", (drawRandom() & 1u) ? "Random2WithFood" : "Random1WithFood"});
    } else if (!list.empty()) {
      // About every second batch opens with a random extra, so a batch holds three or four
      // entries.
      if (drawRandom() & 1u) queue(pose, {pick(list)});
      queue(pose, {list[0], list[0], list[1 % list.size()]});
    }
  }
}

void Character::ClearTracks() {
  // A walk plays on the same track, so clearing it now would cut the walking animation. Otherwise
  // the emptied track makes wantsBatch true for the visible pose.
  if (_walking) return;
  for (Pose pose : {BACK_STAND, FRONT_STAND, SIDE_STAND, CROSS, FRONT_SIT, SIDE_SIT})
    if (_poses[pose]) _poses[pose]->clearTracks();
}
