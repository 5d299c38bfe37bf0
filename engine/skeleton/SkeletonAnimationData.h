#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/skeleton/TimelineCurve.h"

namespace engine {

class Skeleton;

// One animation of a skeleton: keyed timelines for bones and slots, events and draw orders. Keys are
// in seconds, sorted by time within each timeline; each key's curve leads to the next key.
//
// Bone values are relative to the setup pose: rotate and shear add degrees, translate adds skeleton
// units, scale multiplies. Rotate keys turn the shorter way round (their difference wrapped into
// -180..180). Before a timeline's first key the timeline changes nothing; after its last key it holds
// that key.
struct SkeletonAnimationData {
  enum class BoneProperty : std::uint8_t { Rotate, Translate, Scale, Shear };

  struct BoneKey {
    float time = 0.0f;
    float x = 0.0f;  // the angle of a rotate key
    float y = 0.0f;
    TimelineCurve curve;
  };
  struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<BoneKey> keys;
  };
  struct AttachmentKey {
    float time = 0.0f;
    std::string name;  // "" shows nothing
  };
  struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
  };
  struct ColorKey {
    float time = 0.0f;
    Color4F color;
    TimelineCurve curve;
  };
  struct ColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
  };
  struct EventKey {
    float time = 0.0f;
    int event = 0;  // index into SkeletonData::events
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
  };
  struct DrawOrderKey {
    float time = 0.0f;
    std::vector<int> order;  // slot indices, first drawn first; empty: the setup order
  };

  std::string name;
  float duration = 0.0f;  // seconds: the last key of any timeline
  std::vector<BoneTimeline> boneTimelines;
  std::vector<AttachmentTimeline> attachmentTimelines;
  std::vector<ColorTimeline> colorTimelines;
  std::vector<EventKey> events;  // sorted by time
  std::vector<DrawOrderKey> drawOrders;

  // Poses `skeleton` at `time` seconds into the animation (no wrapping here). Touches only what this
  // animation keys.
  void apply(Skeleton& skeleton, float time) const;
  // Puts the slot properties this animation keys (attachments, colours) back to the setup pose; used
  // when the animation stops playing so a half-played key does not stick.
  void resetKeyedSlots(Skeleton& skeleton) const;
};

}  // namespace engine
