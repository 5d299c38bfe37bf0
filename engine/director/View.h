#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Touch;

enum class ResolutionPolicy {
  // Stretches the design area over the whole frame, each axis on its own: no borders.
  EXACT_FIT,
  // Not supported: treated as EXACT_FIT with one log line.
  NO_BORDER,
  SHOW_ALL,
  FIXED_HEIGHT,
  FIXED_WIDTH,
};

// The window (or, headless, its stand-in): a frame size in pixels and the design resolution the game
// works in. The game always sees the design size as the window size; the frame only rescales.
//
// Backends derive from View (SDL window) and feed input through the handle* functions. The base class
// is the headless view: frame 1136 x 640, no window, no events of its own.
class View : public Ref {
 public:
  static constexpr float kDefaultDesignWidth = 1136.0f;
  static constexpr float kDefaultDesignHeight = 640.0f;

  using Factory = std::function<View*(const std::string& name)>;
  // Makes the view a game asks for: by the installed factory (the desktop runner installs an SDL
  // one), else a headless view. Autoreleased.
  static View* create(const std::string& name);
  static void setFactory(Factory factory);

  View();
  ~View() override;
  bool init() { return true; }

  // Pixels.
  virtual void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return _frameSize; }
  // Design units; the window size the game reads from then on.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return _designSize; }
  bool hasDesignResolution() const { return _hasDesignResolution; }
  ResolutionPolicy getResolutionPolicy() const { return _policy; }
  // Frame pixels per design unit, per axis.
  float getScaleX() const;
  float getScaleY() const;
  // Exact fit shows the whole design area: the design size and origin (0, 0).
  Size getVisibleSize() const { return _designSize; }
  Vec2 getVisibleOrigin() const { return Vec2::ZERO; }

  // Called by the director at the start of every frame: backends pump their events here.
  virtual void pollEvents() {}
  // Called after a drawn frame.
  virtual void swapBuffers() {}
  // Called when the director ends.
  virtual void end() {}
  virtual bool windowShouldClose() const { return false; }

  // Input from the backend. Points are frame pixels, origin top-left, y down; they become view space
  // (design units, y down) and reach the director's event dispatcher at once.
  void handleTouchBegin(int id, float frameX, float frameY);
  void handleTouchMove(int id, float frameX, float frameY);
  void handleTouchEnd(int id, float frameX, float frameY);
  void handleTouchCancel(int id, float frameX, float frameY);
  void handleKey(KeyCode key, bool pressed);
  // Touches currently down.
  std::size_t getActiveTouchCount() const;

 private:
  void handleTouch(int code, int id, float frameX, float frameY);

  Size _frameSize{kDefaultDesignWidth, kDefaultDesignHeight};
  Size _designSize{kDefaultDesignWidth, kDefaultDesignHeight};
  bool _hasDesignResolution = false;
  ResolutionPolicy _policy = ResolutionPolicy::EXACT_FIT;
  std::map<int, Touch*> _touches;  // retained, by id
};

}  // namespace engine
