/*
 * Turns input in frame pixels into touches measured in design units and passes them straight to
 * the director's event dispatcher. A begin creates a Touch and stores it by id; later moves, ends
 * and cancels look that object up, so listeners see one Touch for the whole gesture. The map owns
 * a reference from begin until end or cancel, and the destructor gives back whatever is left. The
 * design size feeds both the scale and the height given to each Touch.
 */
#include "engine/director/View.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "view";

// A function-local static is built on first use, so a factory can be installed even while other
// globals are still being initialised.
View::Factory& factory() {
  static View::Factory f;
  return f;
}

enum TouchCode { kBegin, kMove, kEnd, kCancel };

}  // namespace

View* View::create(const std::string& name) {
  if (factory()) {
    if (View* view = factory()(name)) return view;
    logTagged(LogPriority::Error, kLogTag, "the view factory made no view for \"%s\"; using a headless view",
              name.c_str());
  }
  auto* view = new (std::nothrow) View();
  if (view) view->autorelease();
  return view;
}

void View::setFactory(Factory f) { factory() = std::move(f); }

View::View() = default;

View::~View() {
  for (auto& [id, touch] : _touches) touch->release();
}

void View::setFrameSize(float width, float height) { _frameSize = Size(width, height); }

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0.0f || height <= 0.0f) {
    logTagged(LogPriority::Error, kLogTag, "setDesignResolutionSize: %gx%g is not a size; ignored", width, height);
    return;
  }
  // Other policies only warn: the size is still applied and getResolutionPolicy returns the policy
  // asked for, while the scaling stays per axis.
  if (policy != ResolutionPolicy::EXACT_FIT)
    logTagged(LogPriority::Warn, kLogTag, "only exact fit is supported; the design area is stretched over the frame");
  _designSize = Size(width, height);
  _policy = policy;
  _hasDesignResolution = true;
}

float View::getScaleX() const { return _designSize.width > 0 ? _frameSize.width / _designSize.width : 1.0f; }
float View::getScaleY() const { return _designSize.height > 0 ? _frameSize.height / _designSize.height : 1.0f; }

void View::handleTouchBegin(int id, float frameX, float frameY) { handleTouch(kBegin, id, frameX, frameY); }
void View::handleTouchMove(int id, float frameX, float frameY) { handleTouch(kMove, id, frameX, frameY); }
void View::handleTouchEnd(int id, float frameX, float frameY) { handleTouch(kEnd, id, frameX, frameY); }
void View::handleTouchCancel(int id, float frameX, float frameY) { handleTouch(kCancel, id, frameX, frameY); }

std::size_t View::getActiveTouchCount() const { return _touches.size(); }

void View::handleTouch(int code, int id, float frameX, float frameY) {
  const float sx = getScaleX(), sy = getScaleY();
  // Dividing by the scale undoes the stretch: with a 2272 x 1280 frame over an 1136 x 640 design
  // both scales are 2, so pixel (300, 200) becomes (150, 100). A zero frame side gives scale 0,
  // and that coordinate then passes through undivided.
  const Vec2 viewPoint(sx != 0.0f ? frameX / sx : frameX, sy != 0.0f ? frameY / sy : frameY);
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  Touch* touch = nullptr;
  auto found = _touches.find(id);
  if (code == kBegin) {
    if (found != _touches.end()) {
      // A begin for a touch already down: finish the old one first so claimers see an end.
      Touch* old = found->second;
      _touches.erase(found);
      dispatcher->dispatchTouch(EventTouch::EventCode::CANCELLED, old);
      old->release();
    }
    touch = new Touch();
    touch->setTouchInfo(id, viewPoint, _designSize.height);
    _touches[id] = touch;
    dispatcher->dispatchTouch(EventTouch::EventCode::BEGAN, touch);
    return;
  }
  if (found == _touches.end()) return;  // moves and ends of unknown touches are dropped
  touch = found->second;
  touch->setTouchInfo(id, viewPoint, _designSize.height);
  if (code == kMove) {
    dispatcher->dispatchTouch(EventTouch::EventCode::MOVED, touch);
    return;
  }
  // The entry goes before the dispatch, so a handler that asks for the active touch count no
  // longer sees this touch. The map's reference is now held by this function and released after
  // the call.
  _touches.erase(found);
  dispatcher->dispatchTouch(code == kEnd ? EventTouch::EventCode::ENDED : EventTouch::EventCode::CANCELLED, touch);
  touch->release();
}

void View::handleKey(KeyCode key, bool pressed) {
  Director::getInstance()->getEventDispatcher()->dispatchKey(key, pressed);
}

}  // namespace engine
