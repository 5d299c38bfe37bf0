// The desktop runner: starts the game's application delegate through the SDL desktop backend, with a
// Java VM running our own host classes (proj.linux/java) in place of the phone's Java side when a JDK
// is installed. Without one the game runs and every Java call is skipped.
#include <charconv>
#include <string>

#include "AndroidJNI.h"
#include "AppDelegate.h"
#include "HostClock.h"
#include "StandInScene.h"
#include "engine/backends/sdl/DesktopRunner.h"
#include "engine/platform/JavaHost.h"

namespace {

// The runner has started the VM (when a JDK is installed) by the time this runs.
void bindHostCallbacks() {
  if (!engine::JavaHost::isRunning()) return;
  // Without its natives the host could not call back or wait; the helper has logged why.
  (void)bindAndroidJniNatives();
  (void)bindHostClock();
}

engine::GameOption levelOption() {
  const std::string range = "1 to " + std::to_string(StandInScene::kLaunchLevelLimit);
  return {StandInScene::kLevelOption, "N",
          "open the start popup of ticket-hall level N (" + range + ") after the splash",
          [range](const std::string& value) {
            int level = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), level);
            const bool good = ec == std::errc() && end == value.data() + value.size() && level >= 1 &&
                              level <= StandInScene::kLaunchLevelLimit;
            return good ? std::string() : "a level from " + range;
          }};
}

}  // namespace

int main(int argc, char** argv) {
  AppDelegate app;
  engine::DesktopHooks hooks;
  hooks.javaClassPath = RH_HOST_CLASSES_DIR;
  hooks.beforeLaunch = bindHostCallbacks;
  hooks.gameOptions = {levelOption()};
  return engine::runDesktop(app, argc, argv, RH_RESOURCES_DIR, hooks);
}
