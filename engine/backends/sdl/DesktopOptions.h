#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// An option the game reads itself (engine::LaunchArguments), declared to the runner so that --help
// lists it and a missing or bad value is refused like the runner's own.
struct GameOption {
  std::string name;   // "--level"
  std::string value;  // what --help calls the value: "N"; "" for a switch that takes no value
  std::string help;   // one line for --help
  // "" when `value` is acceptable, otherwise what the option wants ("a level from 1 to 48").
  std::function<std::string(const std::string& value)> check;
};

// The desktop runner's command line.
struct DesktopOptions {
  struct Screenshot {
    double time = 0;  // seconds of game time
    std::string file;
  };

  bool headless = false;             // --headless: no window, frames as fast as possible
  std::optional<double> seconds;     // --seconds T: quit after T seconds of game time
  std::vector<Screenshot> screenshots;  // --screenshot T:FILE, any number, sorted by time
  std::string dataDir;               // --data-dir DIR: where the store lives ("" = the default place)
  std::string scriptFile;            // --script FILE: scripted input
  std::optional<std::uint64_t> seed;  // --seed N: seeds the random source
  bool verbose = false;              // --verbose: debug log lines on standard error too
  bool help = false;                 // --help
  std::vector<std::string> gameArguments;  // the game options given, each followed by its value

  // The longest game time a run, a screenshot or a script event may ask for: a day.
  static constexpr double kMaxSeconds = 24 * 60 * 60;

  // Parses argv (argv[0] is skipped). Nullopt, with `error` set to one line naming the option, for an
  // unknown option or a stray argument, an option without its value (missing, empty, or another
  // option in its place), or a value that is malformed or out of range.
  [[nodiscard]] static std::optional<DesktopOptions> parse(int argc, const char* const* argv, std::string& error,
                                                           const std::vector<GameOption>& gameOptions = {});
  // The --help text, with the game's options and the script format.
  static std::string usage(const std::string& program, const std::vector<GameOption>& gameOptions = {});
};

}  // namespace engine
