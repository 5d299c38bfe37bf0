#pragma once
#include "engine/director/Application.h"

// The game's application: the drawing surface it asks for, the launch (store flags, analytics, launch
// globals, language dictionary, frame interval, design resolution, first-run defaults, then the splash
// screen), and the pause and silence of the background.
class AppDelegate : public engine::Application {
 public:
  // RGBA 8-8-8-8, 24-bit depth, 8-bit stencil, no multisampling.
  void initGLContextAttrs() override;
  // Always true.
  bool applicationDidFinishLaunching() override;
  // Pauses the director and the effects; both volumes go to 0 (the music keeps running, silent).
  void applicationDidEnterBackground() override;
  // Resumes the director and the effects; each volume returns to 1 only where its switch (`music`,
  // `effects`) is on.
  void applicationWillEnterForeground() override;
};
