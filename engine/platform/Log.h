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

// Lines below `minimum` are not written to standard error (an installed sink, and Android's log, get
// every line). The default writes them all; the desktop runner keeps debug lines for --verbose.
void setStandardErrorThreshold(LogPriority minimum);

using LogSink = std::function<void(LogPriority, const std::string& tag, const std::string& line)>;
// Replaces the sink; an empty function restores standard error. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace engine
