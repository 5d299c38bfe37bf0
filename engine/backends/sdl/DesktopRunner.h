#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/backends/sdl/DesktopOptions.h"

namespace engine {

class Application;

// Runs an application on the desktop from the command line (see DesktopOptions::usage for the options):
// a window with real-time frames, or headless frames at a fixed step as fast as possible; screenshots
// through the CPU renderer; scripted input; the random seed and the store's folder.
//
// Resources: a "Resources" folder next to the executable when there is one, otherwise
// `resourcesDir`, becomes the first search path. Returns the process exit code: 0 after a clean run,
// 1 when the application could not start (no window, launch failed), a screenshot could not be
// taken or the store could not be saved by the end, 2 for a bad command line or input script (one
// line on standard error naming the option). Debug log lines reach standard error with --verbose only.
//
// Platform services: in a window, SdlPlatform (the store, SDL_mixer sound, desktop message boxes and
// links, and the Java VM when `javaClassPath` is given and a JDK is installed); headless, the store, the
// recording audio and device, and the Java VM likewise.
// Hooks: `beforeLaunch` runs once the options are applied (seed, data folder, search paths, store, view,
// services) and before the application launches; `afterLaunch` runs after a successful launch, before
// the first frame. Either may be empty.
struct DesktopHooks {
  std::string javaClassPath;  // "" = no Java VM (every Java call is skipped)
  std::vector<std::string> javaOptions;  // extra VM options ("-Dname=value")
  std::function<void()> beforeLaunch;
  std::function<void()> afterLaunch;
  // The options the game reads from the launch arguments; any other option is refused.
  std::vector<GameOption> gameOptions;
};
int runDesktop(Application& app, int argc, char** argv, const std::string& resourcesDir = "",
               const DesktopHooks& hooks = {});

}  // namespace engine
