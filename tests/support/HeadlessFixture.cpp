/*
 * Gives each test a reset director with a view of fixed size, a cleared store, seeded random
 * numbers and recorded Java calls, and lets it drive frames and input by hand. The fixture moves
 * time only through step, on which advance, runUntil, drag and runScene build. Touches are given
 * in design coordinates and enter through the view's own handlers. Searches begin at the current
 * scene unless a root is passed. A derived fixture runs this SetUp first and may then replace what
 * it installed, such as the Java recorder.
 */
#include "support/HeadlessFixture.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/View.h"
#include "engine/platform/Device.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/storage/UserDefault.h"

namespace engine_test {

namespace {

// A node is tried before its children and the children in order, so the first match in that order
// wins. A null node gives null, which lets a search run while there is no scene.
engine::Node* findDepthFirst(engine::Node* node, const std::function<bool(const engine::Node*)>& match) {
  if (!node) return nullptr;
  if (match(node)) return node;
  for (engine::Node* child : node->getChildren())
    if (engine::Node* found = findDepthFirst(child, match)) return found;
  return nullptr;
}

}  // namespace

void HeadlessFixture::SetUp() {
  // Created first, so that messages from the rest of the set-up are captured too.
  logs = std::make_unique<engine::LogCapture>();
  engine::Director& d = director();
  d.reset();
  engine::View* headless = engine::View::create("headless");
  headless->setFrameSize(kDesignWidth, kDesignHeight);
  headless->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::EXACT_FIT);
  d.setOpenGLView(headless);
  d.setValidationEnabled(true);
  engine::UserDefault& store = engine::UserDefault::getInstance();
  store.open("");
  store.clear();
  // The same seed before each test makes its random draws independent of which tests ran earlier.
  engine::Random::instance().seed(kRandomSeed);
  // Each test starts with a fresh recording audio device (effect ids from 1), no recorded dialogs and
  // no work left queued by another test's host thread.
  engine::Audio::instance().reset();
  engine::Device::instance().setBackend(nullptr);
  engine::Device::instance().clearRecorded();
  engine::MainThreadQueue::instance().clear();
  javaCalls = {};
  // JniHelper keeps a pointer to this member, so TearDown has to take it away before the fixture
  // is destroyed.
  engine::JniHelper::setRecorder(&javaCalls);
}

void HeadlessFixture::TearDown() {
  engine::Director& d = director();
  // Read before the reset, while the count is still that of this test.
  EXPECT_EQ(d.getValidationFailures(), 0u) << "the scene graph broke its invariants during the test (see the log)";
  d.reset();
  // Drained after the reset and before the log capture ends, so objects left in the pool go within
  // the test that made them.
  engine::AutoreleasePool::current().drain();
  engine::JniHelper::setRecorder(nullptr);
  logs.reset();
}

// There must be a view to dereference, so this may be called only once SetUp has set one.
engine::View& HeadlessFixture::view() const { return *director().getOpenGLView(); }

engine::Scene* HeadlessFixture::runningScene() const { return director().getRunningScene(); }

// One frame is included, so a test that counts frames starts at one.
void HeadlessFixture::runScene(engine::Scene* scene) {
  director().runWithScene(scene);
  step();
}

void HeadlessFixture::step(int frames) {
  for (int i = 0; i < frames; ++i) director().step(kStep);
}

void HeadlessFixture::advance(double seconds) {
  if (seconds <= 0.0) return;
  // Rounds to the nearest whole frame but runs at least one: 2.4 steps' worth of time gives 2
  // frames, and 0.3 of a step gives 1 rather than 0.
  const long frames = std::max(1L, std::lround(seconds / kStep));
  step(static_cast<int>(frames));
}

bool HeadlessFixture::runUntil(const std::function<bool()>& predicate, double maxSeconds) {
  // The predicate is asked before each frame and once after the last, so a limit of 3 frames
  // allows 4 checks. If it already holds, no frame runs.
  const long frames = std::lround(maxSeconds / kStep);
  for (long i = 0; i < frames; ++i) {
    if (predicate()) return true;
    step();
  }
  return predicate();
}

// The headless view's frame equals the design size, so view space is frame space.
void HeadlessFixture::tap(const engine::Vec2& designPoint, int id) {
  // No frame runs between the two, so code that watches for a held touch from frame to frame will
  // not see this one.
  touchBegin(designPoint, id);
  touchEnd(designPoint, id);
}

void HeadlessFixture::touchBegin(const engine::Vec2& designPoint, int id) {
  const engine::Vec2 p = toViewSpace(designPoint);
  // The handler takes frame coordinates, hence the multiplication by the view's scale.
  view().handleTouchBegin(id, p.x * view().getScaleX(), p.y * view().getScaleY());
}

void HeadlessFixture::touchMove(const engine::Vec2& designPoint, int id) {
  const engine::Vec2 p = toViewSpace(designPoint);
  view().handleTouchMove(id, p.x * view().getScaleX(), p.y * view().getScaleY());
}

void HeadlessFixture::touchEnd(const engine::Vec2& designPoint, int id) {
  const engine::Vec2 p = toViewSpace(designPoint);
  view().handleTouchEnd(id, p.x * view().getScaleX(), p.y * view().getScaleY());
}

void HeadlessFixture::touchCancel(const engine::Vec2& designPoint, int id) {
  const engine::Vec2 p = toViewSpace(designPoint);
  view().handleTouchCancel(id, p.x * view().getScaleX(), p.y * view().getScaleY());
}

void HeadlessFixture::drag(const engine::Vec2& from, const engine::Vec2& to, int moves, int id) {
  touchBegin(from, id);
  // With 4 moves from x = 0 to 100 the touch goes to 25, 50, 75 and 100. A frame runs before each
  // move and one before the release, 5 in all; with 0 moves the loop and its division are skipped.
  for (int i = 1; i <= moves; ++i) {
    step();
    touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)), id);
  }
  step();
  touchEnd(to, id);
}

void HeadlessFixture::pressBack() { pressKey(engine::KeyCode::KEY_BACK); }

void HeadlessFixture::pressKey(engine::KeyCode key) {
  // Press and release come in the same frame.
  view().handleKey(key, true);
  view().handleKey(key, false);
}

engine::Scene* HeadlessFixture::currentScene() const {
  // During a transition this is the scene coming in, so its nodes can be found before the
  // transition ends.
  if (engine::TransitionScene* transition = director().getRunningTransition()) return transition->getInScene();
  return runningScene();
}

engine::Node* HeadlessFixture::defaultSearchRoot() const { return currentScene(); }

engine::Node* HeadlessFixture::findByName(const std::string& name, engine::Node* root) const {
  return findDepthFirst(root ? root : defaultSearchRoot(), [&](const engine::Node* n) { return n->getName() == name; });
}

engine::Node* HeadlessFixture::findByTag(int tag, engine::Node* root) const {
  // Several nodes may share a tag, and the first in depth-first order is returned; pass a root to
  // narrow the search.
  return findDepthFirst(root ? root : defaultSearchRoot(), [&](const engine::Node* n) { return n->getTag() == tag; });
}

}  // namespace engine_test
