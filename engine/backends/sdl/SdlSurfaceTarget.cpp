/*
 * Stacks an SDL surface, a software renderer drawing into it and an SdlRenderer, and reads pixels
 * straight from the surface's memory. A step that fails returns null, and the destructor frees
 * whatever was already made.
 */
#include "engine/backends/sdl/SdlSurfaceTarget.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace engine {

std::unique_ptr<SdlSurfaceTarget> SdlSurfaceTarget::create(int width, int height) {
  std::unique_ptr<SdlSurfaceTarget> target(new SdlSurfaceTarget());
  target->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!target->_surface) {
    logTagged(LogPriority::Error, "render", "cannot make a %d x %d surface: %s", width, height, SDL_GetError());
    return nullptr;
  }
  target->_sdlRenderer = SDL_CreateSoftwareRenderer(target->_surface);
  if (!target->_sdlRenderer) {
    logTagged(LogPriority::Error, "render", "cannot make a software renderer: %s", SDL_GetError());
    return nullptr;
  }
  target->_renderer = std::make_unique<SdlRenderer>(target->_sdlRenderer);
  return target;
}

SdlSurfaceTarget::~SdlSurfaceTarget() {
  // The SdlRenderer goes first because its textures belong to the SDL renderer, which in turn
  // draws into the surface.
  _renderer.reset();
  if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
  if (_surface) SDL_FreeSurface(_surface);
}

Color4B SdlSurfaceTarget::pixelAt(int x, int y) const {
  if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return {0, 0, 0, 0};
  // Rows are stepped by pitch, which can exceed w * 4: with a pitch of 256, pixel (3, 2) starts at
  // byte 524.
  const auto* p = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
