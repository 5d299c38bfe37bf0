#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {

// Scripted input for reproducible runs, read from a small text file. One event a line:
//
//   TIME tap X Y                 a touch begins at (X, Y) and ends one frame later
//   TIME drag X1 Y1 X2 Y2 SECS   a touch begins at (X1, Y1), moves every frame to (X2, Y2), ends there
//   TIME down X Y                a touch begins
//   TIME move X Y                the touch moves
//   TIME up X Y                  the touch ends
//   TIME back                    the back key
//
// TIME is seconds of game time since the start; points are design units with (0, 0) the lower-left
// corner of the design area and y up (the coordinates nodes use). '#' starts a comment; blank lines are
// skipped. A line that does not parse, or asks for what no run can mean (a time beyond a day, a point
// more than kMaxCoordinate design units out, a drag longer than kMaxDragSeconds), makes the whole
// script bad.
struct InputScriptEvent {
  enum class Kind { Began, Moved, Ended, Back };
  double time = 0;
  Kind kind = Kind::Began;
  Vec2 point;
};

class InputScript {
 public:
  // The frame step taps and drags are laid out on, seconds.
  static constexpr double kFrameStep = 1.0 / 60.0;

  static constexpr float kMaxCoordinate = 10000;
  static constexpr double kMaxDragSeconds = 600;
  static constexpr std::size_t kMaxQuotedChars = 80;

  // Parses script text; events come out sorted by time (equal times keep their order). Nullopt for a
  // bad line, with `error` naming its number, why, and the line cut to kMaxQuotedChars characters.
  [[nodiscard]] static std::optional<InputScript> parse(const std::string& text, std::string& error);
  // Reads and parses a file; nullopt, with `error` set, for a bad line and for a folder, a missing or
  // unreadable file.
  [[nodiscard]] static std::optional<InputScript> load(const std::string& path, std::string& error);

  const std::vector<InputScriptEvent>& events() const { return _events; }
  bool empty() const { return _events.empty(); }

  // The events due by `time` that were not yet taken, in order.
  std::vector<InputScriptEvent> takeDue(double time);

 private:
  std::vector<InputScriptEvent> _events;
  std::size_t _next = 0;
};

}  // namespace engine
