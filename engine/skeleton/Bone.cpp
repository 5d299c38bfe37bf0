/*
 * Resets a bone's local pose and combines it with the parent's world transform, which must already
 * be up to date.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
}

void Bone::setToSetupPose() {
  x = _data->x;
  y = _data->y;
  rotation = _data->rotation;
  scaleX = _data->scaleX;
  scaleY = _data->scaleY;
  shearX = _data->shearX;
  shearY = _data->shearY;
}

void Bone::updateWorldTransform(const AffineTransform& parentWorld) {
  // The x axis turns by rotation + shearX, the y axis by rotation + 90 + shearY.
  const float rx = (rotation + shearX) * kRadiansPerDegree;
  const float ry = (rotation + shearY) * kRadiansPerDegree;
  AffineTransform local;
  local.a = std::cos(rx) * scaleX;
  local.b = std::sin(rx) * scaleX;
  // The y axis stands 90 degrees ahead, and cos(ry + 90) is -sin(ry).
  local.c = -std::sin(ry) * scaleY;
  local.d = std::cos(ry) * scaleY;
  local.tx = x;
  local.ty = y;
  _world = local.then(parentWorld);
}

// The result lies between -180 and 180, so turns beyond that range are not preserved.
float Bone::getWorldRotation() const { return std::atan2(_world.b, _world.a) / kRadiansPerDegree; }

}  // namespace engine
