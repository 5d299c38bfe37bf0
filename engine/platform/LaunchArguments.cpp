/*
 * Keeps one process-wide argument list, which set replaces whole and valueOf scans from the front,
 * so the first match wins.
 */
#include "engine/platform/LaunchArguments.h"

#include <utility>

namespace engine {

namespace {
std::vector<std::string>& storage() {
  static std::vector<std::string> arguments;
  return arguments;
}
}  // namespace

const std::vector<std::string>& LaunchArguments::get() { return storage(); }

void LaunchArguments::set(std::vector<std::string> arguments) { storage() = std::move(arguments); }

std::string LaunchArguments::valueOf(const std::string& option, const std::string& absent) {
  const std::vector<std::string>& args = storage();
  // Comparing i + 1 avoids size() - 1, which would wrap on an empty list.
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == option) return args[i + 1];
  return absent;
}

}  // namespace engine
