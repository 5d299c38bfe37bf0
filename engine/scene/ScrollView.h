#pragma once
#include <string>
#include <vector>

#include "engine/scene/Widget.h"

namespace engine {

// A scrolling window onto a larger inner container.
//
// Defaults: anchor (0, 0), direction VERTICAL, touch enabled, bounce off, scroll bar on (kept as a
// flag: no bar is drawn), clipping on. The content size is the view; the inner container (a plain
// node, anchor (0, 0)) is at least the view's size and starts with its top-left corner at the view's
// top-left (scrolled to the top, and to the left).
//
// Children: `addChild` called on a ScrollView adds to the inner container (through a Node pointer it
// would add beside it: call getInnerContainer()->addChild then). Drawing and touches are clipped to
// the view's rectangle.
//
// Dragging moves the container along the enabled directions, kept within range (the container's edges
// never come inside the view's); with bounce it may be pulled past the ends at half speed and springs
// back over kBounceBackSeconds on release. Released in range while moving faster than kMinFlingSpeed
// units a second (over the last tenth of a second), it glides on over kFlingSeconds, slowing to a stop,
// never past the ends. A widget inside (a button)
// keeps a touch until it has moved more than kChildCancelDistance units from where it began; the view
// then takes it over and the button gets CANCELLED.
// `setEnabled(false)` stops the view and every widget inside from taking touches;
// `setTouchEnabled(false)` stops the view alone (its buttons still work).
class ScrollView : public Widget {
 public:
  enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
  static constexpr float kChildCancelDistance = 8.0f;  // design units
  static constexpr float kBounceBackSeconds = 0.3f;
  static constexpr float kFlingSeconds = 0.6f;
  static constexpr float kMinFlingSpeed = 100.0f;  // design units a second

  static ScrollView* create();
  bool init() override;

  void setDirection(Direction direction) { _direction = direction; }
  Direction getDirection() const { return _direction; }
  // The view's size; the container grows to it when smaller and stays top-left aligned.
  void setContentSize(const Size& size) override;
  // Clamped up to the view's size; the container is moved back to the top-left.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  Node* getInnerContainer() const { return _inner; }
  // Moves the container (container position in the view's space), kept within range.
  void setInnerContainerPosition(const Vec2& position);
  const Vec2& getInnerContainerPosition() const;

  void setBounceEnabled(bool enabled) { _bounce = enabled; }
  bool isBounceEnabled() const { return _bounce; }
  void setScrollBarEnabled(bool enabled) { _scrollBar = enabled; }
  bool isScrollBarEnabled() const { return _scrollBar; }
  void setClippingEnabled(bool enabled) { _clipping = enabled; }
  bool isClippingEnabled() const { return _clipping; }

  // At once (a running scroll stops).
  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // Over `seconds`; attenuated: fast at first, slowing to the end (cubic ease-out), else linear.
  void scrollToTop(float seconds, bool attenuated);
  void scrollToBottom(float seconds, bool attenuated);
  void scrollToLeft(float seconds, bool attenuated);
  void scrollToRight(float seconds, bool attenuated);
  bool isAutoScrolling() const { return _autoScrolling; }

  // The view's rectangle holds `worldPoint`.
  bool containsWorldPoint(const Vec2& worldPoint) const;
  // A widget inside reports its touch: true from the MOVED that hands the touch to the view (and for
  // every later MOVED: the view then drags).
  bool interceptTouch(TouchEventType type, Touch* touch);

  // Children go into the inner container.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);

  void visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint32_t parentFlags) override;

 protected:
  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;

 private:
  Vec2 minPosition() const;  // the container's lowest position (scrolled to the bottom / right)
  Vec2 clampToRange(const Vec2& position) const;
  void startDrag();
  void dragBy(Touch* touch);
  void endDrag();
  void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
  void stepAutoScroll(float dt);
  void stopAutoScroll();

  Node* _inner = nullptr;  // a child of this view
  Direction _direction = Direction::VERTICAL;
  bool _bounce = false;
  bool _scrollBar = true;
  bool _clipping = true;

  bool _tracking = false;  // a child's touch is watched
  bool _dragging = false;
  Vec2 _trackStart;

  struct Sample {
    float time;  // seconds since the drag began
    Vec2 position;
  };
  float _dragClock = 0;
  std::vector<Sample> _samples;  // container positions over the last kFlingWindowSeconds

  bool _autoScrolling = false;
  Vec2 _autoFrom, _autoTo;
  float _autoSeconds = 0, _autoElapsed = 0;
  bool _autoAttenuated = false;
};

}  // namespace engine
