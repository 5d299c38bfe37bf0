#pragma once
#include <string>
#include <sys/types.h>

namespace test_support {

// An X display for window tests: the one in DISPLAY when set, otherwise a private Xvfb server started
// for the test program (1136 x 640, 24-bit) and stopped with this object. `available()` is false, with
// `reason()` saying why, when there is neither (Xvfb not installed, or it did not start).
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool available() const { return _available; }
  const std::string& reason() const { return _reason; }
  const std::string& name() const { return _name; }

 private:
  bool _available = false;
  std::string _reason;
  std::string _name;
  pid_t _server = -1;
};

}  // namespace test_support
