#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

// Records every log line while it lives (tests assert on failure lines), then restores the sink that
// was installed before it. Lines from any thread are recorded.
class LogCapture {
 public:
  struct Line {
    LogPriority priority;
    std::string tag;  // "" for untagged `log` lines
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> lines() const;
  // How many recorded lines contain `fragment` (in the tag or the text).
  std::size_t count(const std::string& fragment) const;
  bool contains(const std::string& fragment) const { return count(fragment) > 0; }
  void clear();

 private:
  mutable std::mutex _mutex;
  std::vector<Line> _lines;
  LogSink _previous;
};

}  // namespace engine
