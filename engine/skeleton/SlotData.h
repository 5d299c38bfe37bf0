#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/render/BlendMode.h"

namespace engine {

// A slot's setup pose: the bone it rides on, its colour and the attachment it shows.
struct SlotData {
  std::string name;
  int bone = 0;                // index into SkeletonData::bones
  Color4F color;               // white when the file gives none
  std::string attachmentName;  // "" shows nothing
  BlendMode blend = BlendMode::Normal;
};

}  // namespace engine
