/*
 * Runs the frame loop and owns the change from one scene to the next. Each step drains queued
 * work, polls events, advances time, switches scenes, draws and then empties the autorelease pool.
 * Scene requests only fill a waiting slot; the switch happens at one fixed point in the step, so
 * no scene is torn down in the middle of an update. The waiting and the running slot each hold one
 * reference, and a transition holds the two scenes it joins until it is finished or purged.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AutoreleasePool.h"
#include "engine/director/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/storage/UserDefault.h"
#include "engine/time/Action.h"
#include "engine/time/ActionManager.h"
#include "engine/time/Scheduler.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "director";

// Enters the scene as the running one: its life-cycle calls in order.
void enterScene(Scene* scene) {
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void exitAndCleanUp(Scene* scene) {
  // A scene that is not running gets no exit calls, but it is still cleaned up.
  if (scene->isRunning()) {
    scene->onExitTransitionDidStart();
    scene->onExit();
  }
  scene->cleanup();
}

}  // namespace

Director* Director::getInstance() {
  // Never destroyed: nodes released during static destruction still reach their managers.
  static Director* instance = new Director();
  return instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {}

Director::~Director() { purge(); }

void Director::purge() {
  if (_nextScene) {
    _nextScene->release();
    _nextScene = nullptr;
  }
  if (_runningScene) {
    Scene* running = _runningScene;
    // Emptied before the exit calls, so callbacks made from them find no running transition.
    _runningScene = nullptr;
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
      // The outgoing scene is null when the transition started with nothing running.
      if (Scene* out = transition->getOutScene()) exitAndCleanUp(out);
      exitAndCleanUp(transition->getInScene());
      transition->releaseScenes();
    }
    exitAndCleanUp(running);
    running->release();
  }
  _eventDispatcher->setInputBlocked(false);
}

void Director::reset() {
  purge();
  AutoreleasePool::current().drain();
  _eventDispatcher->removeAllEventListeners();
  _actionManager->removeAllActions();
  _scheduler->unscheduleAll();
  _eventDispatcher->setEnabled(true);
  _eventDispatcher->setInputBlocked(false);
  if (_view) {
    _view->release();
    _view = nullptr;
  }
  _renderer = nullptr;
  _displayStats = false;
  _animationInterval = kDefaultAnimationInterval;
  _paused = false;
  _nextDeltaZero = false;
  _drawingEnabled = true;
  _validation = false;
  _endRequested = false;
  _ended = false;
  _validationFailures = 0;
  _totalFrames = 0;
  _deltaTime = 0.0f;
  _hasLastTick = false;
  // A second drain catches whatever the steps since the first one gave to the pool.
  AutoreleasePool::current().drain();
}

void Director::setOpenGLView(View* view) {
  if (view == _view) return;
  assignRetained(_view, view);
}

Size Director::getWinSize() const {
  if (_view) return _view->getDesignResolutionSize();
  return Size(View::kDefaultDesignWidth, View::kDefaultDesignHeight);
}

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2::ZERO; }

void Director::setAnimationInterval(double seconds) {
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(seconds > 0.0)) {
    logTagged(LogPriority::Error, kLogTag, "setAnimationInterval: %g is not a frame interval; ignored", seconds);
    return;
  }
  _animationInterval = seconds;
}

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    logTagged(LogPriority::Error, kLogTag, "runWithScene: null scene ignored");
    return;
  }
  if (_runningScene) {
    logTagged(LogPriority::Warn, kLogTag, "runWithScene: a scene is already running; replacing it");
  }
  replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    logTagged(LogPriority::Error, kLogTag, "replaceScene: null scene ignored");
    return;
  }
  // A later change in the same frame wins; the earlier scene never enters.
  assignRetained(_nextScene, scene);
}

TransitionScene* Director::getRunningTransition() const { return dynamic_cast<TransitionScene*>(_runningScene); }

void Director::pause() { _paused = true; }

void Director::resume() {
  // Resuming when not paused must not cost a frame its time, so it returns before setting the flag
  // below.
  if (!_paused) return;
  _paused = false;
  _nextDeltaZero = true;
}

// Only sets a flag; the teardown waits for the next step, so a scene can call this from its own
// callback without being deleted under it.
void Director::end() { _endRequested = true; }

void Director::mainLoop() {
  const auto now = std::chrono::steady_clock::now();
  float dt = 0.0f;
  // The first tick has no earlier time to measure from, so it keeps a delta of zero.
  if (_hasLastTick) dt = std::chrono::duration<float>(now - _lastTick).count();
  _lastTick = now;
  _hasLastTick = true;
  step(dt);
}

void Director::step(float dt) {
  if (_ended) return;
  if (_endRequested) {
    purge();
    AutoreleasePool::current().drain();
    // Saved after the purge, so that values written by the scenes' exit callbacks are included.
    UserDefault::getInstance().sync();
    _ended = true;
    if (_view) _view->end();
    return;
  }
  // Runs before the pause check, so queued work goes on while paused, and a scene it asks for is
  // entered in this same step.
  MainThreadQueue::instance().drain();
  // NaN would pass through clamp unchanged, so non-finite input is caught first. A negative time
  // becomes 0 and a long stall counts as kMaxDeltaTime.
  float delta = std::isfinite(dt) ? std::clamp(dt, 0.0f, kMaxDeltaTime) : 0.0f;
  if (_nextDeltaZero) {
    delta = 0.0f;
    _nextDeltaZero = false;
  }
  _deltaTime = delta;

  if (_view) _view->pollEvents();
  // Pausing stops actions, timers and transitions only; events, scene changes and drawing carry
  // on.
  if (!_paused) {
    // Actions move first, so scheduled callbacks see this frame's positions.
    _actionManager->update(delta);
    _scheduler->update(delta);
    if (TransitionScene* transition = getRunningTransition()) transition->advance(delta);
  }
  // After the updates and before drawing, so a new scene appears in the frame that enters it.
  setNextScene();
  drawScene();
  // Objects autoreleased during this step stay alive until here, past the drawing.
  AutoreleasePool::current().drain();
  UserDefault::getInstance().endFrame();
  ++_totalFrames;
  if (_validation) validateSceneGraph();
}

void Director::setNextScene() {
  // Comes before the check for a waiting scene, because a finished transition must end even when
  // nothing follows it.
  if (TransitionScene* transition = getRunningTransition(); transition && transition->isFinished()) finishTransition();
  if (!_nextScene) return;
  // A change asked for during a transition ends the transition at once.
  if (getRunningTransition()) finishTransition();
  Scene* next = _nextScene;  // the director's reference moves to the running slot
  _nextScene = nullptr;
  Scene* old = _runningScene;
  // This can also happen when the scene asked for was the incoming one of the transition just
  // ended. The release drops the reference taken by replaceScene; the running slot keeps its own.
  if (next == old) {
    next->release();  // replacing a scene by itself changes nothing
    return;
  }
  if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
    if (transition->getInScene() == old) {
      logTagged(LogPriority::Warn, kLogTag, "replaceScene: a transition to the running scene changes nothing");
      transition->release();
      return;
    }
    // Must come before the release of the old scene below, which may drop its last other
    // reference.
    transition->setOutScene(old);
    _runningScene = transition;
    if (old) {
      old->onExitTransitionDidStart();
      old->release();  // the transition holds it now
    }
    // Stays blocked until the transition is finished or purged.
    _eventDispatcher->setInputBlocked(true);
    transition->onEnter();  // enters the incoming scene
    return;
  }
  _runningScene = nullptr;
  if (old) {
    // The old scene has fully left before the new one enters, so the two never run together
    // without a transition.
    exitAndCleanUp(old);
    old->release();
  }
  _runningScene = next;
  enterScene(next);
}

void Director::finishTransition() {
  TransitionScene* transition = getRunningTransition();
  if (!transition) return;
  Scene* incoming = transition->getInScene();
  Scene* outgoing = transition->getOutScene();
  // releaseScenes drops the transition's references, so both scenes are held here first; the
  // incoming one keeps this reference as the running scene.
  incoming->retain();
  if (outgoing) {
    outgoing->retain();
    // Its onExitTransitionDidStart was already sent when the transition began, so only onExit is
    // due.
    if (outgoing->isRunning()) outgoing->onExit();
    outgoing->cleanup();
  }
  transition->onExit();
  transition->cleanup();
  transition->releaseScenes();
  _runningScene = incoming;  // our reference from the retain above
  transition->release();
  if (outgoing) outgoing->release();
  _eventDispatcher->setInputBlocked(false);
  // Comes last, so the callback finds its scene running and input open. It gets no onEnter here,
  // since the transition entered it at the start.
  incoming->onEnterTransitionDidFinish();
}

void Director::drawScene() {
  // Without a renderer or with drawing disabled, a step still updates everything and only the
  // picture is left out.
  if (!_drawingEnabled || !_renderer || !_runningScene) return;
  _renderer->beginFrame();
  _runningScene->visit(*_renderer, AffineTransform::IDENTITY, 0);
  _renderer->endFrame();
  if (_view) _view->swapBuffers();
}

namespace {

// Checks one node, then its children recursively, logging each problem and returning how many were
// found.
std::size_t checkSubtree(Node* node, bool shouldRun) {
  std::size_t failures = 0;
  if (shouldRun && !node->isRunning()) {
    logTagged(LogPriority::Error, "validation", "a node in the running scene is not running (tag %d, name \"%s\")",
              node->getTag(), node->getName().c_str());
    ++failures;
  }
  const std::vector<Node*>& children = node->getChildren();
  const std::vector<Node*>& drawn = node->getChildrenInDrawOrder();
  if (drawn.size() != children.size()) {
    logTagged(LogPriority::Error, "validation", "draw order holds %zu children, the node %zu", drawn.size(),
              children.size());
    ++failures;
  }
  // Comparing neighbours is enough to prove the whole list sorted, by z-order first and then by
  // arrival: equal z with arrivals 5, 3 is a failure.
  for (std::size_t i = 1; i < drawn.size(); ++i) {
    const Node* a = drawn[i - 1];
    const Node* b = drawn[i];
    if (a->getLocalZOrder() > b->getLocalZOrder() ||
        (a->getLocalZOrder() == b->getLocalZOrder() && a->getOrderOfArrival() > b->getOrderOfArrival())) {
      logTagged(LogPriority::Error, "validation", "children out of draw order");
      ++failures;
      // One report per node is enough, since a single misplaced child can put several pairs out of
      // order.
      break;
    }
  }
  for (Node* child : children) {
    if (child->getParent() != node) {
      logTagged(LogPriority::Error, "validation", "a child's parent link is wrong (tag %d)", child->getTag());
      ++failures;
    }
    failures += checkSubtree(child, shouldRun);
  }
  return failures;
}

}  // namespace

std::size_t Director::validateSceneGraph() {
  std::size_t failures = 0;
  if (_runningScene) {
    // During a transition the two scenes are checked in place of the transition, and both must
    // still be running.
    if (auto* transition = dynamic_cast<TransitionScene*>(_runningScene)) {
      failures += checkSubtree(transition->getInScene(), true);
      if (transition->getOutScene()) failures += checkSubtree(transition->getOutScene(), true);
    } else {
      failures += checkSubtree(_runningScene, true);
    }
  }
  for (Node* target : _actionManager->getTargets()) {
    if (target->getReferenceCount() == 0) {
      logTagged(LogPriority::Error, "validation", "an action is held for a released node");
      ++failures;
    }
  }
  // The member adds up over calls until reset, while the return value covers this call alone.
  _validationFailures += failures;
  return failures;
}

}  // namespace engine
