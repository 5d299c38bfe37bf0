// The desktop runner: starts the game's application delegate through the SDL desktop backend. Until
// the game's delegate is in the tree, a small built-in demo runs instead.
#if __has_include("AppDelegate.h")
#include "AppDelegate.h"
using RunnerApplication = AppDelegate;
#else
#include "DemoApplication.h"
using RunnerApplication = DemoApplication;
#endif

#include "engine/backends/sdl/DesktopRunner.h"

int main(int argc, char** argv) {
  RunnerApplication app;
  return engine::runDesktop(app, argc, argv, RH_RESOURCES_DIR);
}
