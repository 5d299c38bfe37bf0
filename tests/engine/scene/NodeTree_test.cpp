/*
 * Checks the starting values of nodes, layers and scenes, and how a parent stores and finds its
 * children.
 */
#include <gtest/gtest.h>

#include "support/HeadlessFixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Node;

class NodeTreeTest : public engine_test::HeadlessFixture {};

TEST_F(NodeTreeTest, DefaultsOfNodeLayerAndScene) {
  Node* node = Node::create();
  EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0, 0));
  EXPECT_EQ(node->getContentSize(), engine::Size(0, 0));
  EXPECT_EQ(node->getTag(), -1);
  EXPECT_FALSE(node->isIgnoreAnchorPointForPosition());
  // The casts give both pointers one common type, which the braced list needs. Layers and scenes
  // share the same full-screen defaults.
  for (Node* full : {static_cast<Node*>(engine::Layer::create()), static_cast<Node*>(engine::Scene::create())}) {
    EXPECT_EQ(full->getContentSize(), engine::Size(1136, 640));
    EXPECT_EQ(full->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(full->isIgnoreAnchorPointForPosition());
  }
}

TEST_F(NodeTreeTest, ChildrenKeepAddOrderAndTagLookupFindsTheEarliest) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  parent->addChild(a, 5, 7);
  parent->addChild(b, -1, 7);
  parent->addChild(c, 0, "c");
  ASSERT_EQ(parent->getChildrenCount(), 3u);
  EXPECT_EQ(parent->getChildren()[0], a);
  // Both a and b carry tag 7. The lookup returns a, which was added first even though its z of 5
  // is higher than b's -1, so adding order decides and not z.
  EXPECT_EQ(parent->getChildByTag(7), a);
  EXPECT_EQ(parent->getChildByName("c"), c);
  EXPECT_EQ(c->getParent(), parent);
  b->removeFromParent();
  EXPECT_EQ(parent->getChildrenCount(), 2u);
  EXPECT_EQ(b->getParent(), nullptr);
}

}  // namespace
