#pragma once
#include <functional>
#include <string>

namespace engine {

// The values are Android's log priorities.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

// One log line: the game's debug lines, the engine's failure lines ("tag: what went wrong").
// The sink defaults to standard error ("[tag] line", or the bare line for `log`; Android's log on
// Android); tests install a recording sink (engine/platform/LogCapture.h). `log` lines have priority
// Debug and an empty tag. A trailing newline is dropped. Any thread may log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTagged(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

using LogSink = std::function<void(LogPriority, const std::string& tag, const std::string& line)>;
// Replaces the sink; an empty function restores standard error. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace engine
