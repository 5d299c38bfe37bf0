/*
 * Runs a desktop window on SDL. Opening brings up the video subsystem, the window, the SDL
 * renderer and the SdlRenderer in turn; closing undoes them, also after a failure halfway. Polling
 * turns SDL events into touches, back-key calls, frame-size changes and background or foreground
 * calls. A drawn frame can be read back before swapBuffers shows it, or drops it if a skip was
 * asked for. A request to close only sets a flag; the window itself stays until the view is
 * destroyed.
 */
#include "engine/backends/sdl/SdlView.h"

#include <SDL.h>

#include <filesystem>

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/storage/UserDefault.h"

namespace engine {

namespace {

// Without a GPU (no render node: a virtual display, a container) OpenGL is rasterised in software by
// the driver, which maps its own code generator (tens of megabytes resident); SDL's own software
// renderer draws the same picture for far less. An explicit SDL_RENDER_DRIVER still decides.
// True when it chose software rendering.
bool preferSoftwareRenderingWithoutAGpu() {
  // SDL_GetHint also sees the environment variable, so a driver chosen either way leaves both
  // hints below untouched.
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
  std::error_code error;
  // With the error code passed in, a missing /dev/dri gives an empty range instead of an exception
  // and falls through to software.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    // rfind from position 0 tests only the start of the name: renderD128 matches, card0 does not.
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  }
  // Both hints have to be set before the window and renderer exist, since SDL reads them while
  // creating those. The second keeps SDL from showing a window surface through an accelerated
  // renderer.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  log("no GPU render node: the window is drawn on the CPU");
  return true;
}

}  // namespace

SdlView* SdlView::create(const std::string& title, int width, int height) {
  SdlView* view = new (std::nothrow) SdlView();
  if (!view) return nullptr;
  if (!view->open(title, width, height)) {
    view->release();
    return nullptr;
  }
  // The pool takes over the creating reference, so a caller that keeps the view beyond the pool's
  // next drain needs a reference of its own.
  view->autorelease();
  return view;
}

bool SdlView::open(const std::string& title, int width, int height) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      logTagged(LogPriority::Error, "window", "cannot start SDL video: %s", SDL_GetError());
      return false;
    }
    // Remembered so that close shuts down only a video subsystem started here, not one that was
    // already running.
    _ownsVideo = true;
  }
  const bool software = preferSoftwareRenderingWithoutAGpu();
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE);
  if (!_window) {
    logTagged(LogPriority::Error, "window", "cannot open a %d x %d window: %s", width, height, SDL_GetError());
    close();
    return false;
  }
  // Target textures are what clip groups need; take any renderer that has them, vsync if it can.
  _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
  if (!_sdlRenderer) _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_TARGETTEXTURE);
  // With no flags SDL may pick any driver; if it lacks target textures, SdlRenderer draws frames
  // with clip groups on the CPU.
  if (!_sdlRenderer) _sdlRenderer = SDL_CreateRenderer(_window, -1, 0);
  if (!_sdlRenderer) {
    logTagged(LogPriority::Error, "window", "cannot make a renderer for the window: %s", SDL_GetError());
    close();
    return false;
  }
  _renderer = std::make_unique<SdlRenderer>(_sdlRenderer);
  SDL_RendererInfo info;
  // `software` only says the hint was set, so the renderer's own flags confirm it. A software
  // driver the user chose explicitly leaves `software` false and keeps the SDL drawing path.
  if (software && SDL_GetRendererInfo(_sdlRenderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    _renderer->setDrawingOnCpu(true);
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
  // The view gets the output size actually obtained, not the one requested. The call is qualified
  // because SdlView's own override would resize the window again.
  View::setFrameSize(static_cast<float>(w), static_cast<float>(h));
  return true;
}

SdlView::~SdlView() { close(); }

void SdlView::close() {
  _renderer.reset();  // its textures belong to the SDL renderer
  if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
  if (_window) SDL_DestroyWindow(_window);
  // Clearing the pointers and the flag makes a second call harmless: a failed open calls close,
  // and the destructor calls it again.
  _sdlRenderer = nullptr;
  _window = nullptr;
  if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  _ownsVideo = false;
}

void SdlView::setFrameSize(float width, float height) {
  // Fractions are cut off, so 640.9 asks for 640. A real change of size also queues a SIZE_CHANGED
  // event, whose handler replaces the size set below with the measured output.
  if (_window) SDL_SetWindowSize(_window, static_cast<int>(width), static_cast<int>(height));
  View::setFrameSize(width, height);
}

void SdlView::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: _shouldClose = true; break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
            View::setFrameSize(static_cast<float>(w), static_cast<float>(h));
            break;
          }
          case SDL_WINDOWEVENT_MINIMIZED:
            // The flag pairs the two application calls: repeated minimise events give one
            // background call, and a SHOWN event for a window that was not minimised gives no
            // foreground call.
            if (!_minimised) {
              _minimised = true;
              if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
              // Synced after the application's handler, so values it stores on the way to the
              // background are included.
              UserDefault::getInstance().sync();
            }
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            if (_minimised) {
              _minimised = false;
              // The time spent minimised is not game time.
              Director::getInstance()->setNextDeltaTimeZero();
              if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
            }
            break;
          case SDL_WINDOWEVENT_CLOSE: _shouldClose = true; break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !_mouseDown) {
          _mouseDown = true;
          handleTouchBegin(0, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        // Motion without the button held is dropped, since a touch has no hover state.
        if (_mouseDown) handleTouchMove(0, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
          _mouseDown = false;
          handleTouchEnd(0, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_Keycode key = event.key.keysym.sym;
        // Key repeat is ignored, so a held key gives one press and one release.
        if (event.key.repeat) break;
        if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)
          handleKey(KeyCode::KEY_BACK, event.type == SDL_KEYDOWN);
        break;
      }
      default: break;
    }
  }
}

void SdlView::swapBuffers() {
  if (_skipPresent) {
    // A skip covers one call only; the following frame is presented again.
    _skipPresent = false;
    return;
  }
  if (_sdlRenderer) SDL_RenderPresent(_sdlRenderer);
}

void SdlView::end() { _shouldClose = true; }

std::vector<std::uint8_t> SdlView::readPixels(int& width, int& height) const {
  width = height = 0;
  if (!_sdlRenderer || SDL_GetRendererOutputSize(_sdlRenderer, &width, &height) != 0) return {};
  // Widened before multiplying, so a large output cannot overflow int.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // ABGR8888 is R, G, B, A in memory on a little-endian machine; RGBA32 names that on either.
  if (SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    logTagged(LogPriority::Error, "window", "cannot read the window's pixels back: %s", SDL_GetError());
    width = height = 0;
    return {};
  }
  // Alpha sits at bytes 3, 7, 11 and so on; it is overwritten because blending may have left other
  // values there.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return rgba;
}

std::string SdlView::rendererName() const {
  SDL_RendererInfo info;
  if (!_sdlRenderer || SDL_GetRendererInfo(_sdlRenderer, &info) != 0 || !info.name) return {};
  return info.name;
}

}  // namespace engine
