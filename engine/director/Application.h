#pragma once

namespace engine {

// The drawing surface a game asks for.
struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
  int multisamplingCount = 0;
};

// The game's application object: one lives at a time (`getInstance` is null when none does). The
// runner calls `initGLContextAttrs`, then `applicationDidFinishLaunching` (false stops the run), and
// the background/foreground callbacks when the window loses or regains focus.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* getInstance();

  // Called before the view is created; set the attributes with `setGLContextAttrs`.
  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}

  // The attributes views are created with (the defaults above until set).
  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  // Runs `initGLContextAttrs` and `applicationDidFinishLaunching`; returns the latter's result.
  bool launch();
};

}  // namespace engine
