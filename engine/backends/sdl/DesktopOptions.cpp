#include "engine/backends/sdl/DesktopOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

bool parseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v) || v < 0) return false;
  out = v;
  return true;
}

}  // namespace

std::optional<DesktopOptions> DesktopOptions::parse(int argc, const char* const* argv, std::string& error) {
  DesktopOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!parseSeconds(v, s)) {
        error = "--seconds wants a number of seconds, not '" + v + "'";
        return std::nullopt;
      }
      options.seconds = s;
    } else if (arg == "--screenshot") {
      if (!value(v)) return std::nullopt;
      const auto colon = v.find(':');
      Screenshot shot;
      if (colon == std::string::npos || !parseSeconds(v.substr(0, colon), shot.time) || colon + 1 >= v.size()) {
        error = "--screenshot wants TIME:FILE, not '" + v + "'";
        return std::nullopt;
      }
      shot.file = v.substr(colon + 1);
      options.screenshots.push_back(shot);
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir)) return std::nullopt;
    } else if (arg == "--script") {
      if (!value(options.scriptFile)) return std::nullopt;
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      std::uint64_t seed = 0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (ec != std::errc() || end != v.data() + v.size()) {
        error = "--seed wants a whole number, not '" + v + "'";
        return std::nullopt;
      }
      options.seed = seed;
    } else {
      options.gameArguments.push_back(arg);
    }
  }
  std::stable_sort(options.screenshots.begin(), options.screenshots.end(),
                   [](const Screenshot& a, const Screenshot& b) { return a.time < b.time; });
  return options;
}

std::string DesktopOptions::usage(const std::string& program) {
  return "Usage: " + program + R"( [options]

  --headless            no window: frames run as fast as possible at a fixed 1/60 s step and nothing
                        is drawn except for screenshots
  --seconds T           quit after T seconds of game time
  --screenshot T:FILE   at T seconds of game time, draw the running scene into a 1136 x 640 PNG file
                        (may be given more than once)
  --data-dir DIR        keep the saved game (the key-value store) in DIR
  --script FILE         play scripted input from FILE (see below)
  --seed N              seed the random source with N, so a run repeats
  --help                show this text
Any other argument is left to the game (engine::LaunchArguments).

Script files hold one event a line; TIME is seconds of game time, points are design units with
(0, 0) the lower-left corner of the 1136 x 640 design area and y up; '#' starts a comment:
  TIME tap X Y                 touch down at (X, Y) and up one frame later
  TIME drag X1 Y1 X2 Y2 SECS   touch down at (X1, Y1), move to (X2, Y2) over SECS, then up
  TIME down X Y | TIME move X Y | TIME up X Y
  TIME back                    the back key (Escape)

In a window the mouse is the touch, Escape or Backspace is the back key, and closing the window quits.
)";
}

}  // namespace engine
