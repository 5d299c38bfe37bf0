#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {

// One finger (or the mouse). Locations come in view space (design units, origin top-left, y down)
// and are read in GL space (design units, origin bottom-left, y up), the space nodes use:
// gl = (view.x, designHeight - view.y).
class Touch : public Ref {
 public:
  Touch() = default;

  int getID() const { return _id; }
  // GL space.
  Vec2 getLocation() const { return toGL(_point); }
  Vec2 getPreviousLocation() const { return toGL(_previousPoint); }
  Vec2 getStartLocation() const { return toGL(_startPoint); }
  // getLocation() - getPreviousLocation().
  Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }
  // View space.
  const Vec2& getLocationInView() const { return _point; }
  const Vec2& getPreviousLocationInView() const { return _previousPoint; }
  const Vec2& getStartLocationInView() const { return _startPoint; }

  // The first call for a touch (began) sets start, previous and current; later calls move current
  // to previous. `designHeight` is the design area's height used to flip y.
  void setTouchInfo(int id, const Vec2& viewPoint, float designHeight);

 private:
  Vec2 toGL(const Vec2& view) const { return {view.x, _designHeight - view.y}; }

  int _id = 0;
  bool _started = false;
  float _designHeight = 0.0f;
  Vec2 _point;
  Vec2 _previousPoint;
  Vec2 _startPoint;
};

}  // namespace engine
