/*
 * Turns script text into a time-ordered list of touch and back-key events and hands them out as
 * game time advances. The file loader checks the path and reads the text, then the parser strips
 * comments, expands each line into events and sorts the whole set. A tap or drag becomes plain
 * began, moved and ended events, so a consumer needs no gesture logic of its own. Delivery walks
 * the sorted list with a cursor that only moves forward, so no event is handed out twice.
 */
#include "engine/backends/sdl/InputScript.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/backends/sdl/DesktopOptions.h"

namespace engine {

namespace {

// The events of one line, or why the line is bad.
std::string parseLine(const std::string& line, std::vector<InputScriptEvent>& out) {
  std::istringstream in(line);
  double time = 0;
  std::string verb;
  if (!(in >> time >> verb)) return "not TIME EVENT";
  if (!std::isfinite(time) || time < 0 || time > DesktopOptions::kMaxSeconds) return "a time out of range";
  using Kind = InputScriptEvent::Kind;
  std::string why;
  // Reads the next two numbers of the line. On failure the reason is left in `why`, which the
  // caller returns.
  auto point = [&](Vec2& p) {
    float x = 0, y = 0;
    if (!(in >> x >> y)) {
      why = "a point is not X Y";
      return false;
    }
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > InputScript::kMaxCoordinate ||
        std::fabs(y) > InputScript::kMaxCoordinate) {
      why = "a point out of range";
      return false;
    }
    p = {x, y};
    return true;
  };
  auto nothingLeft = [&]() {
    std::string rest;
    if (!(in >> rest)) return true;
    why = "more than the event takes";
    return false;
  };
  Vec2 a, b;
  if (verb == "tap") {
    if (!point(a) || !nothingLeft()) return why;
    out.push_back({time, Kind::Began, a});
    out.push_back({time + InputScript::kFrameStep, Kind::Ended, a});
  } else if (verb == "drag") {
    double seconds = 0;
    if (!point(a) || !point(b)) return why;
    if (!(in >> seconds)) return "a drag without its seconds";
    if (!std::isfinite(seconds) || seconds < 0 || seconds > InputScript::kMaxDragSeconds) return "a drag time out of range";
    if (!nothingLeft()) return why;
    // A drag of 0.5 seconds gives 30 steps. The minimum of one step keeps a zero-second drag from
    // dividing by zero below and still moves the touch to its end point.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / InputScript::kFrameStep)));
    out.push_back({time, Kind::Began, a});
    for (int i = 1; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      // Each time is worked out from the start of the drag, so rounding does not add up. A 0.5
      // second drag from time 2 moves from about 2.017 to 2.5, and is released at about 2.517.
      out.push_back({time + seconds * i / steps, Kind::Moved, a + (b - a) * f});
    }
    out.push_back({time + seconds + InputScript::kFrameStep, Kind::Ended, b});
  } else if (verb == "down" || verb == "move" || verb == "up") {
    if (!point(a) || !nothingLeft()) return why;
    out.push_back({time, verb == "down" ? Kind::Began : verb == "move" ? Kind::Moved : Kind::Ended, a});
  } else if (verb == "back") {
    if (!nothingLeft()) return why;
    out.push_back({time, Kind::Back, {}});
  } else {
    return "no event called '" + verb.substr(0, 20) + "'";
  }
  return "";
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::string event = line;
    // The comment is cut from a copy, because an error message quotes the line as it was written.
    if (const auto hash = event.find('#'); hash != std::string::npos) event.erase(hash);
    if (event.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::vector<InputScriptEvent> events;
    if (const std::string why = parseLine(event, events); !why.empty()) {
      // Files with CRLF line ends leave a carriage return here, which would otherwise end up
      // inside the quoted text.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const bool cut = line.size() > kMaxQuotedChars;
      error = "line " + std::to_string(number) + ": " + why + ": '" + line.substr(0, kMaxQuotedChars) +
              (cut ? "...'" : "'");
      return std::nullopt;
    }
    script._events.insert(script._events.end(), events.begin(), events.end());
  }
  // Expanded events can reach past later lines: a two-second drag at 1 overlaps a tap at 2, so
  // file order alone is not time order.
  std::stable_sort(script._events.begin(), script._events.end(),
                   [](const InputScriptEvent& x, const InputScriptEvent& y) { return x.time < y.time; });
  return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  // Some systems let a folder open as a stream that yields no text, which would pass as a valid
  // empty script, so the file type is checked before opening.
  if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  const std::string text = file ? std::string(std::istreambuf_iterator<char>(file), {}) : std::string();
  if (!file || file.bad()) {
    error = std::string("unreadable (") + std::strerror(errno) + ")";
    return std::nullopt;
  }
  return parse(text, error);
}

// Relies on the sort done by parse, as the scan stops at the first event still in the future. A
// long frame can return several events at once, such as both ends of a tap.
std::vector<InputScriptEvent> InputScript::takeDue(double time) {
  std::vector<InputScriptEvent> due;
  // A small tolerance so an event at exactly frame N's time is not held back by rounding.
  while (_next < _events.size() && _events[_next].time <= time + 1e-9) due.push_back(_events[_next++]);
  return due;
}

}  // namespace engine
