// The desktop runner: starts the game's application delegate through the SDL desktop backend, with a
// Java VM running our own host classes (proj.linux/java) in place of the phone's Java side when a JDK
// is installed. Without one the game runs and every Java call is skipped.
#include <charconv>
#include <cstring>
#include <string>

#include "services/AndroidJNI.h"
#include "AppDelegate.h"
#include "HostApplication.h"
#include "HostClock.h"
#include "menus/LevelScreen.h"
#include "engine/backends/sdl/DesktopRunner.h"
#include "engine/platform/JavaHost.h"

namespace {

// The runner has started the VM (when a JDK is installed) by the time this runs.
void bindHostCallbacks() {
  if (!engine::JavaHost::isRunning()) return;
  // Without its natives the host could not call back or wait; the helper has logged why.
  (void)bindAndroidJniNatives();
  (void)bindHostClock();
  (void)bindHostApplication();
  announceLaunchToHost();
}

bool hasOption(int argc, char** argv, const char* option) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], option) == 0) return true;
  }
  return false;
}

engine::GameOption levelOption() {
  const std::string range = "1 to " + std::to_string(LevelScreen::kLevels);
  return {LevelScreen::kLevelOption, "N",
          "open the level map with the start popup of level N (" + range + ") after the splash",
          [range](const std::string& value) {
            int level = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), level);
            const bool good = ec == std::errc() && end == value.data() + value.size() && level >= 1 &&
                              level <= LevelScreen::kLevels;
            return good ? std::string() : "a level from " + range;
          }};
}

}  // namespace

int main(int argc, char** argv) {
  AppDelegate app;
  engine::DesktopHooks hooks;
  hooks.javaClassPath = RH_HOST_CLASSES_DIR;
  // The developer switches: what the host's services report (an interstitial on the way to the map, a
  // newer version, the cross-promotion picture), as Java system properties.
  for (const HostSwitch& hostSwitch : kHostSwitches) {
    if (hasOption(argc, argv, hostSwitch.option)) hooks.javaOptions.push_back(hostSwitch.property);
  }
  hooks.beforeLaunch = bindHostCallbacks;
  hooks.gameOptions = {levelOption()};
  for (const HostSwitch& hostSwitch : kHostSwitches) hooks.gameOptions.push_back({hostSwitch.option, "", hostSwitch.help, {}});
  return engine::runDesktop(app, argc, argv, RH_RESOURCES_DIR, hooks);
}
