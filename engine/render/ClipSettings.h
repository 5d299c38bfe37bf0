#pragma once

namespace engine {

// How a clip group's stencil (the mask draws) limits its content.
//  alphaThreshold: a stencil pixel counts where the stencil TEXTURE's alpha (0..1) is greater than the
//                  threshold; vertex colour and node opacity never matter, so a stencil at opacity 0
//                  still cuts. At 1 or above there is no alpha test: every pixel the stencil's triangles
//                  cover counts (untextured stencil triangles always count where they cover).
//  inverted:       false: the content shows only where the stencil counts; true: everywhere else.
struct ClipSettings {
  float alphaThreshold = 1.0f;
  bool inverted = false;
};

}  // namespace engine
