/*
 * Drives a live scene through 600 rounds of randomly chosen operations, then checks that
 * validation reported nothing and that no action, timer or listener is left behind. Each round
 * picks a node from a fresh walk of the tree, applies one operation to it and steps a few frames,
 * during which callbacks queued in earlier rounds may remove nodes. All choices come from one
 * seeded generator, so a failing seed replays the same run.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/ActionManager.h"
#include "engine/time/Actions.h"
#include "engine/time/Scheduler.h"
#include "support/HeadlessFixture.h"

namespace {

using namespace engine;

// Random adds, removals (many from inside the nodes' own callbacks), z changes, pauses, actions,
// schedules and touches, checked by the fixture's per-frame validation and by the sanitizers.
class NodeChurn : public engine_test::HeadlessFixture, public ::testing::WithParamInterface<unsigned> {
 protected:
  std::mt19937 random{GetParam()};
  // The bound must not be 0; the node list meets this because it always contains the scene itself.
  unsigned pick(unsigned n) { return static_cast<unsigned>(random() % n); }

  // Every node of the tree under `root`, parents before children.
  static void collect(Node* root, std::vector<Node*>& out) {
    out.push_back(root);
    for (Node* child : root->getChildren()) collect(child, out);
  }
};

TEST_P(NodeChurn, TheTreeStaysSoundUnderRandomOperations) {
  Scene* scene = Scene::create();
  runScene(scene);
  for (int round = 0; round < 600; ++round) {
    std::vector<Node*> nodes;
    // Collected anew each round, since the frames just stepped may have destroyed nodes from the
    // last list.
    collect(scene, nodes);
    Node* node = nodes[pick(static_cast<unsigned>(nodes.size()))];
    switch (pick(9)) {
      case 0:
      case 1: {
        Node* child = Node::create();
        child->setContentSize(Size(50, 50));
        // Gives -2 to 2, so children land on both sides of 0. The cast comes before the
        // subtraction, which would otherwise wrap round in unsigned arithmetic.
        node->addChild(child, static_cast<int>(pick(5)) - 2);
        break;
      }
      case 2:
        // The running scene is the root and has to stay; half of the removals skip the cleanup.
        if (node != scene) node->removeFromParentAndCleanup(pick(2) == 0);
        break;
      case 3:
        node->setLocalZOrder(static_cast<int>(pick(5)) - 2);
        break;
      case 4:
        if (node != scene) {
          Node* self = node;
          // The node leaves the tree in the middle of its own sequence, with a move still to come,
          // so the action code must cope with losing its target while stepping it.
          node->runAction(Sequence::create(DelayTime::create(0.01f * static_cast<float>(pick(10))),
                                           CallFunc::create([self] { self->removeFromParent(); }),
                                           MoveBy::create(0.1f, Vec2(1, 1))));
        }
        break;
      case 5:
        // Never ends by itself, so only a cleanup can take it away. The back easing overshoots, so
        // the inner sequence is also driven to times below 0 and above 1.
        node->runAction(RepeatForever::create(EaseBackInOut::create(
            Sequence::create(MoveBy::create(0.05f, Vec2(5, 0)), MoveBy::create(0.05f, Vec2(-5, 0))))));
        break;
      case 6: {
        Node* self = node;
        node->scheduleOnce(
            [self](float) {
              // Children may have gone during the delay, and front() on an empty list is
              // undefined, hence the check at firing time.
              if (self->getParent() && self->getChildrenCount() > 0) self->getChildren().front()->removeFromParent();
            },
            0.02f * static_cast<float>(pick(5)), "cut");
        break;
      }
      case 7:
        if (node->isPaused())
          node->resume();
        else
          node->pause();
        break;
      case 8: {
        auto* listener = EventListenerTouchOneByOne::create();
        Node* self = node;
        listener->onTouchBegan = [self](Touch*, Event*) {
          // Removes the listener's own node while the touch is still being dispatched.
          if (self->getParent()) self->removeFromParent();
          return true;
        };
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        break;
      }
    }
    if (round % 7 == 0) tap(Vec2(10, 10));
    step(1 + static_cast<int>(pick(3)));
  }
  EXPECT_EQ(director().getValidationFailures(), 0u);
  // The scene can be picked for endless actions, timers and listeners too, so removing its
  // children is not enough to bring the counts to 0.
  scene->removeAllChildren();
  scene->cleanup();  // the scene's own actions, timers and listeners
  step();
  EXPECT_EQ(director().getActionManager()->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(director().getScheduler()->getTimerCount(), 0u);
  EXPECT_EQ(director().getEventDispatcher()->getListenerCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, NodeChurn, ::testing::Values(12345u, 1u, 2u, 3u, 4u));

}  // namespace
