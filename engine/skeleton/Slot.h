#pragma once
#include "engine/core/Color.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SlotData.h"

namespace engine {

class Bone;

// A slot of a posed skeleton: the attachment it shows and its colour. An alpha of 0 hides the slot
// (it is neither drawn nor counted in the bounds). Animations change only the slots they key, so a
// colour set here stays until an animation keying this slot's colour plays, or the setup pose is
// put back on purpose.
class Slot {
 public:
  Slot(const SlotData& data, Bone& bone) : _data(&data), _bone(&bone), _color(data.color) {}

  const SlotData& getData() const { return *_data; }
  Bone& getBone() const { return *_bone; }

  const Color4F& getColor() const { return _color; }
  void setColor(const Color4F& color) { _color = color; }

  // Null when the slot shows nothing.
  const RegionAttachment* getAttachment() const { return _attachment; }
  void setAttachment(const RegionAttachment* attachment) { _attachment = attachment; }

  // Shows something: an attachment and an alpha above 0.
  bool isVisible() const { return _attachment && _color.a > 0.0f; }

 private:
  const SlotData* _data;
  Bone* _bone;
  Color4F _color;
  const RegionAttachment* _attachment = nullptr;
};

}  // namespace engine
