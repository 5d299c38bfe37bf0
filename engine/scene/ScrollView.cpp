/*
 * Scrolls children by moving one inner node beneath a view that stays put. The position of that
 * node is the whole scroll state, ranging from minPosition() to (0, 0) except while over-pulled. A
 * drag starts either in onTouchBegan or in interceptTouch once the finger has travelled far
 * enough, and both paths go through startDrag, dragBy and endDrag. endDrag may then start a
 * bounce-back or a fling, which run on the same scheduled stepping as the scrollTo methods.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Create.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The leading \x01 keeps these keys apart from ordinary text keys, and the text after it from the
// member-function keys.
constexpr const char* kAutoScrollKey = "\x01scrollview.autoscroll";
constexpr const char* kDragClockKey = "\x01scrollview.dragclock";
// Seconds of drag that set the fling speed.
constexpr float kFlingWindowSeconds = 0.1f;
constexpr float kOverPullFactor = 0.5f;

}  // namespace

ScrollView* ScrollView::create() { return engine::create<ScrollView>(); }

bool ScrollView::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  _inner = Node::create();
  // The qualified call is needed because this class's own addChild would pass _inner to itself.
  Node::addChild(_inner);
  return true;
}

// Node::addChild is not virtual, so these overloads hide it: a call through a Node pointer adds
// the child beside the inner container, where it does not scroll.
void ScrollView::addChild(Node* child) { _inner->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { _inner->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { _inner->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  _inner->addChild(child, localZOrder, name);
}

void ScrollView::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  if (!_inner) return;
  // Applying the current inner size again stretches the container to a larger view and returns it
  // to the top. It does not shrink back when the view does.
  setInnerContainerSize(_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  // The container is at least as large as the view, so minPosition() is not above 0 and std::clamp
  // gets a valid range. For a view 400 high and content 1000 high, the y range is -600 to 0, and
  // -600 shows the top.
  _inner->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
  stopAutoScroll();
  _inner->setPosition(0, view.height - _inner->getContentSize().height);
}

const Size& ScrollView::getInnerContainerSize() const { return _inner->getContentSize(); }

const Vec2& ScrollView::getInnerContainerPosition() const { return _inner->getPosition(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) { _inner->setPosition(clampToRange(position)); }

Vec2 ScrollView::minPosition() const {
  const Size& view = getContentSize();
  const Size& inner = _inner->getContentSize();
  return {view.width - inner.width, view.height - inner.height};
}

Vec2 ScrollView::clampToRange(const Vec2& position) const {
  const Vec2 low = minPosition();
  return {std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f)};
}

void ScrollView::jumpToTop() {
  stopAutoScroll();
  _inner->setPosition(_inner->getPositionX(), minPosition().y);
}
void ScrollView::jumpToBottom() {
  stopAutoScroll();
  _inner->setPosition(_inner->getPositionX(), 0);
}
void ScrollView::jumpToLeft() {
  stopAutoScroll();
  _inner->setPosition(0, _inner->getPositionY());
}
void ScrollView::jumpToRight() {
  stopAutoScroll();
  _inner->setPosition(minPosition().x, _inner->getPositionY());
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
  startAutoScroll({_inner->getPositionX(), minPosition().y}, seconds, attenuated);
}
void ScrollView::scrollToBottom(float seconds, bool attenuated) {
  startAutoScroll({_inner->getPositionX(), 0}, seconds, attenuated);
}
void ScrollView::scrollToLeft(float seconds, bool attenuated) {
  startAutoScroll({0, _inner->getPositionY()}, seconds, attenuated);
}
void ScrollView::scrollToRight(float seconds, bool attenuated) {
  startAutoScroll({minPosition().x, _inner->getPositionY()}, seconds, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
  stopAutoScroll();
  // Written this way the test catches NaN as well as zero and negatives, so stepAutoScroll does
  // not divide by them.
  if (!(seconds > 0.0f)) {
    _inner->setPosition(target);
    return;
  }
  _autoFrom = _inner->getPosition();
  _autoTo = target;
  _autoSeconds = seconds;
  _autoElapsed = 0;
  _autoAttenuated = attenuated;
  _autoScrolling = true;
  schedule([this](float dt) { stepAutoScroll(dt); }, kAutoScrollKey);
}

void ScrollView::stepAutoScroll(float dt) {
  _autoElapsed += dt;
  float t = std::min(1.0f, _autoElapsed / _autoSeconds);
  // Cubic ease-out: at half the time t becomes 1 - 0.5^3 = 0.875. As t was capped at 1, a long
  // last frame still ends exactly on the target.
  if (_autoAttenuated) t = 1.0f - std::pow(1.0f - t, 3.0f);
  _inner->setPosition(_autoFrom + (_autoTo - _autoFrom) * t);
  if (_autoElapsed >= _autoSeconds) stopAutoScroll();
}

void ScrollView::stopAutoScroll() {
  if (!_autoScrolling) return;
  _autoScrolling = false;
  unschedule(kAutoScrollKey);
}

bool ScrollView::containsWorldPoint(const Vec2& worldPoint) const {
  const Vec2 local = convertToNodeSpace(worldPoint);
  const Size& size = getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

void ScrollView::startDrag() {
  stopAutoScroll();
  _dragging = true;
  // The clock advances by frame time, so moves that arrive within one frame share a time stamp.
  _dragClock = 0;
  _samples.clear();
  _samples.push_back({0, _inner->getPosition()});
  schedule([this](float dt) { _dragClock += dt; }, kDragClockKey);
}

void ScrollView::dragBy(Touch* touch) {
  // Both points are converted before subtracting, so the content keeps up with the finger in a
  // scaled or rotated view. At scale 2, a 10-point finger move is 5 points here.
  const Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
  Vec2 move{0, 0};
  if (_direction == Direction::HORIZONTAL || _direction == Direction::BOTH) move.x = delta.x;
  if (_direction == Direction::VERTICAL || _direction == Direction::BOTH) move.y = delta.y;
  Vec2 next = _inner->getPosition() + move;
  if (_bounce) {
    // Past an end the container follows the finger at half speed.
    const Vec2 inRange = clampToRange(_inner->getPosition());
    // The whole step is halved if it starts or would end out of range. From y = -10 a move of 30
    // would reach 20, so 15 is applied and the container stops at 5.
    if (_inner->getPosition() != inRange || clampToRange(next) != next) next = _inner->getPosition() + move * kOverPullFactor;
  } else {
    next = clampToRange(next);
  }
  _inner->setPosition(next);
  // Trimming leaves as the front the newest sample at least the window old, or the first one in a
  // shorter drag. With times 0, 0.05, 0.12 and 0.2 at clock 0.2, the front becomes 0.05.
  _samples.push_back({_dragClock, next});
  while (_samples.size() > 2 && _samples[1].time <= _dragClock - kFlingWindowSeconds) _samples.erase(_samples.begin());
}

void ScrollView::endDrag() {
  _dragging = false;
  _tracking = false;
  unschedule(kDragClockKey);
  const Vec2 here = _inner->getPosition();
  const Vec2 inRange = clampToRange(here);
  // Returning into range takes precedence over a fling.
  if (inRange != here) {
    startAutoScroll(inRange, kBounceBackSeconds, true);
    return;
  }
  // Fling: keep the speed of the last moments and slow to a stop (a cubic ease-out starts at three
  // times its average speed, so it covers speed x duration / 3).
  const Sample& first = _samples.front();
  // This is zero when no frame passed since the first sample, and then there is no speed to
  // compute. Holding still before release adds time without distance, which lowers the speed.
  const float elapsed = _dragClock - first.time;
  if (elapsed <= 0) return;
  const Vec2 velocity = (here - first.position) * (1.0f / elapsed);
  if (velocity.length() < kMinFlingSpeed) return;
  const Vec2 target = clampToRange(here + velocity * (kFlingSeconds / 3.0f));
  if (target != here) startAutoScroll(target, kFlingSeconds, true);
}

bool ScrollView::interceptTouch(TouchEventType type, Touch* touch) {
  const bool canScroll = isTouchEnabled() && isActive() && _direction != Direction::NONE;
  switch (type) {
    case TouchEventType::BEGAN:
      _tracking = canScroll;
      _dragging = false;
      _trackStart = touch->getLocation();
      return false;
    case TouchEventType::MOVED:
      // Tested before canScroll, so a drag under way carries on even if scrolling is disabled
      // meanwhile.
      if (_dragging) {
        dragBy(touch);
        return true;
      }
      if (!_tracking || !canScroll) return false;
      // The distance counts in any direction. The move that passes it only starts the drag, and
      // dragBy works from the previous location, so the content does not jump by the distance
      // already travelled.
      if (touch->getLocation().distance(_trackStart) <= kChildCancelDistance) return false;
      startDrag();
      return true;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELLED:
      if (_dragging) endDrag();
      _tracking = false;
      return false;
  }
  return false;
}

bool ScrollView::onTouchBegan(Touch* touch) {
  if (!acceptsTouchAt(touch->getLocation()) || _direction == Direction::NONE) return false;
  startDrag();
  fireEvent(TouchEventType::BEGAN);
  return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
  if (!_dragging) return;
  dragBy(touch);
  fireEvent(TouchEventType::MOVED);
}

void ScrollView::onTouchEnded(Touch*) {
  if (!_dragging) return;
  // The drag ends before the event fires, so a jump or scroll made in response replaces the
  // bounce-back or fling just started.
  endDrag();
  fireEvent(TouchEventType::ENDED);
}

void ScrollView::onTouchCancelled(Touch*) {
  if (!_dragging) return;
  endDrag();
  fireEvent(TouchEventType::CANCELLED);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint32_t parentFlags) {
  if (!isVisible()) return;
  if (!_clipping) {
    Widget::visit(renderer, parentToWorld, parentFlags);
    return;
  }
  // The order matters: the rectangle drawn between beginClip and beginClipContent is the mask, and
  // what follows up to endClip is cut to it. The mask needs this node's own transform applied,
  // whereas Widget::visit is given the parent's.
  renderer.beginClip(ClipSettings{}, getGlobalZOrder());
  const Size& size = getContentSize();
  renderer.addSolidRect(Rect(0, 0, size.width, size.height), Color4B(255, 255, 255, 255), BlendMode::Normal, 0.0f,
                        getNodeToParentTransform().then(parentToWorld));
  renderer.beginClipContent();
  Widget::visit(renderer, parentToWorld, parentFlags);
  renderer.endClip();
}

}  // namespace engine
