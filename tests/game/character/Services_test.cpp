// The shared services the characters rely on: labels and the skeleton helpers.
#include <gtest/gtest.h>

#include "GameGlobals.h"
#include "CreateLabel.h"
#include "SkeletonServices.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/HeadlessFixture.h"

namespace {

class ServicesTest : public engine_test::HeadlessFixture {
 protected:
  // The base fixture is set up first. The search path then lets the skeleton test open its files
  // by bare name.
  void SetUp() override {
    HeadlessFixture::SetUp();
    engine::FileUtils::getInstance().addSearchPath(RH_RESOURCES_DIR);
  }
  void TearDown() override {
    // LanguageID is a global, so a test that switches language would hand its choice to the next
    // one without this reset.
    LanguageID = 0;
    HeadlessFixture::TearDown();
  }
};

TEST_F(ServicesTest, LabelsShowEnglishAsGivenAndOtherLanguagesInTheSystemFont) {
  engine::Node* parent = engine::Node::create();
  LanguageID = 0;
  engine::Label* english = CreateLabel(parent, "No such key", "ARLRDBD.ttf", 18, {5, 6}, engine::Size::ZERO,
                                       engine::Color4B::BLACK, 3, 77, engine::TextHAlignment::CENTER,
                                       engine::TextVAlignment::CENTER, engine::Label::Overflow::SHRINK);
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(english->getString(), "No such key");
  EXPECT_EQ(english->getFontName(), "ARLRDBD.ttf");
  // This has to be checked before the second label is made, because that label does log a "LANG::"
  // line.
  EXPECT_FALSE(logs->contains("LANG::")) << "English never looks up";
  EXPECT_EQ(parent->getChildByTag(77), english);
  EXPECT_EQ(english->getLocalZOrder(), 3);
  EXPECT_EQ(english->getPosition(), engine::Vec2(5, 6));

  LanguageID = 2;
  // The key has no translation, so the lookup falls back to the key itself: the text stays the
  // same while the font changes.
  engine::Label* german = CreateLabel(parent, "No such key", "ARLRDBD.ttf", 18, {0, 0}, engine::Size::ZERO,
                                      engine::Color4B::BLACK, 0, -1, engine::TextHAlignment::CENTER,
                                      engine::TextVAlignment::CENTER, engine::Label::Overflow::SHRINK);
  EXPECT_EQ(german->getFontName(), kSystemFontName);
  EXPECT_EQ(german->getString(), "No such key");
  EXPECT_TRUE(logs->contains("LANG::No such key"));
}

TEST_F(ServicesTest, SkeletonHelpersAnswerAboutNamesTheSkeletonHas) {
  auto* skeleton = engine::SkeletonAnimation::createWithJsonFile("MainGirlFront.json", "MainGirlFront.atlas");
  ASSERT_FALSE(skeleton->isEmpty());
  // The name is joined at run time so that its address differs from a literal's. A lookup
  // comparing pointers instead of characters would fail here.
  EXPECT_TRUE(isAnimationExist(skeleton, std::string("Id").append("le").c_str()));
  EXPECT_FALSE(isAnimationExist(skeleton, "NoSuchAnimation"));
  EXPECT_GT(GetAnimationDuration(skeleton, "Idle"), 0.0f);
  EXPECT_EQ(GetAnimationDuration(skeleton, "NoSuchAnimation"), 0.0f);
  engine::Slot* glow = skeleton->findSlot("Glow");
  ASSERT_NE(glow, nullptr);
  // Opacity 0.5 is neither the hidden nor the shown value, so restoring the old opacity would be
  // told apart from setting it to 1. The red of 0.2 must survive both calls.
  glow->setColor({0.2f, 0.3f, 0.4f, 0.5f});
  HideSlot(skeleton, "Glow");
  EXPECT_EQ(glow->getColor().a, 0.0f);
  ShowSlot(skeleton, "Glow");
  EXPECT_EQ(glow->getColor().a, 1.0f) << "shown at full opacity whatever it was before";
  EXPECT_EQ(glow->getColor().r, 0.2f);
  // An unknown slot name has to be tolerated; the test merely needs to get past this call.
  HideSlot(skeleton, "NoSuchSlot");
  PrintAllAnimationName(skeleton);
  EXPECT_TRUE(logs->contains("Idle"));
}

}  // namespace
