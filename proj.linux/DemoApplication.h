#pragma once
#include "engine/director/Application.h"

// A small built-in scene the runner shows while the game's own application is not in the tree: a
// backdrop, a few sprites made from generated pictures (one spinning, one tinted and faded), a sprite
// that follows the mouse, and the back key ending the run.
class DemoApplication : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override;
};
