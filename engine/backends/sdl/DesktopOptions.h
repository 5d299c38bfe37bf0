#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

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
  bool help = false;                 // --help
  std::vector<std::string> gameArguments;  // anything else, left to the game

  // Parses argv (argv[0] is skipped). Nullopt, with `error` set to one line, when an option is missing
  // its value or the value is malformed.
  [[nodiscard]] static std::optional<DesktopOptions> parse(int argc, const char* const* argv, std::string& error);
  // The --help text, including the script format.
  static std::string usage(const std::string& program);
};

}  // namespace engine
