#pragma once
#include <string>

#include "engine/skeleton/EventData.h"

namespace engine {

// An event key reached while a track played, with its payload.
struct SkeletonEvent {
  const EventData* data = nullptr;  // never null when delivered
  float time = 0.0f;                // seconds into the animation
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

}  // namespace engine
