/*
 * Samples keyed timelines at a given time and writes the result into a skeleton's local bone
 * poses, slots and draw order. Each timeline looks up the last key reached; bone values and
 * colours then blend towards the next key, while attachments and draw orders switch in steps.
 * World transforms are not touched, so Skeleton::updateWorldTransform has to follow. Resetting
 * covers only keyed attachments and colours, not bones or the draw order.
 */
#include "engine/skeleton/SkeletonAnimationData.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

// The index of the last key at or before `time`, or -1 when `time` is before the first key.
template <class Key>
int keyAt(const std::vector<Key>& keys, float time) {
  // A binary search, so the keys must be sorted by time. It finds the first key strictly later:
  // with keys at 0, 1 and 2, time 1 gives index 1 and time -0.5 gives -1. Of several keys at one
  // time the last wins.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const Key& key) { return t < key.time; });
  return static_cast<int>(after - keys.begin()) - 1;
}

// The eased fraction from key `index` to the next one at `time`.
template <class Key>
float fractionTo(const std::vector<Key>& keys, int index, float time) {
  // Key index + 1 must exist; callers check this and hold the last key's value otherwise.
  const Key& from = keys[static_cast<std::size_t>(index)];
  const Key& to = keys[static_cast<std::size_t>(index) + 1];
  const float span = to.time - from.time;
  // The test keeps two keys at the same time from dividing by zero.
  const float linear = span > 0.0f ? (time - from.time) / span : 1.0f;
  return from.curve.apply(linear);
}

float wrapDegrees(float degrees) {
  if (!std::isfinite(degrees)) return 0.0f;
  // Subtracts the nearest whole number of turns: 350 / 360 rounds to 1, which gives -10, and -340
  // gives 20.
  return degrees - 360.0f * std::round(degrees / 360.0f);
}

void applyBoneTimeline(const SkeletonAnimationData::BoneTimeline& timeline, Skeleton& skeleton, float time) {
  if (timeline.bone < 0 || static_cast<std::size_t>(timeline.bone) >= skeleton.getBones().size()) return;
  const int index = keyAt(timeline.keys, time);
  if (index < 0) return;
  const SkeletonAnimationData::BoneKey& key = timeline.keys[static_cast<std::size_t>(index)];
  float x = key.x, y = key.y;
  if (static_cast<std::size_t>(index) + 1 < timeline.keys.size()) {
    const SkeletonAnimationData::BoneKey& next = timeline.keys[static_cast<std::size_t>(index) + 1];
    const float f = fractionTo(timeline.keys, index, time);
    if (timeline.property == SkeletonAnimationData::BoneProperty::Rotate) {
      // From 350 to 10 degrees the wrapped difference is 20, so halfway gives 360, the same
      // direction as 0. A plain blend would pass through 180.
      x = key.x + wrapDegrees(next.x - key.x) * f;
    } else {
      x = key.x + (next.x - key.x) * f;
      y = key.y + (next.y - key.y) * f;
    }
  }
  Bone& bone = skeleton.getBones()[static_cast<std::size_t>(timeline.bone)];
  const BoneData& setup = bone.getData();
  // Values are set from the setup pose, not added to the current one, so applying the same time
  // twice gives the same pose. A scale key of 1 means the setup scale.
  switch (timeline.property) {
    case SkeletonAnimationData::BoneProperty::Rotate:
      bone.rotation = setup.rotation + x;
      break;
    case SkeletonAnimationData::BoneProperty::Translate:
      bone.x = setup.x + x;
      bone.y = setup.y + y;
      break;
    case SkeletonAnimationData::BoneProperty::Scale:
      bone.scaleX = setup.scaleX * x;
      bone.scaleY = setup.scaleY * y;
      break;
    case SkeletonAnimationData::BoneProperty::Shear:
      bone.shearX = setup.shearX + x;
      bone.shearY = setup.shearY + y;
      break;
  }
}

Color4F lerp(const Color4F& a, const Color4F& b, float f) {
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

}  // namespace

void SkeletonAnimationData::apply(Skeleton& skeleton, float time) const {
  for (const BoneTimeline& timeline : boneTimelines) applyBoneTimeline(timeline, skeleton, time);

  std::vector<Slot>& slots = skeleton.getSlots();
  for (const AttachmentTimeline& timeline : attachmentTimelines) {
    if (timeline.slot < 0 || static_cast<std::size_t>(timeline.slot) >= slots.size()) continue;
    const int index = keyAt(timeline.keys, time);
    if (index < 0) continue;
    const std::string& keyed = timeline.keys[static_cast<std::size_t>(index)].name;
    Slot& slot = slots[static_cast<std::size_t>(timeline.slot)];
    const RegionAttachment* current = slot.getAttachment();
    // Compares by name, with no attachment matching an empty key, so a slot that already shows the
    // keyed name skips the skin lookup.
    if (current ? current->name == keyed : keyed.empty()) continue;
    // A name that neither the current nor the default skin has gives null, and the slot then shows
    // nothing.
    slot.setAttachment(keyed.empty() ? nullptr : skeleton.getAttachment(timeline.slot, keyed));
  }

  for (const ColorTimeline& timeline : colorTimelines) {
    if (timeline.slot < 0 || static_cast<std::size_t>(timeline.slot) >= slots.size()) continue;
    const int index = keyAt(timeline.keys, time);
    if (index < 0) continue;
    Color4F color = timeline.keys[static_cast<std::size_t>(index)].color;
    if (static_cast<std::size_t>(index) + 1 < timeline.keys.size()) {
      color = lerp(color, timeline.keys[static_cast<std::size_t>(index) + 1].color,
                   fractionTo(timeline.keys, index, time));
    }
    slots[static_cast<std::size_t>(timeline.slot)].setColor(color);
  }

  if (!drawOrders.empty()) {
    const int index = keyAt(drawOrders, time);
    if (index >= 0) {
      const std::vector<int>& order = drawOrders[static_cast<std::size_t>(index)].order;
      // A list whose length differs from the slot count is ignored and the current order stays.
      if (order.empty()) skeleton.setDrawOrderToSetupPose();
      else if (order.size() == slots.size()) skeleton.getDrawOrder() = order;
    }
  }
}

void SkeletonAnimationData::resetKeyedSlots(Skeleton& skeleton) const {
  std::vector<Slot>& slots = skeleton.getSlots();
  for (const AttachmentTimeline& timeline : attachmentTimelines) {
    if (timeline.slot < 0 || static_cast<std::size_t>(timeline.slot) >= slots.size()) continue;
    Slot& slot = slots[static_cast<std::size_t>(timeline.slot)];
    // The lookup goes through the current skin, so a slot returns to that skin's version of its
    // setup attachment.
    slot.setAttachment(skeleton.getAttachment(timeline.slot, slot.getData().attachmentName));
  }
  for (const ColorTimeline& timeline : colorTimelines) {
    if (timeline.slot < 0 || static_cast<std::size_t>(timeline.slot) >= slots.size()) continue;
    Slot& slot = slots[static_cast<std::size_t>(timeline.slot)];
    slot.setColor(slot.getData().color);
  }
}

}  // namespace engine
