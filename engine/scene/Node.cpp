/*
 * Keeps a tree of reference-counted nodes and carries transform, opacity, colour and life-cycle
 * events down it. Setters only mark the matrix dirty, and it is rebuilt when next asked for;
 * opacity and colour are instead pushed to the children at once. A parent holds one reference to
 * each child and keeps two lists, one in order of adding and one sorted for drawing. Entering and
 * leaving the running state resumes and pauses the node's actions and schedules, which live in the
 * director's managers under the node's pointer.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Action.h"
#include "engine/time/ActionManager.h"
#include "engine/time/Scheduler.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "node";
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Shared by every node, so a z change always lands after every sibling added before it.
std::uint64_t nextOrderOfArrival() {
  static std::uint64_t counter = 0;
  return ++counter;
}

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }
EventDispatcher* eventDispatcher() { return Director::getInstance()->getEventDispatcher(); }

// Multiplies two channels as fractions of 255, rounding to nearest: 128 by 128 gives (16384 + 127)
// / 255 = 64. Scaling by 255 returns the value unchanged, so 255 serves as "no parent influence"
// below.
std::uint8_t scaleChannel(std::uint8_t value, std::uint8_t by) {
  return static_cast<std::uint8_t>((static_cast<unsigned>(value) * by + 127u) / 255u);
}

}  // namespace

Node* Node::create() { return engine::create<Node>(); }

Node::Node() = default;

bool Node::init() { return true; }

// Children may outlive this node through other references, so their parent pointer is cleared
// before the release. The managers are then told to drop what they hold for this node, since
// scheduled updates capture the raw pointer. No exit callbacks are sent to the children here.
Node::~Node() {
  for (Node* child : _children) {
    child->setParent(nullptr);
    child->release();
  }
  _children.clear();
  Director* director = Director::getInstance();
  director->getActionManager()->removeAllActionsFromTarget(this);
  director->getScheduler()->unscheduleAllForTarget(this);
  director->getEventDispatcher()->removeEventListenersForTarget(this);
}

// --- transform ---

void Node::setPosition(const Vec2& position) {
  // An unchanged value leaves the cached matrix valid and does not raise the dirty flag that visit
  // passes down the tree.
  if (_position == position) return;
  _position = position;
  _transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
  if (_anchorPoint == anchor) return;
  _anchorPoint = anchor;
  _transformDirty = true;
}

void Node::setContentSize(const Size& size) {
  if (_contentSize == size) return;
  _contentSize = size;
  _transformDirty = true;
}

void Node::setScale(float scaleX, float scaleY) {
  _scaleX = scaleX;
  _scaleY = scaleY;
  _transformDirty = true;
}

void Node::setRotation(float degrees) {
  _rotation = degrees;
  _transformDirty = true;
}

void Node::setSkewX(float degrees) {
  _skewX = degrees;
  _transformDirty = true;
}

void Node::setSkewY(float degrees) {
  _skewY = degrees;
  _transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  _ignoreAnchorPointForPosition = ignore;
  _transformDirty = true;
}

// Returns the cached matrix, rebuilding it only after a setter has marked it dirty. A point maps
// as x' = a*x + c*y + tx and y' = b*x + d*y + ty.
const AffineTransform& Node::getNodeToParentTransform() const {
  if (!_transformDirty) return _transform;
  // M = rotation * skew * scale; p' = offset + M * (p - anchor).
  float a = _scaleX, b = 0.0f, c = 0.0f, d = _scaleY;
  if (_skewX != 0.0f || _skewY != 0.0f) {
    // With skewX 45 and scale 1, c becomes 1, so the point (0, 10) moves to (10, 10).
    const float tanX = std::tan(_skewX * kDegreesToRadians);
    const float tanY = std::tan(_skewY * kDegreesToRadians);
    // skew * scale: x' = sx*x + tanX*sy*y, y' = tanY*sx*x + sy*y
    b = tanY * _scaleX;
    c = tanX * _scaleY;
  }
  if (_rotation != 0.0f) {
    // Rotation is applied after skew and scale. At 90 degrees with scale 1 the matrix becomes a =
    // 0, b = -1, c = 1, d = 0, so (1, 0) turns to (0, -1).
    const float radians = _rotation * kDegreesToRadians;
    const float cs = std::cos(radians), sn = std::sin(radians);
    // Clockwise: x' = x cos + y sin, y' = -x sin + y cos.
    const float na = cs * a + sn * b, nb = -sn * a + cs * b;
    const float nc = cs * c + sn * d, nd = -sn * c + cs * d;
    a = na;
    b = nb;
    c = nc;
    d = nd;
  }
  const Vec2 anchor = getAnchorPointInPoints();
  Vec2 offset = _position;
  if (_ignoreAnchorPointForPosition) offset += anchor;
  // The translation puts the anchor at the offset. With position (100, 50), anchor (20, 10) in
  // points and scale 2, it is (60, 30). When the anchor is ignored for position, the offset is
  // (120, 60) and the translation (80, 40); at scale 1 that would be exactly the position.
  _transform = {a, b, c, d, offset.x - (a * anchor.x + c * anchor.y), offset.y - (b * anchor.x + d * anchor.y)};
  _transformDirty = false;
  return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Composes from the node outwards: its own matrix applies first, then each ancestor's up to the
  // root.
  for (const Node* p = _parent; p; p = p->_parent) t = t.then(p->getNodeToParentTransform());
  return t;
}

Rect Node::getBoundingBox() const {
  // The result is in the parent's coordinates and covers this node's content size only, not its
  // children.
  return getNodeToParentTransform().apply(Rect(Vec2::ZERO, _contentSize));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // Measures from the anchor instead of the lower-left corner: with the anchor at (20, 10), node
  // point (25, 10) becomes (5, 0). convertToWorldSpaceAR adds the anchor back before transforming.
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  // A null touch gives the zero vector, which is also what a touch at the node's origin gives.
  return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
  return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

// --- opacity and colour ---

void Node::setOpacity(std::uint8_t opacity) {
  _opacity = opacity;
  // The parent's displayed value already includes its own ancestors, so one level up is enough.
  // Without a cascading parent, 255 leaves the node's own opacity as it is.
  updateDisplayedOpacity(_parent && _parent->_cascadeOpacity ? _parent->_displayedOpacity : 255);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
  _displayedOpacity = scaleChannel(_opacity, parentOpacity);
  // Must follow the line above, since children multiply by the new displayed value. A cascading
  // parent at 128 with a child at 128 displays the child at 64.
  const std::uint8_t passOn = _cascadeOpacity ? _displayedOpacity : 255;
  for (Node* child : _children) child->updateDisplayedOpacity(passOn);
}

void Node::setColor(const Color3B& color) {
  _color = color;
  updateDisplayedColor(_parent && _parent->_cascadeColor ? _parent->_displayedColor : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  _displayedColor = {scaleChannel(_color.r, parentColor.r), scaleChannel(_color.g, parentColor.g),
                     scaleChannel(_color.b, parentColor.b)};
  const Color3B passOn = _cascadeColor ? _displayedColor : Color3B::WHITE;
  for (Node* child : _children) child->updateDisplayedColor(passOn);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (_cascadeOpacity == enabled) return;
  _cascadeOpacity = enabled;
  // This node's own displayed opacity does not depend on the switch, so only the children are
  // recomputed; switching off hands them 255 and undoes the earlier fade.
  const std::uint8_t passOn = _cascadeOpacity ? _displayedOpacity : 255;
  for (Node* child : _children) child->updateDisplayedOpacity(passOn);
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (_cascadeColor == enabled) return;
  _cascadeColor = enabled;
  const Color3B passOn = _cascadeColor ? _displayedColor : Color3B::WHITE;
  for (Node* child : _children) child->updateDisplayedColor(passOn);
}

// --- children ---

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) {
    insertChild(child, localZOrder);
    return;
  }
  // Tested before the tag is written, so a child that belongs to another parent keeps its tag when
  // it is refused.
  if (child->_parent) {
    insertChild(child, localZOrder);  // logs
    return;
  }
  child->_tag = tag;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child && !child->_parent) child->_name = name;
  insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
  if (!child) {
    logTagged(LogPriority::Error, kLogTag, "addChild: null child ignored");
    return;
  }
  if (child->_parent) {
    logTagged(LogPriority::Error, kLogTag, "addChild: the child already has a parent; ignored");
    return;
  }
  if (child == this) {
    logTagged(LogPriority::Error, kLogTag, "addChild: a node cannot be its own child; ignored");
    return;
  }
  // The parent's own reference, given back in detachChild or in the destructor.
  child->retain();
  child->_localZOrder = localZOrder;
  // A fresh number places the child after existing siblings of equal z order.
  child->_orderOfArrival = nextOrderOfArrival();
  child->setParent(this);
  _children.push_back(child);
  _drawOrder.push_back(child);
  _drawOrderDirty = true;
  // Inherited opacity and colour are applied before onEnter, so the child's callback already sees
  // its final displayed values.
  child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
  child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::WHITE);
  // Under a running parent the child enters at once; otherwise the parent's onEnter brings it in
  // later. The transition callback is sent now only if the parent has had its own, else it arrives
  // with the parent's.
  if (_running) {
    child->onEnter();
    if (_transitionFinished) child->onEnterTransitionDidFinish();
  }
}

// Looks at direct children only, in the order they were added; the first match wins when tags
// repeat.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : _children)
    if (child->_tag == tag) return child;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : _children)
    if (child->_name == name) return child;
  return nullptr;
}

// Hands out the live internal list, not a copy, so adding or removing children changes it under
// the caller.
const std::vector<Node*>& Node::getChildrenInDrawOrder() {
  sortChildrenIfNeeded();
  return _drawOrder;
}

void Node::sortChildrenIfNeeded() {
  if (!_drawOrderDirty) return;
  // Arrival numbers are unique, so no two siblings compare equal and the unstable std::sort still
  // gives one fixed order.
  std::sort(_drawOrder.begin(), _drawOrder.end(), [](const Node* l, const Node* r) {
    if (l->_localZOrder != r->_localZOrder) return l->_localZOrder < r->_localZOrder;
    return l->_orderOfArrival < r->_orderOfArrival;
  });
  _drawOrderDirty = false;
}

Scene* Node::getScene() const {
  const Node* root = this;
  while (root->_parent) root = root->_parent;
  // A root that is not a Scene gives null, as for a detached subtree; a Scene asked for its own
  // scene returns itself.
  return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(_children.begin(), _children.end(), child);
  // A node that is not a direct child is ignored without a log line.
  if (it == _children.end()) return;
  detachChild(child, static_cast<std::size_t>(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!_children.empty()) detachChild(_children.back(), _children.size() - 1, cleanup);
}

// Runs the exit callbacks and the optional cleanup while the child is still attached, then unlinks
// it from both lists.
void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
  // Held until the end: onExit or cleanup may drop other references to it.
  child->retain();
  if (_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Without cleanup, actions and schedules stay registered but paused by onExit, so the child can
  // be added again and carry on.
  if (cleanup) child->cleanup();
  // The callbacks above may have changed the children; find the child again.
  auto it = std::find(_children.begin(), _children.end(), child);
  // If a callback has already removed the child, that inner call gave back the parent's reference,
  // and doing it twice would over-release.
  if (it != _children.end()) {
    (void)index;
    _children.erase(it);
    _drawOrder.erase(std::find(_drawOrder.begin(), _drawOrder.end(), child));
    child->setParent(nullptr);
    // With no parent left, the displayed values return to the node's own opacity and colour.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    child->release();
  }
  // Drops the temporary hold; the child may be destroyed here.
  child->release();
}

// --- ordering ---

void Node::setLocalZOrder(int z) {
  if (_localZOrder == z) return;
  _localZOrder = z;
  // A node that changes z and comes back is drawn after its equals: with A and B both at 0, moving
  // A to 1 and back to 0 puts A above B. Setting the same z again changes nothing.
  _orderOfArrival = nextOrderOfArrival();
  if (_parent) _parent->_drawOrderDirty = true;
}

// --- life cycle ---

void Node::onEnter() {
  _transitionFinished = false;
  // Set before the children are visited, so a child added from within a callback is entered by
  // insertChild.
  _running = true;
  // Callbacks may add or remove children, so the loop walks a copy and holds a reference to each
  // entry.
  const std::vector<Node*> children = _children;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    // Skips a child that a callback has moved away, or removed and added again so that it is
    // already running.
    if (child->_parent == this && !child->_running) child->onEnter();
  }
  for (Node* child : children) child->release();
  // A node paused by hand stays paused on entering, until resume is called.
  if (!_paused) {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
  }
}

void Node::onEnterTransitionDidFinish() {
  // Set before the loop, so a child added by one of these callbacks gets its own notice from
  // insertChild.
  _transitionFinished = true;
  const std::vector<Node*> children = _children;
  for (Node* child : children) child->retain();
  for (Node* child : children)
    if (child->_parent == this) child->onEnterTransitionDidFinish();
  for (Node* child : children) child->release();
}

void Node::onExitTransitionDidStart() {
  const std::vector<Node*> children = _children;
  for (Node* child : children) child->retain();
  for (Node* child : children)
    if (child->_parent == this) child->onExitTransitionDidStart();
  for (Node* child : children) child->release();
}

void Node::onExit() {
  scheduler()->pauseTarget(this);
  actionManager()->pauseTarget(this);
  // Cleared before the children exit, so a child added by their callbacks is not entered into a
  // stopped parent.
  _running = false;
  const std::vector<Node*> children = _children;
  for (Node* child : children) child->retain();
  for (Node* child : children)
    if (child->_parent == this && child->_running) child->onExit();
  for (Node* child : children) child->release();
}

// Removes actions, schedules and event listeners from this node and its whole subtree. The
// children stay attached.
void Node::cleanup() {
  actionManager()->removeAllActionsFromTarget(this);
  scheduler()->unscheduleAllForTarget(this);
  eventDispatcher()->removeEventListenersForTarget(this);
  const std::vector<Node*> children = _children;
  for (Node* child : children) child->retain();
  for (Node* child : children) child->cleanup();
  for (Node* child : children) child->release();
}

void Node::pause() {
  // Remembered so that onEnter and newly added actions or schedules respect the pause. The
  // children are not paused.
  _paused = true;
  scheduler()->pauseTarget(this);
  actionManager()->pauseTarget(this);
  eventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
  _paused = false;
  // Outside a running tree, actions and schedules wait for onEnter, which finds the pause flag
  // cleared and resumes them.
  if (_running) {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
  }
  eventDispatcher()->resumeEventListenersForTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
  if (!action) {
    logTagged(LogPriority::Error, kLogTag, "runAction: null action ignored");
    return nullptr;
  }
  // An action given to a node that is not running, or is paused, starts out paused and begins when
  // onEnter or resume releases it.
  actionManager()->addAction(action, this, !_running || _paused);
  return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
  // An action that was started on another node is left alone.
  if (action && action->getOriginalTarget() == this) actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
  return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- schedules ---

void Node::scheduleUpdateWithPriority(int priority) {
  // The callback captures this node without retaining it; the destructor's unscheduling keeps it
  // from outliving the node. The call is virtual, so subclasses only override update.
  scheduler()->scheduleUpdate(this, priority, !_running || _paused, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

bool Node::isUpdateScheduled() const { return scheduler()->isUpdateScheduled(this); }

void Node::update(float dt) {}

void Node::schedule(ScheduleCallback callback, const std::string& key) {
  schedule(std::move(callback), 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
  scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !_running || _paused, key);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
  // Repeat count 0 with interval 0 leaves the delay as the only wait.
  schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint32_t parentFlags) {
  if (!_visible) return;
  // Read before the matrix is fetched, because fetching clears the dirty flag. The combined flags
  // also tell descendants that something above them moved.
  const std::uint32_t flags = parentFlags | (_transformDirty ? kFlagTransformDirty : 0u);
  const AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
  sortChildrenIfNeeded();
  std::size_t i = 0;
  // Children with negative z are drawn beneath this node, the rest on top. With z orders -1, 0 and
  // 2, the sequence is -1, the node itself, 0, 2; the second loop continues from the same index.
  for (; i < _drawOrder.size() && _drawOrder[i]->_localZOrder < 0; ++i) _drawOrder[i]->visit(renderer, toWorld, flags);
  draw(renderer, toWorld, flags);
  for (; i < _drawOrder.size(); ++i) _drawOrder[i]->visit(renderer, toWorld, flags);
}

void Node::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) {}

}  // namespace engine
