/*
 * Records a touch's start, previous and current points in view space; the first call makes all
 * three equal.
 */
#include "engine/input/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& viewPoint, float designHeight) {
  _id = id;
  _designHeight = designHeight;
  if (!_started) {
    _started = true;
    _startPoint = _previousPoint = _point = viewPoint;
    return;
  }
  _previousPoint = _point;
  _point = viewPoint;
}

}  // namespace engine
