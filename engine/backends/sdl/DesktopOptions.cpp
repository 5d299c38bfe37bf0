/*
 * Turns the command line into a `DesktopOptions` and writes the help text. `parse` walks the
 * arguments once from left to right, tries the runner's own options before the game's, and gives
 * up at the first mistake with one message in `error`. A single-valued option given again replaces
 * the earlier value, while screenshots and game arguments add up. Screenshots leave here sorted by
 * time, as the runner needs them.
 */
#include "engine/backends/sdl/DesktopOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Accepts the text only if `strtod` used all of it: "12s" stops at the s and is refused. The
// finite test is needed because `strtod` also reads "inf" and "nan". `out` is written only on
// success.
bool parseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v) || v < 0 || v > DesktopOptions::kMaxSeconds) return false;
  out = v;
  return true;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// The result points into `options`, so it is valid only as long as that vector is left unchanged.
const GameOption* findGameOption(const std::vector<GameOption>& options, const std::string& name) {
  const auto it = std::find_if(options.begin(), options.end(), [&](const GameOption& o) { return o.name == name; });
  return it == options.end() ? nullptr : &*it;
}

}  // namespace

std::optional<DesktopOptions> DesktopOptions::parse(int argc, const char* const* argv, std::string& error,
                                                    const std::vector<GameOption>& gameOptions) {
  DesktopOptions options;
  // The cast to int makes the message say "86400" and not "86400.000000".
  const std::string secondsWanted = "a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds));
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An empty value, or the next option where the value should be, is a value left out.
    auto value = [&](std::string& out) {
      // Only a leading "--" marks the next option. In "--seconds -5" the -5 is taken as the value,
      // and `parseSeconds` then refuses it with a message about the range.
      if (i + 1 >= argc || argv[i + 1][0] == '\0' || std::string(argv[i + 1]).rfind("--", 0) == 0) {
        error = arg + " needs a value";
        return false;
      }
      // Moving `i` here makes the main loop skip the value, which would otherwise be read as an
      // argument of its own.
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!parseSeconds(v, s)) {
        error = "--seconds wants " + secondsWanted + ", not " + quoted(v);
        return std::nullopt;
      }
      options.seconds = s;
    } else if (arg == "--screenshot") {
      if (!value(v)) return std::nullopt;
      // The first colon divides the two parts, so a file name may hold more: "2.5:out/a:b.png"
      // gives time 2.5 and file "out/a:b.png".
      const auto colon = v.find(':');
      Screenshot shot;
      // The missing colon is tested first, so `substr` gets a real position. The last test refuses
      // "3:", which has a time but no file.
      if (colon == std::string::npos || !parseSeconds(v.substr(0, colon), shot.time) || colon + 1 >= v.size()) {
        error = "--screenshot wants TIME:FILE with TIME " + secondsWanted + ", not " + quoted(v);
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
      // `from_chars` takes no sign and no leading space for an unsigned number, and reports
      // overflow through `ec`. Comparing `end` with the end of the text refuses leftovers such as
      // "12x".
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (ec != std::errc() || end != v.data() + v.size()) {
        error = "--seed wants a whole number from 0 to 2^64 - 1, not " + quoted(v);
        return std::nullopt;
      }
      options.seed = seed;
    } else if (const GameOption* game = findGameOption(gameOptions, arg)) {
      if (game->value.empty()) {
        options.gameArguments.push_back(arg);
        continue;
      }
      if (!value(v)) return std::nullopt;
      // `check` may be left empty; any non-empty value is then accepted.
      if (game->check) {
        if (const std::string wanted = game->check(v); !wanted.empty()) {
          error = arg + " wants " + wanted + ", not " + quoted(v);
          return std::nullopt;
        }
      }
      // Name and value go in as two neighbouring entries, while a switch adds its name alone.
      options.gameArguments.insert(options.gameArguments.end(), {arg, v});
    } else if (arg.rfind("-", 0) == 0) {
      error = "unknown option " + quoted(arg) + " (--help lists the options)";
      return std::nullopt;
    } else {
      error = "unexpected argument " + quoted(arg) + " (--help lists the options)";
      return std::nullopt;
    }
  }
  // The runner steps through the list with one index and needs rising times. The stable sort keeps
  // shots of equal time in the order they were given.
  std::stable_sort(options.screenshots.begin(), options.screenshots.end(),
                   [](const Screenshot& a, const Screenshot& b) { return a.time < b.time; });
  return options;
}

std::string DesktopOptions::usage(const std::string& program, const std::vector<GameOption>& gameOptions) {
  constexpr std::size_t kHelpColumn = 24;
  std::string game;
  for (const GameOption& option : gameOptions) {
    std::string left = "  " + option.name + " " + option.value;
    // Pads the left part to the column where the built-in help texts start: "  --level N" has 11
    // characters and gets 13 spaces. A left part of 24 or more gets a single space, so it does not
    // run into the help text.
    left.resize(std::max(kHelpColumn, left.size() + 1), ' ');
    game += left + option.help + "\n";
  }
  return "Usage: " + program + R"( [options]

  --headless            no window: frames run as fast as possible at a fixed 1/60 s step and nothing
                        is drawn except for screenshots
  --seconds T           quit after T seconds of game time
  --screenshot T:FILE   at T seconds of game time, draw the running scene into a 1136 x 640 PNG file
                        (may be given more than once)
  --data-dir DIR        keep the saved game (the key-value store) in DIR
  --script FILE         play scripted input from FILE (see below)
  --seed N              seed the random source with N, so a run repeats
  --verbose             also show the debug log lines on standard error
  --help                show this text
)" + game + R"(
Script files hold one event a line; TIME is seconds of game time, points are design units with
(0, 0) the lower-left corner of the 1136 x 640 design area and y up; '#' starts a comment:
  TIME tap X Y                 touch down at (X, Y) and up one frame later
  TIME drag X1 Y1 X2 Y2 SECS   touch down at (X1, Y1), move to (X2, Y2) over SECS, then up
  TIME down X Y | TIME move X Y | TIME up X Y
  TIME back                    the back key (Escape)
A line that does not parse stops the run before it starts (exit status 2), as a bad option does.

In a window the mouse is the touch, Escape or Backspace is the back key, and closing the window quits.
)";
}

}  // namespace engine
