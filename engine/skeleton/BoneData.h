#pragma once
#include <string>

namespace engine {

// A bone's setup pose, relative to its parent (skeleton units, y up, degrees counter-clockwise).
struct BoneData {
  std::string name;
  int parent = -1;  // index into SkeletonData::bones, always before this bone; -1 for a root
  float length = 0.0f;
  float x = 0.0f, y = 0.0f;
  float rotation = 0.0f;
  float scaleX = 1.0f, scaleY = 1.0f;
  float shearX = 0.0f, shearY = 0.0f;
};

}  // namespace engine
