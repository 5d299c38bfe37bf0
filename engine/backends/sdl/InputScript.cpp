#include "engine/backends/sdl/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// The events of one line, or false when the line is bad.
bool parseLine(const std::string& line, std::vector<InputScriptEvent>& out) {
  std::istringstream in(line);
  double time = 0;
  std::string verb;
  if (!(in >> time >> verb) || !std::isfinite(time) || time < 0) return false;
  using Kind = InputScriptEvent::Kind;
  auto point = [&in](Vec2& p) {
    float x = 0, y = 0;
    if (!(in >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) return false;
    p = {x, y};
    return true;
  };
  auto nothingLeft = [&in]() {
    std::string rest;
    return !(in >> rest);
  };
  Vec2 a, b;
  if (verb == "tap") {
    if (!point(a) || !nothingLeft()) return false;
    out.push_back({time, Kind::Began, a});
    out.push_back({time + InputScript::kFrameStep, Kind::Ended, a});
  } else if (verb == "drag") {
    double seconds = 0;
    if (!point(a) || !point(b) || !(in >> seconds) || !std::isfinite(seconds) || seconds < 0 || !nothingLeft())
      return false;
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / InputScript::kFrameStep)));
    out.push_back({time, Kind::Began, a});
    for (int i = 1; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      out.push_back({time + seconds * i / steps, Kind::Moved, a + (b - a) * f});
    }
    out.push_back({time + seconds + InputScript::kFrameStep, Kind::Ended, b});
  } else if (verb == "down" || verb == "move" || verb == "up") {
    if (!point(a) || !nothingLeft()) return false;
    out.push_back({time, verb == "down" ? Kind::Began : verb == "move" ? Kind::Moved : Kind::Ended, a});
  } else if (verb == "back") {
    if (!nothingLeft()) return false;
    out.push_back({time, Kind::Back, {}});
  } else {
    return false;
  }
  return true;
}

}  // namespace

InputScript InputScript::parse(const std::string& text) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::vector<InputScriptEvent> events;
    if (!parseLine(line, events)) {
      logTagged(LogPriority::Warn, "script", "line %d is not an input event; skipped: %s", number, line.c_str());
      continue;
    }
    script._events.insert(script._events.end(), events.begin(), events.end());
  }
  std::stable_sort(script._events.begin(), script._events.end(),
                   [](const InputScriptEvent& x, const InputScriptEvent& y) { return x.time < y.time; });
  return script;
}

InputScript InputScript::load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    logTagged(LogPriority::Error, "script", "cannot read the input script %s", path.c_str());
    return {};
  }
  std::stringstream text;
  text << file.rdbuf();
  return parse(text.str());
}

std::vector<InputScriptEvent> InputScript::takeDue(double time) {
  std::vector<InputScriptEvent> due;
  // A small tolerance so an event at exactly frame N's time is not held back by rounding.
  while (_next < _events.size() && _events[_next].time <= time + 1e-9) due.push_back(_events[_next++]);
  return due;
}

}  // namespace engine
