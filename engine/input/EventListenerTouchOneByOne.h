#pragma once
#include <functional>

#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

// Touches one at a time. `onTouchBegan` returning true claims the touch: only claimers get its
// moved, ended and cancelled calls. When a claimer swallows (its flag is read after onTouchBegan
// returns, so the handler may switch swallowing off for the current touch), listeners after it do not
// see the touch at all. A listener without onTouchBegan never claims.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { _swallow = swallow; }
  bool isSwallowTouches() const { return _swallow; }

  EventListenerTouchOneByOne* clone() const override;

  EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
  bool init() { return true; }

 private:
  bool _swallow = false;
};

}  // namespace engine
