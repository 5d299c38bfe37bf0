/*
 * Checks the helpers that find a skeleton's animations and slots by name. Set-up builds the
 * skeleton from data made in memory, so every duration and colour is known and no skeleton file is
 * needed. Names must match in case as well, and a null skeleton or an unknown name is expected to
 * give zero or false, or to change nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ServicesFixture.h"
#include "services/SkeletonServices.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

// A skeleton of one bone, a half-transparent tinted "glow" slot and a "body" slot, and three
// animations, "Walk" twice (the first one counts).
std::shared_ptr<const engine::SkeletonData> makeData() {
  auto data = std::make_shared<engine::SkeletonData>();
  data->bones.push_back(engine::BoneData{.name = "root"});
  engine::SlotData glow;
  glow.name = "glow";
  // An alpha of 0.5 is neither hidden nor opaque, so a later reading tells an untouched slot (0.5)
  // from a hidden one (0) and a shown one (1).
  glow.color = engine::Color4F{0.2f, 0.4f, 0.6f, 0.5f};
  data->slots.push_back(glow);
  engine::SlotData body;
  body.name = "body";
  data->slots.push_back(body);
  // The two Walk entries differ in length, so an answer of 2.0 would reveal a search that takes
  // the last match.
  for (auto [name, seconds] : {std::pair{"Walk", 1.5f}, std::pair{"Angry", 0.8f}, std::pair{"Walk", 2.0f}}) {
    engine::SkeletonAnimationData animation;
    animation.name = name;
    animation.duration = seconds;
    data->animations.push_back(std::move(animation));
  }
  return data;
}

class SkeletonServices : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    skeleton = engine::SkeletonAnimation::createWithData(makeData());
    ASSERT_NE(skeleton, nullptr);
  }

  // Pass only a slot that makeData builds, because the slot found is used directly.
  const engine::Color4F& colour(const char* slot) { return skeleton->findSlot(slot)->getColor(); }

  engine::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonServices, DurationsAreTheFirstAnimationOfTheNameAndZeroForOthers) {
  struct Row {
    const char* name;
    float seconds;
  };
  for (const Row& row : {Row{"Walk", 1.5f}, Row{"Angry", 0.8f}, Row{"walk", 0.0f}, Row{"Idle", 0.0f}, Row{"", 0.0f}}) {
    EXPECT_EQ(GetAnimationDuration(skeleton, row.name), row.seconds) << "'" << row.name << "'";
  }
  EXPECT_EQ(GetAnimationDuration(nullptr, "Walk"), 0.0f);
}

TEST_F(SkeletonServices, AnAnimationExistsForAFreshlyBuiltTextOfItsExactName) {
  // Joining two pieces at run time gives the name an address of its own, so the check passes only
  // if characters are compared and not pointers.
  const std::string built = std::string("An") + "gry";
  EXPECT_TRUE(isAnimationExist(skeleton, built.c_str()));
  EXPECT_FALSE(isAnimationExist(skeleton, "angry"));
  EXPECT_FALSE(isAnimationExist(skeleton, nullptr));
  EXPECT_FALSE(isAnimationExist(nullptr, "Angry"));
}

TEST_F(SkeletonServices, HidingThenShowingASlotRestoresFullOpacityAndKeepsItsTint) {
  // Hiding takes the alpha from 0.5 to 0 and showing sets it to 1; the starting alpha is not
  // remembered, while red, green and blue come through both calls.
  HideSlot(skeleton, "glow");
  EXPECT_EQ(colour("glow").a, 0.0f);
  ShowSlot(skeleton, "glow");
  EXPECT_EQ(colour("glow").a, 1.0f) << "fully opaque, not the half it started at";
  EXPECT_FLOAT_EQ(colour("glow").r, 0.2f);
  EXPECT_FLOAT_EQ(colour("glow").g, 0.4f);
  EXPECT_FLOAT_EQ(colour("glow").b, 0.6f);
  EXPECT_EQ(colour("body").a, 1.0f) << "other slots are left alone";
}

TEST_F(SkeletonServices, UnknownSlotsAndNoSkeletonChangeNothing) {
  // Glow differs from an existing slot only in its capital letter, and shadow is not there at all.
  HideSlot(skeleton, "Glow");
  ShowSlot(skeleton, "shadow");
  HideSlot(nullptr, "glow");
  EXPECT_FLOAT_EQ(colour("glow").a, 0.5f);
  EXPECT_FLOAT_EQ(colour("body").a, 1.0f);
}

TEST_F(SkeletonServices, EveryAnimationNameIsLoggedInTheDataOrder) {
  PrintAllAnimationName(skeleton);
  std::vector<std::string> names;
  for (const auto& line : logs->lines()) names.push_back(line.text);
  // The whole log is compared, so an extra line fails the case, and the repeated Walk has to
  // appear twice.
  EXPECT_EQ(names, (std::vector<std::string>{"Walk", "Angry", "Walk"}));
}

}  // namespace
