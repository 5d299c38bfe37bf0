#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace engine {

// One posable instance of shared skeleton data: bones, slots, the draw order and the skin. Skeleton
// space is the owning node's space: units as read (times the load scale), y up, the origin where the
// file puts it (the feet for figures).
//
// Made at the setup pose. Nothing here changes a slot on its own: animations write slots they key,
// and only setToSetupPose / setSlotsToSetupPose put every slot back.
class Skeleton {
 public:
  // `data` may be empty (no bones): the skeleton then has nothing to pose or show.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& getData() const { return *_data; }
  const std::shared_ptr<const SkeletonData>& getDataPointer() const { return _data; }

  std::vector<Bone>& getBones() { return _bones; }
  const std::vector<Bone>& getBones() const { return _bones; }
  std::vector<Slot>& getSlots() { return _slots; }
  const std::vector<Slot>& getSlots() const { return _slots; }
  // Slot indices, drawn first to last.
  std::vector<int>& getDrawOrder() { return _drawOrder; }
  const std::vector<int>& getDrawOrder() const { return _drawOrder; }

  // Null when absent.
  Bone* findBone(std::string_view name);
  Slot* findSlot(std::string_view name);

  // Bones, slots (colour and attachment) and draw order back to the setup pose.
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  void setDrawOrderToSetupPose();

  // Switches to the named skin: slots showing an attachment of the old skin take the new skin's
  // attachment of the same name when it has one. False (and nothing changes) when absent.
  bool setSkin(std::string_view name);
  // The attachment `name` of slot `slot` in the current skin, else the default skin; null when absent.
  const RegionAttachment* getAttachment(int slot, std::string_view name) const;
  // Shows attachment `attachment` in slot `slot` ("" shows nothing). False when either is unknown.
  bool setAttachment(std::string_view slot, std::string_view attachment);

  // The root's placement in skeleton space; a negative scale mirrors.
  float x = 0.0f, y = 0.0f;
  float scaleX = 1.0f, scaleY = 1.0f;

  // Works out every bone's world transform from the local poses.
  void updateWorldTransform();
  // The skeleton-space corners (bottom-left, bottom-right, top-left, top-right) of the slot's region
  // attachment; false when the slot shows nothing.
  bool computeWorldCorners(const Slot& slot, Vec2 (&out)[4]) const;
  // The axis-aligned box around every visible slot's attachment (see Slot::isVisible) at the last
  // updateWorldTransform; Rect::ZERO when nothing is visible.
  Rect getBounds() const;

 private:
  std::shared_ptr<const SkeletonData> _data;
  std::vector<Bone> _bones;
  std::vector<Slot> _slots;
  std::vector<int> _drawOrder;
  const Skin* _skin = nullptr;
};

}  // namespace engine
