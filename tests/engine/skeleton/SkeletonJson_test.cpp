/*
 * Checks what SkeletonJson::read makes of skeleton JSON text. The tests take the shared figure
 * from readFigure, or a short JSON text of their own, and compare the bones, slots, skins and
 * timelines of the returned data with literal values. Lists are addressed by position, so the
 * order pinned by the first test is what gives indices such as bones[3] or slot 1 their meaning
 * elsewhere. The closing test covers refusal: the result must be null and the error string must
 * name the cause.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include <string>

#include "SkeletonFixture.h"

using engine::SkeletonAtlas;
using engine::SkeletonData;
using engine::SkeletonJson;

TEST(SkeletonJson, KeepsTheFileOrderOfEveryList) {
  auto data = skeleton_test::readFigure();
  ASSERT_NE(data, nullptr);
  const char* bones[] = {"root", "body", "head", "arm"};
  // ASSERT rather than EXPECT, because the loop below indexes four elements and would run past the
  // end of a shorter list.
  ASSERT_EQ(data->bones.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(data->bones[i].name, bones[i]);
  const char* slots[] = {"Glow", "body", "arm", "head"};
  ASSERT_EQ(data->slots.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(data->slots[i].name, slots[i]);
  // "the first animation" is the first one written, not the first by name.
  const char* animations[] = {"Walk", "Idle", "Blink", "Tint", "Curved", "Swap"};
  ASSERT_EQ(data->animations.size(), 6u);
  // Sorted by name the list would begin Blink, Curved, so a reader that collected animations in a
  // name-ordered map would fail here.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(data->animations[i].name, animations[i]);
}

TEST(SkeletonJson, ReadsDurationsFromTheLastKeyOfAnyTimeline) {
  auto data = skeleton_test::readFigure();
  ASSERT_NE(data, nullptr);
  struct Case {
    const char* animation;
    float duration;
  };
  // The duration is the time of the latest key. Curved, for example, ends with a key at 2.0 that
  // turns the head to 50 degrees, hence 2.0.
  const Case cases[] = {
      {"Walk", 0.5f}, {"Idle", 1.0f}, {"Blink", 0.4f}, {"Tint", 0.5f}, {"Curved", 2.0f}, {"Swap", 1.0f},
  };
  for (const Case& c : cases) {
    const engine::SkeletonAnimationData* animation = data->findAnimation(c.animation);
    // A missing animation ends the whole test here, as the next line dereferences the pointer.
    ASSERT_NE(animation, nullptr) << c.animation;
    EXPECT_FLOAT_EQ(animation->duration, c.duration) << c.animation;
  }
  // Unknown and empty names both give null; neither falls back to the first animation.
  EXPECT_EQ(data->findAnimation("Angry"), nullptr);
  EXPECT_EQ(data->findAnimation(""), nullptr);
}

TEST(SkeletonJson, ReadsSetupValuesAndDefaults) {
  auto data = skeleton_test::readFigure();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->version, "3.8.99");
  EXPECT_FLOAT_EQ(data->height, 160.0f);
  const engine::BoneData& arm = data->bones[3];
  // The parent is held as an index into the bones list: 1 is "body".
  EXPECT_EQ(arm.parent, 1);
  EXPECT_FLOAT_EQ(arm.rotation, -90.0f);
  EXPECT_FLOAT_EQ(arm.scaleX, 1.0f);
  EXPECT_FLOAT_EQ(arm.shearY, 0.0f);
  const engine::SlotData& glow = data->slots[0];
  // White with zero alpha: the slot starts out hidden although its attachment is set, a state the
  // bounds and setup pose tests of Skeleton depend on.
  EXPECT_FLOAT_EQ(glow.color.a, 0.0f);
  EXPECT_FLOAT_EQ(glow.color.r, 1.0f);
  EXPECT_EQ(glow.blend, engine::BlendMode::Additive);
  EXPECT_EQ(glow.attachmentName, "glow");
  const engine::Skin* skin = data->getDefaultSkin();
  ASSERT_NE(skin, nullptr);
  // The number is a slot index, not a bone index. The head is slot 3 but bone 2.
  const engine::RegionAttachment* head = skin->getAttachment(3, "head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->path, "head");
  EXPECT_FLOAT_EQ(head->width, 30.0f);
  // Event payloads: the key's own values over the event's defaults; keys sorted by time.
  const engine::SkeletonAnimationData* walk = data->findAnimation("Walk");
  ASSERT_EQ(walk->events.size(), 2u);
  EXPECT_FLOAT_EQ(walk->events[0].time, 0.0f);
  EXPECT_EQ(walk->events[0].stringValue, "right");
  EXPECT_EQ(walk->events[1].stringValue, "left");
  EXPECT_EQ(walk->events[1].intValue, 1);
}

TEST(SkeletonJson, ScaleMultipliesLengthsButNotAngles) {
  // A null atlas is accepted, so geometry can be read without any images. The 0.5 halves lengths:
  // the arm's x goes from 20 to 10 and the body's height from 100 to 50.
  auto data = SkeletonJson::read(skeleton_test::kFigureJson, nullptr, 0.5f);
  ASSERT_NE(data, nullptr);
  EXPECT_FLOAT_EQ(data->bones[3].x, 10.0f);
  EXPECT_FLOAT_EQ(data->bones[3].length, 15.0f);
  EXPECT_FLOAT_EQ(data->bones[3].rotation, -90.0f);
  EXPECT_FLOAT_EQ(data->getDefaultSkin()->getAttachment(1, "body")->height, 50.0f);
  // Animation keys have to be scaled along with the setup pose, or a half-size figure would still
  // move by full-size distances. Here 10 becomes 5.
  EXPECT_FLOAT_EQ(data->findAnimation("Walk")->boneTimelines[0].keys[1].x, 5.0f);
}

TEST(SkeletonJson, ReadsTheOlderSkinAndCurveSpellings) {
  // In this spelling skins is an object keyed by skin name and curve is an array of four numbers.
  // The text also has no "skeleton" block, so a file that states no version must be accepted.
  const char* json = R"({
    "bones": [{"name": "root"}],
    "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
    "skins": {"default": {"s": {"a": {"width": 10, "height": 20}, "box": {"type": "boundingbox"}}}},
    "animations": {"Spin": {"bones": {"root": {"rotate": [
      {"time": 0, "angle": 0, "curve": [0.5, 0, 0.5, 1]}, {"time": 2, "angle": 90}]}}}}
  })";
  auto data = SkeletonJson::read(json, nullptr);
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->getDefaultSkin(), nullptr);
  EXPECT_NE(data->getDefaultSkin()->getAttachment(0, "a"), nullptr);
  EXPECT_EQ(data->getDefaultSkin()->getAttachment(0, "box"), nullptr);  // not a region: read past
  const engine::TimelineCurve& curve = data->findAnimation("Spin")->boneTimelines[0].keys[0].curve;
  EXPECT_EQ(curve.kind, engine::TimelineCurve::Kind::Bezier);
  // The array is cx1, cy1, cx2, cy2 in that order; checking its first and last numbers catches a
  // shifted read.
  EXPECT_FLOAT_EQ(curve.cx1, 0.5f);
  EXPECT_FLOAT_EQ(curve.cy2, 1.0f);
}

TEST(SkeletonJson, DrawOrderOffsetsBecomeFullOrders) {
  auto data = skeleton_test::readFigure();
  ASSERT_NE(data, nullptr);
  const engine::SkeletonAnimationData* swap = data->findAnimation("Swap");
  // Each order lists slot indices by drawing position. Body leaves position 1 for position 3, and
  // arm and head close up behind it, which gives 0, 2, 3, 1.
  ASSERT_EQ(swap->drawOrders.size(), 2u);
  // Slots Glow 0, body 1, arm 2, head 3; body moves two places up.
  EXPECT_EQ(swap->drawOrders[0].order, (std::vector<int>{0, 2, 3, 1}));
  // The second key holds an empty list instead of 0, 1, 2, 3, so code that applies draw orders has
  // to accept an empty one.
  EXPECT_TRUE(swap->drawOrders[1].order.empty());
}

TEST(SkeletonJson, RegionsComeFromTheAtlas) {
  auto data = skeleton_test::readFigure(true);
  ASSERT_NE(data, nullptr);
  const engine::RegionAttachment* body = data->getDefaultSkin()->getAttachment(1, "body");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->region, nullptr);
  EXPECT_EQ(body->region->name, "body");
  EXPECT_EQ(body->page, 0);
  // The trimmed half of the image fills only the middle of the 40 x 100 rectangle.
  EXPECT_TRUE(body->corners[0].equals({-10.0f, 25.0f}));
  // The full rectangle runs from (-20, 0) to (20, 100); half of each side around its centre (0,
  // 50) leaves 20 x 50. Corners 0 and 3 are diagonal opposites, so the corner order does not run
  // round the outline.
  EXPECT_TRUE(body->corners[3].equals({10.0f, 75.0f}));
}

TEST(SkeletonJson, RefusesBadFilesWithAReason) {
  const std::string figure = skeleton_test::kFigureJson;
  struct Case {
    const char* name;
    std::string json;
    bool withAtlas;
    const char* reasonFragment;
  };
  // Fragments are matched instead of whole messages, so wording may change while the offending
  // name or path must stay. A parent has to be listed before its child, and 1e300 is valid JSON
  // that fits a double but not a float, whose limit is about 3.4e38.
  const Case cases[] = {
      {"empty", "", false, "empty"},
      {"truncated", figure.substr(0, figure.size() / 2), false, "JSON"},
      {"garbage", "\x89PNG\r\n\x1a\n not json at all", false, "JSON"},
      {"not an object", "[1, 2, 3]", false, "object"},
      {"no bones", R"({"skeleton": {"spine": "3.8.99"}})", false, "no bones"},
      {"version 4", R"({"skeleton": {"spine": "4.0.64"}, "bones": [{"name": "root"}]})", false, "4.0.64"},
      {"parent after child", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", false, "\"b\""},
      {"slot on a missing bone", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "x"}]})", false,
       "slots[0].bone"},
      {"number of the wrong type", R"({"bones": [{"name": "root", "x": "ten"}]})", false, "bones[0].x"},
      {"number beyond float range", R"({"bones": [{"name": "root", "x": 1e300}]})", false, "range"},
      {"bad colour", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r", "color": "zz"}]})", false,
       "colour"},
      {"timeline of a missing bone",
       R"({"bones": [{"name": "r"}], "animations": {"A": {"bones": {"x": {"rotate": []}}}}})", false, "no bone"},
      {"setup attachment in no skin", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r",
        "attachment": "gone"}]})", false, "gone"},
      {"region missing from the atlas", figure, true, "not in the atlas"},
  };
  for (const Case& c : cases) {
    std::shared_ptr<const SkeletonAtlas> atlas;
    if (c.withAtlas) {
      // This atlas knows just "glow", so the figure, which reads well without an atlas, now fails
      // on its other images.
      auto parsed = SkeletonAtlas::parse("page.png\nsize: 64, 64\nglow\n  bounds: 0, 0, 8, 8\n");
      ASSERT_TRUE(parsed) << c.name;
      atlas = std::make_shared<SkeletonAtlas>(std::move(*parsed));
    }
    // Declared inside the loop so that a reason left by an earlier case cannot satisfy a later
    // one.
    std::string error;
    EXPECT_EQ(SkeletonJson::read(c.json, atlas, 1.0f, &error), nullptr) << c.name;
    EXPECT_NE(error.find(c.reasonFragment), std::string::npos) << c.name << ": " << error;
  }
}
