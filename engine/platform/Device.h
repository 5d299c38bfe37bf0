#pragma once
#include <string>
#include <vector>

namespace engine {

// What the game asks of the device beyond drawing and sound: message boxes and links. The desktop
// shows an SDL message box and hands a link to xdg-open as one argument (never through a shell);
// headless runs record both.
class Device {
 public:
  static Device& instance();

  void messageBox(const std::string& message, const std::string& title);
  void openURL(const std::string& url);

  struct Backend {
    virtual ~Backend() = default;
    virtual void messageBox(const std::string& message, const std::string& title) = 0;
    virtual void openURL(const std::string& url) = 0;
  };
  // Null restores the recording backend.
  void setBackend(Backend* backend);

  // What the recording backend saw, oldest first.
  struct Recorded {
    std::vector<std::pair<std::string, std::string>> messageBoxes;  // (message, title)
    std::vector<std::string> urls;
  };
  const Recorded& recorded() const { return _recorded; }
  void clearRecorded() { _recorded = {}; }

 private:
  Device() = default;
  Backend* _backend = nullptr;
  Recorded _recorded;
};

}  // namespace engine
