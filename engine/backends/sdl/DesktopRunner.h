#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application;

// Runs an application on the desktop from the command line (see DesktopOptions::usage for the options):
// a window with real-time frames, or headless frames at a fixed step as fast as possible; screenshots
// through the CPU renderer; scripted input; the random seed and the store's folder.
//
// Resources: a "Resources" folder next to the executable when there is one, otherwise
// `resourcesDir`, becomes the first search path. Returns the process exit code: 0 after a clean run,
// 1 when the application could not start (no window, launch failed) or a screenshot could not be
// taken, 2 for a bad command line.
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
};
int runDesktop(Application& app, int argc, char** argv, const std::string& resourcesDir = "",
               const DesktopHooks& hooks = {});

}  // namespace engine
