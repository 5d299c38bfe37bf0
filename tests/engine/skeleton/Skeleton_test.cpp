/*
 * Checks how a Skeleton built from shared SkeletonData poses its bones and measures itself. The
 * tests change bones, slots or the root's placement, call updateWorldTransform, and then read
 * world positions or bounds; the changed fields are local values that show in world space after
 * that call. Other tests separate the bone and slot resets and cover data with no bones at all.
 */
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include "SkeletonFixture.h"
#include "engine/skeleton/AnimationState.h"

using engine::Rect;
using engine::Skeleton;

namespace {

// The tolerance absorbs float rounding from the rotated and scaled corners; the name tells which
// case failed.
void expectRect(const Rect& actual, const Rect& expected, const char* name) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f) << name;
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f) << name;
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f) << name;
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f) << name;
}

}  // namespace

TEST(Skeleton, BoundsCoverOnlyWhatIsVisible) {
  auto data = skeleton_test::readFigure();
  ASSERT_NE(data, nullptr);
  struct Case {
    const char* name;
    void (*change)(Skeleton&);
    Rect bounds;
  };
  // In the setup pose body and head span x -20 to 20, and the arm reaches 25, hence the width of
  // 45. Mirroring turns -20..25 into -25..20. Moving by 100 shifts the left edge to 80, and
  // doubling scaleY takes 140 to 280.
  const Case cases[] = {
      {"setup pose: glow hidden by its alpha", [](Skeleton&) {}, {-20, 0, 45, 140}},
      {"glow shown", [](Skeleton& s) { s.findSlot("Glow")->setColor({1, 1, 1, 1}); }, {-40, 0, 80, 160}},
      {"arm hidden by alpha", [](Skeleton& s) { s.findSlot("arm")->setColor({1, 1, 1, 0}); }, {-20, 0, 40, 140}},
      {"arm attachment removed", [](Skeleton& s) { s.setAttachment("arm", ""); }, {-20, 0, 40, 140}},
      {"mirrored", [](Skeleton& s) { s.scaleX = -1; }, {-25, 0, 45, 140}},
      {"placed and scaled", [](Skeleton& s) { s.x = 100; s.scaleY = 2; }, {80, 0, 45, 280}},
      {"nothing visible",
       [](Skeleton& s) {
         for (auto& slot : s.getSlots()) slot.setColor({1, 1, 1, 0});
       },
       Rect::ZERO},
  };
  for (const Case& c : cases) {
    // A fresh skeleton for each case keeps one change from leaking into the next, while the parsed
    // data is shared.
    Skeleton skeleton(data);
    c.change(skeleton);
    skeleton.updateWorldTransform();
    expectRect(skeleton.getBounds(), c.bounds, c.name);
  }
}

TEST(Skeleton, BonesComposeThroughTheirParents) {
  auto data = skeleton_test::readFigure();
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  engine::Bone* arm = skeleton.findBone("arm");
  engine::Bone* head = skeleton.findBone("head");
  ASSERT_NE(arm, nullptr);
  // No update has been called yet, so the constructor must already leave valid world transforms.
  EXPECT_TRUE(arm->getWorldPosition().equals({20, 80}));
  EXPECT_NEAR(arm->getWorldRotation(), -90.0f, 1e-3f);
  // Turning the body a quarter counter-clockwise swings the head (0, 100 up) to the left.
  skeleton.findBone("body")->rotation = 90.0f;
  skeleton.updateWorldTransform();
  // A quarter turn maps (x, y) to (-y, x), so (0, 100) lands on (-100, 0).
  EXPECT_TRUE(head->getWorldPosition().equals({-100, 0}, 1e-3f));
  // Rotations add up along the chain: -90 of its own plus 90 from the body.
  EXPECT_NEAR(arm->getWorldRotation(), 0.0f, 1e-3f);
  EXPECT_EQ(skeleton.findBone("nope"), nullptr);
  EXPECT_EQ(skeleton.findSlot("nope"), nullptr);
}

TEST(Skeleton, SetupPosePutsSlotsBackOnlyWhenAsked) {
  auto data = skeleton_test::readFigure();
  ASSERT_NE(data, nullptr);
  Skeleton skeleton(data);
  engine::Slot* glow = skeleton.findSlot("Glow");
  glow->setColor({1, 1, 1, 1});
  skeleton.setBonesToSetupPose();
  // Resetting bones must leave slot colours alone, so the alpha set above survives until the slots
  // are reset too.
  EXPECT_FLOAT_EQ(glow->getColor().a, 1.0f);
  skeleton.setSlotsToSetupPose();
  EXPECT_FLOAT_EQ(glow->getColor().a, 0.0f);
  EXPECT_FALSE(glow->isVisible());
  EXPECT_NE(glow->getAttachment(), nullptr);  // hidden by colour, so showing it needs only an alpha
}

TEST(Skeleton, AnEmptySkeletonHasNothingToShow) {
  Skeleton skeleton(std::make_shared<engine::SkeletonData>());
  skeleton.updateWorldTransform();
  // With nothing to measure the result is the zero rectangle, not an inverted or infinite one left
  // over from a min and max search.
  EXPECT_EQ(skeleton.getBounds(), Rect::ZERO);
  EXPECT_EQ(skeleton.findSlot("Glow"), nullptr);
  EXPECT_TRUE(skeleton.getDrawOrder().empty());
}
