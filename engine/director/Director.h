#pragma once
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;
class View;

// Runs the frames: scenes, time, input and drawing.
//
// One frame (`step(dt)`, or `mainLoop()` measuring real time), in this order:
//   0. work posted from other threads (MainThreadQueue) runs, paused or not, before dt is settled
//      (so a resume posted by the host gives this frame dt 0);
//   1. input: the view's pollEvents (backends deliver touches and keys here);
//   2. unless paused: actions (ActionManager), then per-frame updates by priority, then timers
//      (Scheduler), then the running transition's clock;
//   3. a pending scene change (or the end of a finished transition);
//   4. drawing, only when drawing is enabled and a renderer is set: beginFrame, visit of the running
//      scene, endFrame, swapBuffers; never otherwise;
//   5. the autorelease pool is drained;
//   6. `UserDefault::getInstance().endFrame()`;
//   7. the frame count rises; with validation on, the scene graph's invariants are checked.
// dt is clamped to kMaxDeltaTime, and the first frame after `resume` (or `setNextDeltaTimeZero`, used
// after a blocking dialog) has dt 0. Pausing stops actions, updates and timers; input and drawing go
// on.
//
// Scenes: `runWithScene` and `replaceScene` take effect in step 3 of the frame they are called in
// (or of the next frame when called between frames), never inside the caller; a second change in the
// same frame wins (the first scene is released without entering). `getRunningScene` is null until the
// first scene has entered. A plain change: the old scene exits and is cleaned up, then the new one
// enters. A transition (TransitionScene) of t seconds: the new scene enters when the transition
// starts and the old one keeps running (actions and schedules go on) until the transition ends, when
// the old scene exits with cleanup and the new one becomes the running scene; input is blocked for
// the whole transition, whatever EventDispatcher::isEnabled says.
class Director {
 public:
  static constexpr float kMaxDeltaTime = 0.1f;
  static constexpr double kDefaultAnimationInterval = 1.0 / 60.0;

  static Director* getInstance();

  // Drops every scene (exit and cleanup of the running ones), listener, action and schedule, the view
  // and the renderer, and restores every setting to its default (tests call it between cases).
  void reset();

  View* getOpenGLView() const { return _view; }
  // Retained. Its design resolution gives the window size.
  void setOpenGLView(View* view);
  // The design size once set (1136 x 640), else 1136 x 640.
  Size getWinSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;

  void setDisplayStats(bool show) { _displayStats = show; }
  bool isDisplayStats() const { return _displayStats; }
  // Seconds per frame the runner aims at (1/60 by default).
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return _animationInterval; }

  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return _runningScene; }
  // The transition in progress, null when none.
  TransitionScene* getRunningTransition() const;
  bool isInTransition() const { return getRunningTransition() != nullptr; }

  void pause();
  void resume();
  bool isPaused() const { return _paused; }
  void setNextDeltaTimeZero() { _nextDeltaZero = true; }

  Scheduler* getScheduler() const { return _scheduler.get(); }
  ActionManager* getActionManager() const { return _actionManager.get(); }
  EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

  // Frames run since start (or reset).
  std::uint64_t getTotalFrames() const { return _totalFrames; }
  // The dt of the current (or last) frame, seconds.
  float getDeltaTime() const { return _deltaTime; }

  // One frame of `dt` seconds (clamped; see above).
  void step(float dt);
  void mainLoop(float dt) { step(dt); }
  // One frame measuring real time since the last call (the first frame has dt 0).
  void mainLoop();
  // Ends the run at the next frame: the running scene exits and is cleaned up, the view is told.
  void end();
  bool hasEnded() const { return _ended; }

  // Not owned. Drawing happens only with a renderer and drawing enabled (the default when set).
  void setRenderer(Renderer* renderer) { _renderer = renderer; }
  Renderer* getRenderer() const { return _renderer; }
  void setDrawingEnabled(bool enabled) { _drawingEnabled = enabled; }
  bool isDrawingEnabled() const { return _drawingEnabled; }

  // With validation on, every frame ends with a check of the scene graph: parent links, children
  // sorted for drawing, no action held for a node outside the tree that is being destroyed. Each
  // broken rule logs one line ("validation: ...") and counts.
  void setValidationEnabled(bool enabled) { _validation = enabled; }
  bool isValidationEnabled() const { return _validation; }
  std::size_t getValidationFailures() const { return _validationFailures; }
  // Runs the check now; returns the number of broken rules found.
  std::size_t validateSceneGraph();

 private:
  Director();
  ~Director();

  void setNextScene();
  void finishTransition();
  void drawScene();
  void purge();

  std::unique_ptr<Scheduler> _scheduler;
  std::unique_ptr<ActionManager> _actionManager;
  std::unique_ptr<EventDispatcher> _eventDispatcher;
  View* _view = nullptr;                // retained
  Renderer* _renderer = nullptr;        // not owned
  Scene* _runningScene = nullptr;       // retained
  Scene* _nextScene = nullptr;          // retained
  bool _displayStats = false;
  double _animationInterval = kDefaultAnimationInterval;
  bool _paused = false;
  bool _nextDeltaZero = false;
  bool _drawingEnabled = true;
  bool _validation = false;
  bool _endRequested = false;
  bool _ended = false;
  std::size_t _validationFailures = 0;
  std::uint64_t _totalFrames = 0;
  float _deltaTime = 0.0f;
  bool _hasLastTick = false;
  std::chrono::steady_clock::time_point _lastTick;
};

}  // namespace engine
