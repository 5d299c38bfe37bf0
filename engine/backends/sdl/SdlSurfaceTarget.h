#pragma once
#include <memory>

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Color.h"

struct SDL_Surface;

namespace engine {

// An offscreen RGBA surface with SDL's software renderer behind an SdlRenderer: the SDL drawing path
// without a window (tests of the SDL backend). SDL's software renderer has no custom blending, so
// frames with clip groups take the SdlRenderer's CPU path here.
class SdlSurfaceTarget {
 public:
  // Null when SDL cannot make the surface or its renderer (one log line).
  [[nodiscard]] static std::unique_ptr<SdlSurfaceTarget> create(int width, int height);
  ~SdlSurfaceTarget();

  SdlRenderer& renderer() { return *_renderer; }
  // Column x, row y from the top; transparent black outside.
  Color4B pixelAt(int x, int y) const;

 private:
  SdlSurfaceTarget() = default;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _sdlRenderer = nullptr;
  std::unique_ptr<SdlRenderer> _renderer;
};

}  // namespace engine
