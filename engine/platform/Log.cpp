/*
 * Formats printf-style lines and hands each to one destination: the installed sink if there is
 * one, otherwise standard error or Android's log. Both entry points expand their arguments first,
 * then meet in emit, which trims the line and delivers it under a mutex. The same mutex guards
 * replacing the sink and changing the threshold, so neither can happen halfway through a line.
 */
#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {
namespace {

// Lines longer than this are still logged whole; the buffer only avoids a heap allocation per line.
constexpr std::size_t kStackLineBytes = 512;

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

// Built on first use, so a line logged during static initialisation elsewhere still finds a valid,
// empty sink.
LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

// Untagged lines go out under this tag on Android, where every line needs one.
constexpr const char* kAndroidDefaultTag = "engine";

LogPriority& standardErrorThreshold() {
  static LogPriority minimum = LogPriority::Verbose;
  return minimum;
}

void writeToStandardError(LogPriority priority, const std::string& tag, const std::string& line) {
#ifdef __ANDROID__
  __android_log_write(static_cast<int>(priority), tag.empty() ? kAndroidDefaultTag : tag.c_str(), line.c_str());
  return;
#else
  (void)kAndroidDefaultTag;
#endif
  if (priority < standardErrorThreshold()) return;
  if (tag.empty()) {
    std::fprintf(stderr, "%s\n", line.c_str());
  } else {
    std::fprintf(stderr, "[%s] %s\n", tag.c_str(), line.c_str());
  }
}

std::string formatLine(const char* format, va_list args) {
  char buffer[kStackLineBytes];
  va_list copy;
  // vsnprintf consumes the list it is given, so the first pass works on a copy and leaves args
  // intact for a second.
  va_copy(copy, args);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  if (length < 0) return format;
  // The length excludes the terminator: 511 characters fit the 512-byte buffer, while 512 were cut
  // short and are formatted again into 513 bytes.
  if (static_cast<std::size_t>(length) < sizeof buffer) return std::string(buffer, length);
  std::vector<char> big(static_cast<std::size_t>(length) + 1);
  std::vsnprintf(big.data(), big.size(), format, args);
  return std::string(big.data(), length);
}

void emit(LogPriority priority, const char* tag, std::string line) {
  // One trailing newline is the caller's habit on some platforms; the sink adds its own.
  if (!line.empty() && line.back() == '\n') line.pop_back();
  const std::string tagText = tag ? tag : "";
  // Held while the sink runs, so lines arrive one at a time; the mutex is not recursive, so a sink
  // must not log or call setLogSink itself.
  std::lock_guard<std::mutex> lock(sinkMutex());
  if (currentSink()) {
    currentSink()(priority, tagText, line);
  } else {
    writeToStandardError(priority, tagText, line);
  }
}

}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string line = formatLine(format, args);
  va_end(args);
  emit(LogPriority::Debug, "", std::move(line));
}

void logTagged(LogPriority priority, const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string line = formatLine(format, args);
  va_end(args);
  emit(priority, tag, std::move(line));
}

void setStandardErrorThreshold(LogPriority minimum) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  standardErrorThreshold() = minimum;
}

LogSink setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  LogSink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

}  // namespace engine
