#pragma once
#include "engine/core/AffineTransform.h"
#include "engine/skeleton/BoneData.h"

namespace engine {

// A bone of a posed skeleton: its local pose (what animations write) and its world transform (bone
// space to skeleton space, worked out by Skeleton::updateWorldTransform).
class Bone {
 public:
  Bone(const BoneData& data, Bone* parent) : _data(&data), _parent(parent) { setToSetupPose(); }

  const BoneData& getData() const { return *_data; }
  Bone* getParent() const { return _parent; }

  // The local pose, relative to the parent: skeleton units, degrees counter-clockwise.
  float x = 0.0f, y = 0.0f;
  float rotation = 0.0f;
  float scaleX = 1.0f, scaleY = 1.0f;
  float shearX = 0.0f, shearY = 0.0f;

  void setToSetupPose();
  // The local transform placed under `parentWorld`.
  void updateWorldTransform(const AffineTransform& parentWorld);
  const AffineTransform& getWorldTransform() const { return _world; }
  Vec2 getWorldPosition() const { return {_world.tx, _world.ty}; }
  // Degrees counter-clockwise of the bone's x axis in skeleton space.
  float getWorldRotation() const;

 private:
  const BoneData* _data;
  Bone* _parent;
  AffineTransform _world;
};

}  // namespace engine
