/*
 * Looks up parts of a loaded skeleton by name with linear scans, so the first match wins if names
 * repeat. Bones, slots, events and animations share one index search, while skins, held by
 * pointer, have their own loop.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine {

namespace {

template <class T>
int indexByName(const std::vector<T>& items, std::string_view name) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int SkeletonData::findBoneIndex(std::string_view name) const { return indexByName(bones, name); }
int SkeletonData::findSlotIndex(std::string_view name) const { return indexByName(slots, name); }
int SkeletonData::findEventIndex(std::string_view name) const { return indexByName(events, name); }

const Skin* SkeletonData::findSkin(std::string_view name) const {
  for (const auto& skin : skins) {
    if (skin->getName() == name) return skin.get();
  }
  return nullptr;
}

const SkeletonAnimationData* SkeletonData::findAnimation(std::string_view name) const {
  // -1 must be ruled out before the cast to an unsigned index.
  const int index = indexByName(animations, name);
  return index < 0 ? nullptr : &animations[static_cast<std::size_t>(index)];
}

}  // namespace engine
