/*
 * Hands over from one scene to another on a clock that moves only through advance. Progress, the
 * shown scene and the overlay strength are all computed from the elapsed time when asked for, so
 * they agree within a frame. initWithDuration must succeed first; both scenes stay retained until
 * releaseScenes or destruction.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>
#include <functional>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TransitionOverlay.h"

namespace engine {

namespace {

template <class T>
T* makeTransition(float seconds, Scene* scene) {
  auto* transition = new (std::nothrow) T();
  if (!transition) return nullptr;
  // A failed init is deleted directly, as the object has not yet been handed to the autorelease
  // pool.
  if (!transition->initWithDuration(seconds, scene)) {
    delete transition;
    return nullptr;
  }
  transition->autorelease();
  return transition;
}

}  // namespace

TransitionScene::~TransitionScene() { releaseScenes(); }

bool TransitionScene::initWithDuration(float seconds, Scene* incoming) {
  if (!incoming) {
    logTagged(LogPriority::Error, "transition", "a transition needs a scene to go to");
    return false;
  }
  if (!Scene::init()) return false;
  _duration = std::max(0.0f, seconds);
  assignRetained(_inScene, incoming);
  return true;
}

float TransitionScene::getProgress() const {
  if (_duration <= 0.0f) return isFinished() ? 1.0f : 0.0f;
  return static_cast<float>(std::clamp(_elapsed / _duration, 0.0, 1.0));
}

bool TransitionScene::isFinished() const {
  // A zero-length transition still shows for the frame it started in.
  if (_duration <= 0.0f) return _advanced;
  // The tolerance absorbs rounding in the summed frame times: a 0.5 second transition counts as
  // finished at 0.499995.
  return _elapsed >= static_cast<double>(_duration) - kTimeEpsilon;
}

Scene* TransitionScene::getShownScene() const {
  if (getProgress() < 0.5f && _outScene) return _outScene;
  return _inScene;
}

float TransitionScene::getFadeAmount() const {
  const float p = getProgress();
  // Rises to 1 at the midpoint and falls again: p = 0.25 gives 0.5, p = 0.5 gives 1, p = 0.75
  // gives 0.5. The peak falls where getShownScene switches, which hides the swap.
  return p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
}

float TransitionScene::getIrisOpening() const { return 1.0f - getFadeAmount(); }

void TransitionScene::setOutScene(Scene* outgoing) { assignRetained(_outScene, outgoing); }

void TransitionScene::advance(float dt) {
  _elapsed += static_cast<double>(dt);
  _advanced = true;
}

void TransitionScene::releaseScenes() {
  if (_inScene) _inScene->release();
  if (_outScene) _outScene->release();
  // Cleared so that the destructor's later call does not release the scenes a second time.
  _inScene = nullptr;
  _outScene = nullptr;
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  // The incoming scene is entered at the start, before it is shown; the check avoids entering one
  // that already runs.
  if (_inScene && !_inScene->isRunning()) _inScene->onEnter();
}

// Neither wrapped scene is told to exit here.
void TransitionScene::onExit() { Scene::onExit(); }

void TransitionScene::cleanup() { Scene::cleanup(); }

TransitionScene::OverlayPainter& TransitionScene::overlayPainter() {
  static OverlayPainter painter;
  return painter;
}

void TransitionScene::setOverlayPainter(OverlayPainter painter) { overlayPainter() = std::move(painter); }

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint32_t parentFlags) {
  if (Scene* shown = getShownScene()) shown->visit(renderer, parentToWorld, parentFlags);
  // An empty painter, the initial state, selects the built-in overlay. The painter is static, so
  // it applies to all transitions.
  if (overlayPainter()) {
    overlayPainter()(renderer, *this);
    return;
  }
  if (_kind == Kind::FADE) TransitionOverlay::drawFade(renderer, getFadeAmount());
  else TransitionOverlay::drawIris(renderer, getIrisOpening());
}

TransitionFade* TransitionFade::create(float seconds, Scene* scene) { return makeTransition<TransitionFade>(seconds, scene); }

TransitionIris* TransitionIris::create(float seconds, Scene* scene) { return makeTransition<TransitionIris>(seconds, scene); }

}  // namespace engine
