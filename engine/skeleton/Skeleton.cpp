/*
 * Turns shared skeleton data into posable bones and slots, then local poses into world transforms,
 * and those into corners and bounds. Animations and callers write local bone poses, slots and draw
 * order. After a bone or the root placement changes, updateWorldTransform has to run before
 * computeWorldCorners and getBounds, which read the stored world transforms. Attachment names
 * resolve through the current skin first and the default skin second, except while switching
 * skins.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <limits>

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
  // An empty data object replaces null, so the other methods can dereference _data without a
  // check.
  if (!_data) _data = std::make_shared<SkeletonData>();
  _bones.reserve(_data->bones.size());  // bones point at their parents: no reallocation after this
  for (const BoneData& boneData : _data->bones) {
    // A parent counts only if it is already built: bone 3 naming parent 5 becomes a root. Parents
    // therefore precede their children in _bones.
    const bool hasParent = boneData.parent >= 0 && static_cast<std::size_t>(boneData.parent) < _bones.size();
    _bones.emplace_back(boneData, hasParent ? &_bones[static_cast<std::size_t>(boneData.parent)] : nullptr);
  }
  _slots.reserve(_data->slots.size());
  for (const SlotData& slotData : _data->slots) {
    _slots.emplace_back(slotData, _bones[static_cast<std::size_t>(slotData.bone)]);
  }
  // Runs after the slots exist, because the draw order takes its length from them.
  setToSetupPose();
  updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
  const int index = _data->findBoneIndex(name);
  return index < 0 ? nullptr : &_bones[static_cast<std::size_t>(index)];
}

Slot* Skeleton::findSlot(std::string_view name) {
  const int index = _data->findSlotIndex(name);
  return index < 0 ? nullptr : &_slots[static_cast<std::size_t>(index)];
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (Bone& bone : _bones) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    Slot& slot = _slots[i];
    slot.setColor(slot.getData().color);
    const std::string& name = slot.getData().attachmentName;
    slot.setAttachment(name.empty() ? nullptr : getAttachment(static_cast<int>(i), name));
  }
  setDrawOrderToSetupPose();
}

void Skeleton::setDrawOrderToSetupPose() {
  _drawOrder.resize(_slots.size());
  for (std::size_t i = 0; i < _drawOrder.size(); ++i) _drawOrder[i] = static_cast<int>(i);
}

bool Skeleton::setSkin(std::string_view name) {
  const Skin* skin = _data->findSkin(name);
  if (!skin) return false;
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    const RegionAttachment* shown = _slots[i].getAttachment();
    if (!shown) continue;
    // Only the new skin is asked, not the default one, so a slot whose attachment it lacks keeps
    // showing the old one.
    if (const RegionAttachment* replacement = skin->getAttachment(static_cast<int>(i), shown->name)) {
      _slots[i].setAttachment(replacement);
    }
  }
  _skin = skin;
  return true;
}

const RegionAttachment* Skeleton::getAttachment(int slot, std::string_view name) const {
  if (_skin) {
    if (const RegionAttachment* found = _skin->getAttachment(slot, name)) return found;
  }
  const Skin* fallback = _data->getDefaultSkin();
  return fallback ? fallback->getAttachment(slot, name) : nullptr;
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view attachmentName) {
  const int index = _data->findSlotIndex(slotName);
  if (index < 0) return false;
  if (attachmentName.empty()) {
    _slots[static_cast<std::size_t>(index)].setAttachment(nullptr);
    return true;
  }
  const RegionAttachment* attachment = getAttachment(index, attachmentName);
  // An unknown name leaves the slot showing what it did before.
  if (!attachment) return false;
  _slots[static_cast<std::size_t>(index)].setAttachment(attachment);
  return true;
}

void Skeleton::updateWorldTransform() {
  AffineTransform root;
  root.a = scaleX;
  root.d = scaleY;
  root.tx = x;
  root.ty = y;
  // One pass in array order is enough: a parent's world transform is already fresh when its
  // children read it.
  for (Bone& bone : _bones) {
    bone.updateWorldTransform(bone.getParent() ? bone.getParent()->getWorldTransform() : root);
  }
}

bool Skeleton::computeWorldCorners(const Slot& slot, Vec2 (&out)[4]) const {
  const RegionAttachment* attachment = slot.getAttachment();
  if (!attachment) return false;
  const AffineTransform& world = slot.getBone().getWorldTransform();
  for (int i = 0; i < 4; ++i) out[i] = world.apply(attachment->corners[i]);
  return true;
}

Rect Skeleton::getBounds() const {
  // The limits start inverted so the first corner replaces them all. The upper ones need lowest(),
  // since min() is the smallest positive float and would hide negative coordinates.
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  bool any = false;
  for (const Slot& slot : _slots) {
    if (!slot.isVisible()) continue;
    Vec2 corners[4];
    computeWorldCorners(slot, corners);
    for (const Vec2& p : corners) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    any = true;
  }
  // Without a visible slot the limits are still inverted and their difference would be
  // meaningless.
  if (!any) return Rect::ZERO;
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
