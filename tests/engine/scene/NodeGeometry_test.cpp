/*
 * Checks where nodes end up: bounding boxes in the parent's space, conversion between node and
 * world space, and the placement of full-screen layers. Position, anchor, scale and rotation are
 * set on plain nodes and the results compared with numbers worked out by hand. Two further cases
 * cover finding the scene through the parent chain and refusing bad children.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessFixture.h"

namespace {

using namespace engine;

class NodeGeometry : public engine_test::HeadlessFixture {};

// One node setup and the box expected for it, in the parent's coordinates.
struct BoxCase {
  const char* name;
  Vec2 position;
  Vec2 anchor;
  Size size;
  float scaleX, scaleY, rotation;
  Rect box;
};

class BoundingBoxes : public NodeGeometry, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBoxes, InTheParentsSpace) {
  const BoxCase& row = GetParam();
  Node* node = Node::create();
  node->setPosition(row.position);
  node->setAnchorPoint(row.anchor);
  node->setContentSize(row.size);
  node->setScale(row.scaleX, row.scaleY);
  node->setRotation(row.rotation);
  const Rect box = node->getBoundingBox();
  EXPECT_NEAR(box.origin.x, row.box.origin.x, 1e-3f);
  EXPECT_NEAR(box.origin.y, row.box.origin.y, 1e-3f);
  EXPECT_NEAR(box.size.width, row.box.size.width, 1e-3f);
  EXPECT_NEAR(box.size.height, row.box.size.height, 1e-3f);
}

// The box hangs on the anchor. Scaled by 2 and 0.5, the 100 x 50 node measures 200 x 25, and its
// middle stays at (100, 100), so the corner is (100 - 100, 100 - 12.5) = (0, 87.5). Turned 90
// degrees clockwise about its corner, the width points down and the height points right, which
// gives (0, -100, 50, 100). A negative scale still yields a positive size.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxes,
    ::testing::Values(
        BoxCase{"anchor_bottom_left", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {10, 20, 100, 50}},
        BoxCase{"anchor_middle", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {50, 75, 100, 50}},
        BoxCase{"scaled_about_the_anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 0.5f, 0, {0, 87.5f, 200, 25}},
        BoxCase{"mirrored", {100, 100}, {0.5f, 0}, {100, 50}, -1, 1, 0, {50, 100, 100, 50}},
        BoxCase{"rotated_clockwise", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, {0, -100, 50, 100}},
        BoxCase{"scale_zero_is_empty", {100, 100}, {0.5f, 0.5f}, {100, 50}, 0, 0, 0, {100, 100, 0, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(NodeGeometry, AZeroSizeBoxContainsNoPoint) {
  Node* node = Node::create();
  node->setContentSize(Size(100, 100));
  node->setScale(0);
  // The point tested is the box's own origin, so an inclusive edge test alone would wrongly accept
  // it.
  EXPECT_FALSE(node->getBoundingBox().containsPoint(node->getPosition()));
}

TEST_F(NodeGeometry, ConversionsRoundTripThroughNestedTransforms) {
  Node* parent = Node::create();
  parent->setPosition(200, 100);
  parent->setScale(2.0f);
  Node* child = Node::create();
  child->setPosition(10, 10);
  child->setRotation(90);
  child->setContentSize(Size(40, 20));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  parent->addChild(child);
  // The anchor maps to the child's position (10, 10); the parent doubles that and adds (200, 100),
  // giving (220, 120).
  const Vec2 world = child->convertToWorldSpace(Vec2(20, 10));  // the anchor
  EXPECT_TRUE(world.equals(Vec2(220, 120), 1e-3f)) << world.x << "," << world.y;
  EXPECT_TRUE(child->convertToNodeSpace(world).equals(Vec2(20, 10), 1e-3f));
  // The AR variant measures from the anchor instead of the lower-left corner, hence zero.
  EXPECT_TRUE(child->convertToNodeSpaceAR(world).equals(Vec2::ZERO, 1e-3f));
  // Clockwise: the node's +x axis points down the screen.
  const Vec2 right = child->convertToWorldSpace(Vec2(30, 10));
  // Ten units right of the anchor become ten down in the parent and twenty in the world: 120 - 20
  // = 100.
  EXPECT_TRUE(right.equals(Vec2(220, 100), 1e-3f)) << right.x << "," << right.y;
}

TEST_F(NodeGeometry, ALayerIsPlacedByItsLowerLeftCornerAndScalesAboutItsCentre) {
  Layer* layer = Layer::create();
  EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 1136, 640));
  layer->setPosition(10, 20);
  EXPECT_EQ(layer->getBoundingBox(), Rect(10, 20, 1136, 640));
  layer->setPosition(0, 0);
  layer->setScale(0.5f);
  const Rect box = layer->getBoundingBox();
  // Half size is 568 x 320, and the centre stays put, so the corner moves in by (1136 - 568) / 2 =
  // 284 and (640 - 320) / 2 = 160.
  EXPECT_NEAR(box.origin.x, 284.0f, 1e-3f);
  EXPECT_NEAR(box.origin.y, 160.0f, 1e-3f);
  EXPECT_NEAR(box.size.width, 568.0f, 1e-3f);
}

TEST_F(NodeGeometry, GetSceneFindsTheRoot) {
  Scene* scene = Scene::create();
  Node* a = Node::create();
  Node* b = Node::create();
  scene->addChild(a);
  a->addChild(b);
  EXPECT_EQ(b->getScene(), scene);
  a->removeFromParent();
  // b still hangs under a, but the chain above a no longer ends in a scene.
  EXPECT_EQ(b->getScene(), nullptr);
}

TEST_F(NodeGeometry, BadChildrenAreRefusedWithOneLine) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  Node* other = Node::create();
  other->addChild(child);
  parent->addChild(nullptr);
  EXPECT_EQ(child->getParent(), parent);
  EXPECT_EQ(other->getChildrenCount(), 0u);
  // One line for the child that already has a parent and one for the null child. Neither call
  // changes the tree.
  EXPECT_EQ(logs->count("addChild"), 2u);
}

}  // namespace
