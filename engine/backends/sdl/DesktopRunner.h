#pragma once
#include <string>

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
int runDesktop(Application& app, int argc, char** argv, const std::string& resourcesDir = "");

}  // namespace engine
