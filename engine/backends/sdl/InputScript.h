#pragma once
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
// skipped. A bad line is skipped with one log line naming its line number.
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

  // Parses script text; events come out sorted by time (equal times keep their order).
  static InputScript parse(const std::string& text);
  // Reads and parses a file; an unreadable file gives an empty script and one log line.
  static InputScript load(const std::string& path);

  const std::vector<InputScriptEvent>& events() const { return _events; }
  bool empty() const { return _events.empty(); }

  // The events due by `time` that were not yet taken, in order.
  std::vector<InputScriptEvent> takeDue(double time);

 private:
  std::vector<InputScriptEvent> _events;
  std::size_t _next = 0;
};

}  // namespace engine
