/*
 * Turns the touches of one listener into button-style events. A touch enters through onTouchBegan,
 * which asks acceptsTouchAt; later handlers work from the highlight and from _takenOver, which
 * marks a touch claimed by a scroll view above. Each handler shows the touch to the nearest scroll
 * view before the widget fires its own event through fireEvent. The listener is made in init,
 * registered in onEnter and removed in onExit, so init has to succeed before the widget can take
 * touches.
 */
#include "engine/scene/Widget.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ScrollView.h"

namespace engine {

bool Widget::init() {
  if (!Node::init()) return false;
  _listener = EventListenerTouchOneByOne::create();
  // This reference keeps the listener alive while no dispatcher holds it, between onExit and the
  // next onEnter; the destructor gives it back.
  _listener->retain();
  _listener->setSwallowTouches(true);
  _listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
  _listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
  _listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
  _listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
  return true;
}

Widget::~Widget() {
  if (_listener) {
    if (_listener->isRegistered())
      if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
        dispatcher->removeEventListener(_listener);
    // The lambdas captured a bare this, so they are emptied in case something else still holds the
    // listener after the widget is gone.
    _listener->onTouchBegan = nullptr;
    _listener->onTouchMoved = nullptr;
    _listener->onTouchEnded = nullptr;
    _listener->onTouchCancelled = nullptr;
    _listener->release();
  }
}

void Widget::onEnter() {
  Node::onEnter();
  if (_listener && !_listener->isRegistered())
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
      dispatcher->addEventListenerWithSceneGraphPriority(_listener, this);
}

void Widget::onExit() {
  if (_listener && _listener->isRegistered())
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
      dispatcher->removeEventListener(_listener);
  // A widget that leaves the scene in mid-press must not look pressed when it comes back.
  setHighlighted(false);
  Node::onExit();
}

void Widget::setEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Written directly instead of through setHighlighted, so onPressStateChanged runs once for both
  // changes.
  if (!enabled) _highlighted = false;
  onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
  if (_listener) _listener->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const { return _listener && _listener->isSwallowTouches(); }

void Widget::setBright(bool bright) {
  if (_bright == bright) return;
  _bright = bright;
  onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
  if (_highlighted == highlighted) return;
  _highlighted = highlighted;
  onPressStateChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  const Vec2 local = convertToNodeSpace(worldPoint);
  const Size& size = getContentSize();
  // The edges count as inside: with a 100 x 40 size, (100, 40) hits and (100.5, 40) misses.
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool Widget::isActive() const {
  if (!isVisible() || !_enabled) return false;
  for (const Node* node = getParent(); node; node = node->getParent()) {
    if (!node->isVisible()) return false;
    if (const auto* widget = dynamic_cast<const Widget*>(node); widget && !widget->isEnabled()) return false;
  }
  return true;
}

ScrollView* Widget::getScrollViewAncestor() const {
  for (Node* node = getParent(); node; node = node->getParent())
    if (auto* view = dynamic_cast<ScrollView*>(node)) return view;
  return nullptr;
}

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
  if (!_touchEnabled || !isActive() || !hitTest(worldPoint)) return false;
  for (Node* node = getParent(); node; node = node->getParent()) {
    // Every scroll view above is checked, not just the nearest, since a point inside an inner view
    // may lie outside an outer one.
    if (auto* view = dynamic_cast<ScrollView*>(node); view && view->isClippingEnabled() && !view->containsWorldPoint(worldPoint))
      return false;
    if (auto* clip = dynamic_cast<ClippingNode*>(node); clip && !clip->containsWorldPoint(worldPoint)) return false;
  }
  return true;
}

void Widget::fireEvent(TouchEventType type) {
  retain();  // a callback may remove this widget with cleanup
  if (_touchCallback) {
    // Calls a copy because the callback may replace _touchCallback, which would destroy the
    // function while it runs.
    const TouchEventCallback callback = _touchCallback;
    callback(this, type);
  }
  if (type == TouchEventType::ENDED && _clickCallback) {
    const ClickCallback callback = _clickCallback;
    callback(this);
  }
  release();
}

bool Widget::onTouchBegan(Touch* touch) {
  if (!acceptsTouchAt(touch->getLocation())) return false;
  _takenOver = false;
  setHighlighted(true);
  // The result is ignored here: a takeover starts only from a move.
  if (ScrollView* view = getScrollViewAncestor()) view->interceptTouch(TouchEventType::BEGAN, touch);
  fireEvent(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch) {
  ScrollView* view = getScrollViewAncestor();
  if (_takenOver) {
    if (view) view->interceptTouch(TouchEventType::MOVED, touch);
    return;
  }
  // The takeover cancels the widget's press once; from then on the touch's moves and its end go to
  // the scroll view without further widget events.
  if (view && view->interceptTouch(TouchEventType::MOVED, touch)) {
    _takenOver = true;
    setHighlighted(false);
    fireEvent(TouchEventType::CANCELLED);
    return;
  }
  // Sliding off the widget drops the highlight and sliding back restores it, so the press can
  // still end as a click.
  setHighlighted(hitTest(touch->getLocation()) && isActive());
  fireEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch) {
  if (ScrollView* view = getScrollViewAncestor()) view->interceptTouch(TouchEventType::ENDED, touch);
  if (_takenOver) {
    _takenOver = false;
    return;
  }
  // Has to be read before the highlight is cleared. If the widget was disabled during the press,
  // _highlighted is already false and the release counts as CANCELLED.
  const bool inside = _highlighted && hitTest(touch->getLocation()) && isActive();
  setHighlighted(false);
  fireEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELLED);
}

void Widget::onTouchCancelled(Touch* touch) {
  if (ScrollView* view = getScrollViewAncestor()) view->interceptTouch(TouchEventType::CANCELLED, touch);
  // Saved before the reset, because a takeover has already fired CANCELLED and a second one must
  // not follow.
  const bool takenOver = _takenOver;
  _takenOver = false;
  setHighlighted(false);
  if (!takenOver) fireEvent(TouchEventType::CANCELLED);
}

}  // namespace engine
