#include "engine/platform/Device.h"

#include "engine/platform/Log.h"

namespace engine {
namespace {
constexpr const char* kLogTag = "Device";
}  // namespace

Device& Device::instance() {
  static Device device;
  return device;
}

void Device::messageBox(const std::string& message, const std::string& title) {
  if (_backend) {
    _backend->messageBox(message, title);
    return;
  }
  // Headless runs never block on a dialog: the box is logged and kept for tests.
  logTagged(LogPriority::Info, kLogTag, "message box \"%s\": %s", title.c_str(), message.c_str());
  _recorded.messageBoxes.emplace_back(message, title);
}

void Device::openURL(const std::string& url) {
  if (_backend) {
    _backend->openURL(url);
    return;
  }
  logTagged(LogPriority::Info, kLogTag, "open URL %s", url.c_str());
  _recorded.urls.push_back(url);
}

void Device::setBackend(Backend* backend) { _backend = backend; }

}  // namespace engine
