/*
 * Swaps in a sink that appends to a list, under a mutex of its own because readers don't hold the
 * logger's lock.
 */
#include "engine/platform/LogCapture.h"

namespace engine {

LogCapture::LogCapture() {
  _previous = setLogSink([this](LogPriority priority, const std::string& tag, const std::string& text) {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.push_back({priority, tag, text});
  });
}

// setLogSink waits for a line being delivered, so the lambda no longer uses this once it returns.
// Nested captures must end in reverse order.
LogCapture::~LogCapture() { setLogSink(std::move(_previous)); }

std::vector<LogCapture::Line> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _lines;
}

std::size_t LogCapture::count(const std::string& fragment) const {
  std::lock_guard<std::mutex> lock(_mutex);
  std::size_t n = 0;
  for (const Line& line : _lines) {
    if (line.text.find(fragment) != std::string::npos || line.tag.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(_mutex);
  _lines.clear();
}

}  // namespace engine
