#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonAnimationData.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/EventData.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"

namespace engine {

// Everything read from one skeleton file, shared by every skeleton made from it. Lists keep the
// file's order: bones parents first, slots back to front, animations as written.
struct SkeletonData {
  std::string version;  // "skeleton.spine", "" when absent
  std::string hash;
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;  // the setup pose's bounds as the file states them

  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<std::unique_ptr<Skin>> skins;  // "default" first when present
  std::vector<EventData> events;
  std::vector<SkeletonAnimationData> animations;
  // What the file holds that this player reads past, so the pose or the picture differs from the
  // export: one line each, for the loader to log.
  std::vector<std::string> notices;
  // The atlas the attachments' regions point into; null when read without one.
  std::shared_ptr<const SkeletonAtlas> atlas;

  // -1 when absent.
  int findBoneIndex(std::string_view name) const;
  int findSlotIndex(std::string_view name) const;
  int findEventIndex(std::string_view name) const;
  // Null when absent.
  const Skin* findSkin(std::string_view name) const;
  const Skin* getDefaultSkin() const { return findSkin("default"); }
  const SkeletonAnimationData* findAnimation(std::string_view name) const;
};

}  // namespace engine
