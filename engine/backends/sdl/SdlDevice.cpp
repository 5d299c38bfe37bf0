/*
 * Shows messages in a simple SDL box and passes permitted links to an external opener program. A
 * link is first checked against a short list of schemes, then given as the sole argument to a
 * child process, and a detached thread waits for that process to end. Failures are logged and not
 * reported to the caller.
 */
#include "engine/backends/sdl/SdlDevice.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"

// posix_spawnp takes the environment explicitly; passing this one gives the opener the same
// variables as the game.
extern char** environ;

namespace engine {
namespace {

constexpr const char* kLogTag = "Device";
constexpr const char* kOpenableSchemes[] = {"http://", "https://", "mailto:", "market://"};

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

SdlDevice::SdlDevice(std::string opener) : _opener(std::move(opener)) {}

void SdlDevice::messageBox(const std::string& message, const std::string& title) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr) != 0) {
    // No display (a headless run): the text still reaches the log.
    logTagged(LogPriority::Info, kLogTag, "message box \"%s\": %s (%s)", title.c_str(), message.c_str(),
              SDL_GetError());
  }
}

bool SdlDevice::isOpenable(const std::string& url) {
  // A line break anywhere rejects the link, even after an accepted scheme.
  if (url.find_first_of("\r\n") != std::string::npos) return false;
  return std::any_of(std::begin(kOpenableSchemes), std::end(kOpenableSchemes),
                     [&](const char* scheme) { return startsWithIgnoringCase(url, scheme); });
}

void SdlDevice::openURL(const std::string& url) {
  if (!isOpenable(url)) {
    logTagged(LogPriority::Warn, kLogTag, "refused to open \"%s\": not a web, mail or store link", url.c_str());
    return;
  }
  // The argument array needs writable strings, hence the copies. They may go out of scope on
  // return, since the child has its own memory.
  std::string program = _opener;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    logTagged(LogPriority::Warn, kLogTag, "cannot start %s to open %s", program.c_str(), url.c_str());
    return;
  }
  // The opener returns at once (the browser lives on); reaping it off the main thread avoids a zombie
  // without blocking a frame.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace engine
