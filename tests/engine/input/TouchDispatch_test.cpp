/*
 * Pins down the order in which touches and keys reach listeners, and who hears the rest of a
 * touch. Listeners built by listen() append a line to the shared log for each callback, so most
 * tests send input through the fixture and compare the whole log. A touch is offered to the
 * listeners one by one as a began event; those that return true claim it and later receive its
 * moves and its end. Other tests change listeners, nodes or the dispatcher's switch between or
 * during events, and check what is skipped, delayed or forgotten.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Actions.h"
#include "support/HeadlessFixture.h"

namespace {

using namespace engine;

class TouchDispatch : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    scene = Scene::create();
    runScene(scene);
  }
  EventDispatcher& dispatcher() { return *director().getEventDispatcher(); }

  // A listener on `node` that logs "<name> began/moved/ended" and claims when `claims`.
  EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims = true, bool swallows = false) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallows);
    listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
      log.push_back(name + " began");
      return claims;
    };
    listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
    listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
    listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
    // With a null node the listener stays unregistered, so that a test can add it itself with a
    // fixed priority.
    if (node)
      dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
  }
  Node* child(Node* parent, const std::string& name, int z) {
    Node* node = Node::create();
    node->setName(name);
    parent->addChild(node, z);
    return node;
  }

  Scene* scene = nullptr;
  std::vector<std::string> log;
};

// Drawing goes scene, back, sameZLater, below, front, onTop, and overlay last because its global
// order of 20 outranks the local orders, although its parent is at the bottom. Touches run through
// that list backwards. At equal order the child added later is in front, and a child with a
// negative order lies behind its own parent.
TEST_F(TouchDispatch, FrontMostFirstTheReverseOfDrawOrder) {
  Node* back = child(scene, "back", 0);
  Node* front = child(scene, "front", 10);
  Node* sameZLater = child(scene, "sameZLater", 0);
  Node* below = child(front, "below", -1);
  Node* onTop = child(front, "onTop", 1);
  Node* overlay = child(back, "overlay", 0);
  overlay->setGlobalZOrder(20);
  for (Node* n : {back, front, sameZLater, below, onTop, overlay, static_cast<Node*>(scene)})
    listen(n, n == scene ? "scene" : n->getName(), false);
  tap(Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"overlay began", "onTop began", "front began", "below began",
                                           "sameZLater began", "back began", "scene began"}));
}

// Negative priorities run before the scene graph listeners and positive ones after them, lowest
// number first. The listeners are added in a different order, so the result can't come from the
// order of registration.
TEST_F(TouchDispatch, FixedPrioritiesGoAroundTheSceneGraph) {
  auto* late = listen(nullptr, "fixed +1", false);
  auto* early = listen(nullptr, "fixed -5", false);
  auto* earlier = listen(nullptr, "fixed -9", false);
  dispatcher().addEventListenerWithFixedPriority(late, 1);
  dispatcher().addEventListenerWithFixedPriority(early, -5);
  dispatcher().addEventListenerWithFixedPriority(earlier, -9);
  listen(scene, "scene", false);
  tap(Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"fixed -9 began", "fixed -5 began", "scene began", "fixed +1 began"}));
}

// The top listener returns false and hears nothing more. The middle one claims without swallowing,
// so the touch travels on to the bottom one, which claims and swallows it. The scene's listener
// therefore never sees the touch, though it would have claimed it.
TEST_F(TouchDispatch, OnlyClaimersGetMovesAndEndsAndASwallowerStopsTheTouch) {
  Node* top = child(scene, "top", 3);
  Node* middle = child(scene, "middle", 2);
  Node* bottom = child(scene, "bottom", 1);
  listen(top, "top", /*claims*/ false);
  listen(middle, "middle", /*claims*/ true, /*swallows*/ false);
  listen(bottom, "bottom", /*claims*/ true, /*swallows*/ true);
  listen(scene, "scene", true);
  touchBegin(Vec2(10, 10));
  touchMove(Vec2(20, 10));
  touchEnd(Vec2(20, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"top began", "middle began", "bottom began", "middle moved", "bottom moved",
                                           "middle ended", "bottom ended"}));
}

// The swallow flag counts as it stands after the began handler has returned, not as it was when
// the touch arrived. The handler clears it while still claiming, so both listeners claim the touch
// and both get its end.
TEST_F(TouchDispatch, SwallowingSwitchedOffInsideBeganLetsThisTouchThrough) {
  Node* top = child(scene, "top", 1);
  auto* listener = listen(top, "top", true, /*swallows*/ true);
  listen(scene, "scene", true);
  listener->onTouchBegan = [this, listener](Touch*, Event*) {
    log.push_back("top began");
    listener->setSwallowTouches(false);
    return true;
  };
  tap(Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"top began", "scene began", "top ended", "scene ended"}));
}

TEST_F(TouchDispatch, ChangesDuringADispatchTakeEffectAsTheRulesSay) {
  Node* top = child(scene, "top", 3);
  Node* middle = child(scene, "middle", 2);
  Node* bottom = child(scene, "bottom", 1);
  auto* topListener = listen(top, "top", false);
  auto* middleListener = listen(middle, "middle", false);
  listen(bottom, "bottom", false);
  Node* added = child(scene, "added", 4);
  // This handler runs again on the second tap and registers another listener on the same node.
  // That one also waits for a later touch, which is why "added began" appears only once there.
  topListener->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("top began");
    middleListener->setEnabled(false);  // not reached yet: skipped at once
    bottom->pause();                    // its node paused: skipped at once
    listen(added, "added", false);      // waits for the next touch
    return false;
  };
  tap(Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"top began"}));
  // The disabled listener and the paused node keep their state, so middle and bottom stay silent
  // on the second tap too.
  log.clear();
  tap(Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"added began", "top began"}));
}

// Removal takes effect within the running dispatch: the bottom listener comes after the top one
// and must not be called once it is gone.
TEST_F(TouchDispatch, RemovedDuringADispatchIsSkipped) {
  Node* top = child(scene, "top", 2);
  Node* bottom = child(scene, "bottom", 1);
  auto* topListener = listen(top, "top", false);
  auto* bottomListener = listen(bottom, "bottom", false);
  topListener->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("top began");
    dispatcher().removeEventListener(bottomListener);
    return false;
  };
  tap(Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"top began"}));
}

TEST_F(TouchDispatch, InvisibleNodesStillListenNodesOutsideTheSceneDoNot) {
  Node* hidden = child(scene, "hidden", 1);
  hidden->setVisible(false);
  listen(hidden, "hidden", false);
  Node* loose = Node::create();
  // The node has no parent to hold it, so the test keeps its own reference until the tap is over.
  loose->retain();
  listen(loose, "loose", false);
  tap(Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"hidden began"}));
  loose->release();
}

TEST_F(TouchDispatch, TheGlobalSwitchDropsEverything) {
  listen(scene, "scene", true);
  dispatcher().setEnabled(false);
  tap(Vec2(10, 10));
  EXPECT_TRUE(log.empty());
  dispatcher().setEnabled(true);
  tap(Vec2(10, 10));
  // A claimed tap logs two lines, began and ended.
  EXPECT_EQ(log.size(), 2u);
}

// The first touch is claimed, but its end is lost while the dispatcher is off. If that claim
// survived, the second tap, which is refused, would still produce "scene ended".
TEST_F(TouchDispatch, ClaimsOfADroppedEndDoNotCarryOver) {
  bool claim = true;
  auto* listener = listen(scene, "scene", true);
  listener->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("scene began");
    return claim;
  };
  touchBegin(Vec2(10, 10));
  dispatcher().setEnabled(false);
  touchEnd(Vec2(10, 10));
  dispatcher().setEnabled(true);
  claim = false;
  tap(Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"scene began", "scene began"})) << "no end for a touch it did not claim";
}

TEST_F(TouchDispatch, AHandlerMayRemoveItsOwnNode) {
  Node* popup = child(scene, "popup", 1);
  auto* listener = listen(popup, "popup", true, true);
  // Replaces the logging handler, so no "popup ended" line is expected. The node, and with it this
  // listener, is removed while the dispatcher is still delivering the event to it.
  listener->onTouchEnded = [popup](Touch*, Event*) { popup->removeFromParent(); };
  listen(scene, "scene", true);
  tap(Vec2(10, 10));
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(dispatcher().getListenerCount(), 1u) << "cleanup removed the popup's listener";
  tap(Vec2(10, 10));
  // The popup swallowed the first tap, so the scene's two lines come from the second one.
  EXPECT_EQ(log, (std::vector<std::string>{"popup began", "scene began", "scene ended"}));
}

// View space has its origin at the top and GL space at the bottom. With the 640 high view implied
// here, GL y 590 reads as 640 - 590 = 50 in the view. Start, previous and delta are in GL space,
// so a downward move gives a negative y in the delta.
TEST_F(TouchDispatch, LocationsArriveInViewSpaceAndReadInGLSpace) {
  Vec2 location, inView, start, previous, delta;
  int id = -1;
  auto* listener = listen(scene, "scene", true);
  listener->onTouchMoved = [&](Touch* touch, Event*) {
    location = touch->getLocation();
    inView = touch->getLocationInView();
    start = touch->getStartLocation();
    previous = touch->getPreviousLocation();
    delta = touch->getDelta();
    id = touch->getID();
  };
  touchBegin(Vec2(100, 600), 3);
  touchMove(Vec2(110, 590), 3);
  touchEnd(Vec2(110, 590), 3);
  EXPECT_EQ(location, Vec2(110, 590));
  EXPECT_EQ(inView, Vec2(110, 50));
  EXPECT_EQ(start, Vec2(100, 600));
  EXPECT_EQ(previous, Vec2(100, 600));
  EXPECT_EQ(delta, Vec2(10, -10));
  EXPECT_EQ(id, 3);
}

TEST_F(TouchDispatch, ADragMovesAlongTheLine) {
  std::vector<Vec2> moves;
  auto* listener = listen(scene, "scene", true);
  listener->onTouchMoved = [&](Touch* touch, Event*) { moves.push_back(touch->getLocation()); };
  drag(Vec2(0, 100), Vec2(40, 100), 4);
  // 40 units in 4 steps give a move every 10 units; the starting point is not reported as a move,
  // the end point is.
  EXPECT_EQ(moves, (std::vector<Vec2>{{10, 100}, {20, 100}, {30, 100}, {40, 100}}));
  EXPECT_EQ(log.back(), "scene ended");
}

TEST_F(TouchDispatch, ConvertTouchToNodeSpace) {
  Node* node = child(scene, "node", 0);
  node->setPosition(100, 100);
  Vec2 local;
  auto* listener = listen(node, "node", true);
  listener->onTouchBegan = [&](Touch* touch, Event*) {
    local = node->convertTouchToNodeSpace(touch);
    return true;
  };
  tap(Vec2(130, 140));
  // The node sits at (100, 100) in an untransformed scene, so its local point is the touch minus
  // that position.
  EXPECT_EQ(local, Vec2(30, 40));
}

TEST_F(TouchDispatch, BackKeyIsCodeSixAndListenersMayBeDisabled) {
  std::vector<int> released;
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [&](KeyCode key, Event*) { released.push_back(static_cast<int>(key)); };
  keys->setEnabled(false);
  dispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
  pressBack();
  EXPECT_TRUE(released.empty());
  keys->setEnabled(true);
  pressBack();
  // One entry shows that the press made while the listener was disabled was dropped, not kept for
  // later.
  EXPECT_EQ(released, (std::vector<int>{6}));
  EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), 6);
}

TEST_F(TouchDispatch, NodePauseStopsItsListenersAndResumeRestoresThem) {
  Node* node = child(scene, "node", 0);
  listen(node, "node", false);
  node->pause();
  tap(Vec2(10, 10));
  EXPECT_TRUE(log.empty());
  node->resume();
  tap(Vec2(10, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"node began"}));
}

}  // namespace
