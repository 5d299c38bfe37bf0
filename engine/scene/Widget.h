#pragma once
#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class ScrollView;

// The base of touchable controls (Button, ScrollView): one touch listener at scene-graph priority
// (registered while the widget is in a running scene), so a widget gets touches before the listeners
// of its ancestors' layers, and it swallows the touches it takes.
//
// A widget takes a touch that begins on it (inside its content rectangle) only when touch is enabled,
// it and every ancestor are visible, it and every ancestor widget are enabled, and the point lies
// inside the rectangle of every clipping scroll view above it and passes every clipping node above it
// (ClippingNode::containsWorldPoint).
//
// Events (the callback's TouchEventType): BEGAN when taken; MOVED for every move; ENDED when released
// on the widget; CANCELLED when released off it, when the touch is cancelled, or when a scroll view
// above it takes the touch over (a drag of more than ScrollView::kChildCancelDistance units).
class Widget : public Node {
 public:
  enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELLED = 3 };
  // Where texture names are looked up: LOCAL image files, PLIST sprite-frame cache names.
  enum class TextureResType { LOCAL = 0, PLIST = 1 };
  using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
  using ClickCallback = std::function<void(Ref* sender)>;

  bool init() override;
  ~Widget() override;

  // Replaces the callback (an empty function removes it). The widget is the sender.
  void addTouchEventListener(TouchEventCallback callback) { _touchCallback = std::move(callback); }
  // Called after ENDED.
  void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

  // Enabled by default. A disabled widget, and every widget inside a disabled one, takes no touches;
  // `isEnabled` reports the widget's own flag.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return _enabled; }
  void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
  // On by default: listeners behind the widget never see the touches it takes.
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const;
  bool isTouchEnabled() const { return _touchEnabled; }
  // Bright by default; a widget that is not bright looks disabled (it still takes touches).
  virtual void setBright(bool bright);
  bool isBright() const { return _bright; }
  // True while a taken touch is on the widget.
  bool isHighlighted() const { return _highlighted; }

  // Whether the widget would take a touch beginning at `worldPoint` (design units, y up).
  bool acceptsTouchAt(const Vec2& worldPoint) const;
  // `worldPoint` inside the content rectangle.
  virtual bool hitTest(const Vec2& worldPoint) const;
  // It and every ancestor visible, it and every ancestor widget enabled.
  bool isActive() const;
  // The nearest scroll view above this widget; null when none.
  ScrollView* getScrollViewAncestor() const;

  void onEnter() override;
  void onExit() override;

 protected:
  // Touch handling; the defaults give the button behaviour described above.
  virtual bool onTouchBegan(Touch* touch);
  virtual void onTouchMoved(Touch* touch);
  virtual void onTouchEnded(Touch* touch);
  virtual void onTouchCancelled(Touch* touch);
  // After the highlighted, enabled or bright state changed (buttons swap their picture).
  virtual void onPressStateChanged() {}
  void fireEvent(TouchEventType type);
  void setHighlighted(bool highlighted);

 private:
  EventListenerTouchOneByOne* _listener = nullptr;
  TouchEventCallback _touchCallback;
  ClickCallback _clickCallback;
  bool _enabled = true;
  bool _touchEnabled = false;
  bool _bright = true;
  bool _highlighted = false;
  bool _takenOver = false;  // a scroll view above took the current touch
};

}  // namespace engine
