#pragma once
#include <string>
#include <vector>

namespace engine {

// The command-line arguments the desktop runner did not use itself (for example "--level", "3"), for
// the game to read at launch. Empty on platforms without a command line.
class LaunchArguments {
 public:
  static const std::vector<std::string>& get();
  static void set(std::vector<std::string> arguments);
  // The value after `option` ("--level" in "--level 3"); `absent` when the option is not there or has
  // no value after it.
  static std::string valueOf(const std::string& option, const std::string& absent = "");
};

}  // namespace engine
