#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/View.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class SdlRenderer;

// The desktop window: a resizable SDL window (1136 x 640 pixels unless asked otherwise) that shows the
// design area stretched over it (exact fit, no borders), drawn by an SdlRenderer.
//
// Input, delivered in pollEvents: the left mouse button is a single touch (id 0: began on press, moved
// while held, ended on release, also when released outside the window); Escape and Backspace are the
// back key; minimising the window calls the application's background event and restoring it the
// foreground event; closing the window makes windowShouldClose true.
class SdlView : public View {
 public:
  static constexpr int kDefaultWidth = 1136;
  static constexpr int kDefaultHeight = 640;

  // Opens the window. Null, with one log line, when SDL cannot make a window or a renderer. Autoreleased.
  static SdlView* create(const std::string& title, int width = kDefaultWidth, int height = kDefaultHeight);
  ~SdlView() override;

  SdlRenderer& getRenderer() { return *_renderer; }

  // Resizes the window to `width` x `height` pixels.
  void setFrameSize(float width, float height) override;
  void pollEvents() override;
  void swapBuffers() override;
  void end() override;
  bool windowShouldClose() const override { return _shouldClose; }
  bool isMinimised() const { return _minimised; }
  // The next swapBuffers shows nothing new (a frame drawn elsewhere, such as a screenshot).
  void skipNextPresent() { _skipPresent = true; }
  // The renderer's output as drawn so far (RGBA rows from the top, opaque): read after drawing and
  // before the frame is presented (skipNextPresent), since a presented back buffer is undefined.
  // Empty, with one log line, when the renderer cannot read back.
  std::vector<std::uint8_t> readPixels(int& width, int& height) const;
  // The SDL render driver the window draws with ("opengl", "software", ...).
  std::string rendererName() const;

 private:
  SdlView() = default;
  bool open(const std::string& title, int width, int height);
  void close();

  SDL_Window* _window = nullptr;
  SDL_Renderer* _sdlRenderer = nullptr;
  std::unique_ptr<SdlRenderer> _renderer;
  bool _shouldClose = false;
  bool _minimised = false;
  bool _mouseDown = false;
  bool _skipPresent = false;
  bool _ownsVideo = false;
};

}  // namespace engine
