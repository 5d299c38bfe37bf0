#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Create.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

// Schedule keys made from member-function pointers: the pointer's bytes behind a marker no text key
// starts with, so `schedule(&Game::tick, 1.0f)` and `unschedule(&Game::tick)` name the same timer.
template <class T>
std::string memberScheduleKey(void (T::*fn)(float)) {
  unsigned char bytes[sizeof(fn)] = {};
  std::memcpy(bytes, &fn, sizeof(fn));
  std::string key("\x01member:");
  key.append(reinterpret_cast<const char*>(bytes), sizeof(bytes));
  return key;
}

// The scene-graph node: a transform, a colour and opacity, children, actions, schedules.
//
// Defaults: anchor (0, 0), content size 0, position (0, 0), scale 1, rotation 0, visible, opacity 255,
// colour white, tag -1, name "", local z 0, global z 0, no user data. Subclasses set their own
// defaults in `init`: Layer and Scene are the window's size (1136 x 640) with anchor (0.5, 0.5) and
// ignore the anchor for position (the anchor serves scale and rotation only: the position is the
// lower-left corner); Sprite, Label, ProgressTimer and Button use anchor (0.5, 0.5); ScrollView,
// ClippingNode, tile maps and skeletons anchor (0, 0).
//
// Transform: position + M * (p - anchorInPoints), where M scales, then skews, then rotates
// (degrees, clockwise positive). With `setIgnoreAnchorPointForPosition(true)` the anchor still
// centres scale and rotation but the position is where the lower-left corner goes when M is the
// identity: position + anchorInPoints + M * (p - anchorInPoints).
//
// Children: `getChildren` lists them in the order they were added. Draw order is local z, then the
// order of adding; global z sorts above all of that at draw time. Setting a node's local z to its
// current value changes nothing; changing it places the node after its siblings of equal z.
//
// Opacity and colour: `getDisplayedOpacity`/`getDisplayedColor` are the node's own values, scaled by
// the parent's displayed values only when the parent has cascading switched on (off by default, so a
// parent at opacity 0 still shows its children).
//
// Life cycle: a node is "running" between onEnter and onExit (while it is in the running scene).
// Its actions and schedules advance only while it runs and is not paused. `pause` stops the node's own
// actions, schedules and touch/key listeners, keeping their elapsed time; `resume` continues exactly;
// neither touches the children (children added later are not paused). `cleanup` stops every action,
// schedule and listener of the node and its subtree. Removing a node with cleanup from inside one of
// its own (or a child's) callbacks is safe: whoever runs the callback holds a reference until it
// returns.
//
// Overriding one overload of setPosition or setScale hides the others in the subclass: add
// `using Node::setPosition;` (or setScale) next to the override.
class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  Node();
  virtual bool init();
  ~Node() override;

  // --- transform (design units; y up) ---
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return _position; }
  float getPositionX() const { return _position.x; }
  float getPositionY() const { return _position.y; }
  void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
  void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
  // Normalised: (0, 0) lower-left, (1, 1) upper-right of the content size.
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return _anchorPoint; }
  Vec2 getAnchorPointInPoints() const { return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height}; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return _contentSize; }
  void setScale(float scale) { setScale(scale, scale); }
  virtual void setScale(float scaleX, float scaleY);
  void setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
  void setScaleY(float scaleY) { setScale(_scaleX, scaleY); }
  // The x scale (the uniform scale when both are equal).
  float getScale() const { return _scaleX; }
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }
  // Degrees, clockwise positive.
  virtual void setRotation(float degrees);
  float getRotation() const { return _rotation; }
  // Degrees.
  void setSkewX(float degrees);
  void setSkewY(float degrees);
  float getSkewX() const { return _skewX; }
  float getSkewY() const { return _skewY; }
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

  // --- visibility, opacity, colour ---
  virtual void setVisible(bool visible) { _visible = visible; }
  bool isVisible() const { return _visible; }
  virtual void setOpacity(std::uint8_t opacity);
  std::uint8_t getOpacity() const { return _opacity; }
  std::uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return _color; }
  const Color3B& getDisplayedColor() const { return _displayedColor; }
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return _cascadeColor; }
  // Recomputes the displayed value from the parent's (255 / white when the parent does not cascade)
  // and passes it on to the children when this node cascades. Subclasses that keep their own draw
  // data (labels, sprites) override these and call the base.
  virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // --- children ---
  // Adding null or a node that already has a parent logs one line and does nothing.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  // The earliest-added child with the tag or name; null when absent.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  template <class T>
  T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
  template <class T>
  T* getChildByName(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
  // In the order of adding (not draw order).
  const std::vector<Node*>& getChildren() const { return _children; }
  std::size_t getChildrenCount() const { return _children.size(); }
  Node* getParent() const { return _parent; }
  // Children in draw order: local z, then order of adding (global z is not applied here).
  const std::vector<Node*>& getChildrenInDrawOrder();
  // The scene this node is in; null when it is in none.
  Scene* getScene() const;

  // Removal with cleanup (the default) first stops everything pending on the removed subtree.
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeAllChildrenWithCleanup(bool cleanup);

  // --- identity ---
  void setTag(int tag) { _tag = tag; }
  int getTag() const { return _tag; }
  void setName(const std::string& name) { _name = name; }
  const std::string& getName() const { return _name; }
  void setUserData(void* data) { _userData = data; }
  void* getUserData() const { return _userData; }

  // --- ordering ---
  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return _localZOrder; }
  void setGlobalZOrder(float z) { _globalZOrder = z; }
  float getGlobalZOrder() const { return _globalZOrder; }
  // Order of adding (or of the last z change) among siblings; increases over the program's life.
  std::uint64_t getOrderOfArrival() const { return _orderOfArrival; }

  // --- life cycle ---
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops every action, schedule (the per-frame update too) and listener of this node and its subtree.
  virtual void cleanup();
  bool isRunning() const { return _running; }
  // Pauses / resumes this node's own actions, schedules and listeners (not its children's).
  void pause();
  void resume();
  bool isPaused() const { return _paused; }

  // --- actions (see ActionManager for timing) ---
  // Adds the action at once (the running-action count rises now); its first step is in the next
  // frame's action update. Returns `action`; null is ignored and returns null.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  // Stops the first action with the tag.
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  // This node's own actions (not its children's), paused ones included.
  std::size_t getNumberOfRunningActions() const;

  // --- schedules (see Scheduler for timing) ---
  // Calls `update(dt)` every frame, at priority 0 (lower priorities run first).
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  bool isUpdateScheduled() const;
  // Seconds since the last call.
  virtual void update(float dt);

  using ScheduleCallback = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;
  // Every frame.
  void schedule(ScheduleCallback callback, const std::string& key);
  // Every `interval` seconds (0: every frame), first after `interval`.
  void schedule(ScheduleCallback callback, float interval, const std::string& key);
  // `repeat` + 1 calls (kRepeatForever: for ever); the first after `delay` when delay > 0, otherwise
  // after `interval`.
  void schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
  // Once, `delay` seconds from now (0: next frame).
  void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  // Every timer of this node and its per-frame update.
  void unscheduleAllCallbacks();

  // Member-function forms, keyed by the member pointer: `schedule(&Game::tick, 1.0f)`. The function
  // must belong to this node's own class (or one of its bases); it is called on this node.
  template <class T>
  void schedule(void (T::*fn)(float)) { schedule(fn, 0.0f, kRepeatForever, 0.0f); }
  template <class T>
  void schedule(void (T::*fn)(float), float interval) { schedule(fn, interval, kRepeatForever, 0.0f); }
  template <class T>
  void schedule(void (T::*fn)(float), float interval, unsigned repeat, float delay) {
    static_assert(std::is_base_of_v<Node, T>, "schedule a member of a Node subclass");
    T* self = static_cast<T*>(this);
    schedule([self, fn](float dt) { (self->*fn)(dt); }, interval, repeat, delay, memberScheduleKey(fn));
  }
  template <class T>
  void scheduleOnce(void (T::*fn)(float), float delay) { schedule(fn, 0.0f, 0, delay); }
  template <class T>
  void unschedule(void (T::*fn)(float)) { unschedule(memberScheduleKey(fn)); }
  template <class T>
  bool isScheduled(void (T::*fn)(float)) const { return isScheduled(memberScheduleKey(fn)); }

  // --- geometry ---
  // The content rectangle (0, 0, contentSize) in the parent's space. Nodes whose extent is not their
  // content size (skeletons: their visible attachments) answer with their own box.
  virtual Rect getBoundingBox() const;
  const AffineTransform& getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same, relative to the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  // The touch's location (GL space) in this node's space.
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

  // --- drawing ---
  // Flags passed down a visit.
  static constexpr std::uint32_t kFlagTransformDirty = 1u;
  // Does nothing when invisible. Otherwise sorts the children (local z, order of adding), visits
  // those with z < 0, draws this node, then visits the rest.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint32_t parentFlags);
  // Draws this node alone (nothing by default). `nodeToWorld` places content-space points.
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags);

 protected:
  // Sorts `_drawOrder` when a child was added or its z changed.
  void sortChildrenIfNeeded();
  void markTransformDirty() { _transformDirty = true; }

 private:
  void insertChild(Node* child, int localZOrder);
  void detachChild(Node* child, std::size_t index, bool cleanup);
  void setParent(Node* parent) { _parent = parent; }

  Vec2 _position;
  Vec2 _anchorPoint;
  Size _contentSize;
  float _scaleX = 1.0f;
  float _scaleY = 1.0f;
  float _rotation = 0.0f;
  float _skewX = 0.0f;
  float _skewY = 0.0f;
  bool _ignoreAnchorPointForPosition = false;
  bool _visible = true;

  std::uint8_t _opacity = 255;
  std::uint8_t _displayedOpacity = 255;
  Color3B _color;
  Color3B _displayedColor;
  bool _cascadeOpacity = false;
  bool _cascadeColor = false;

  Node* _parent = nullptr;
  std::vector<Node*> _children;   // retained, in order of adding
  std::vector<Node*> _drawOrder;  // the same nodes, sorted for drawing
  bool _drawOrderDirty = false;

  int _localZOrder = 0;
  float _globalZOrder = 0.0f;
  std::uint64_t _orderOfArrival = 0;

  int _tag = kInvalidTag;
  std::string _name;
  void* _userData = nullptr;

  bool _running = false;
  bool _transitionFinished = false;
  bool _paused = false;

  mutable AffineTransform _transform;
  mutable bool _transformDirty = true;
};

}  // namespace engine
