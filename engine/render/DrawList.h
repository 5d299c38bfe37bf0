#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/BlendMode.h"
#include "engine/render/ClipSettings.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture2D;

// One step of a sorted, batched frame, executed in order by a backend.
//  Triangles:   indices [firstIndex, firstIndex + indexCount) of DrawList::indices, three per triangle,
//               all sharing one texture (null: solid vertex colour) and blend mode.
//  ClipBegin:   the Triangles up to the matching ClipContent draw the stencil (not shown) with `clip`.
//  ClipContent: the Triangles up to the matching ClipEnd are the content the stencil limits.
//  ClipEnd:     closes the innermost group. Groups nest: a pixel must pass every open group.
struct DrawOp {
  enum class Kind : std::uint8_t { Triangles, ClipBegin, ClipContent, ClipEnd };
  Kind kind = Kind::Triangles;
  BlendMode blend = BlendMode::Normal;
  const Texture2D* texture = nullptr;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  ClipSettings clip;
};

// A frame ready to draw: world-space vertices (design units, y up) and the ops over them.
struct DrawList {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<DrawOp> ops;

  void clear() {
    vertices.clear();
    indices.clear();
    ops.clear();
  }
  // Triangles ops only: how many backend draw calls the frame takes.
  std::size_t batchCount() const;
};

}  // namespace engine
