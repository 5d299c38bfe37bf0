#pragma once
#include <string>

#include "engine/platform/Device.h"

namespace engine {

// The desktop's message boxes (SDL's simple message box, which waits for the player) and links
// (handed to the desktop's opener, "xdg-open", as one argument and never through a shell). Only web,
// mail and store links are opened; anything else (a local file, a script) is refused with a log line.
class SdlDevice : public Device::Backend {
 public:
  // `opener` is the program given each link; tests pass a recording script.
  explicit SdlDevice(std::string opener = "xdg-open");

  void messageBox(const std::string& message, const std::string& title) override;
  void openURL(const std::string& url) override;

  // Whether `url` has a scheme this device opens (http, https, mailto, market).
  static bool isOpenable(const std::string& url);

 private:
  std::string _opener;
};

}  // namespace engine
