/*
 * Checks that texts and sprite frame names assembled at run time exist in the language dictionary
 * and the loaded atlases. The fixture loads the dictionary before the test body, and a helper then
 * looks up each text as a key. Achievement texts are read from a built popup's labels, daily
 * challenge texts from static lookups by kind. Expectations do not stop the test, so one run
 * reports every missing entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "RewardsFixture.h"
#include "rewards/AchievementPopup.h"
#include "rewards/DailyChallengePopup.h"
#include "rewards/UpgradeItems.h"
#include "rules/DailyChallenge.h"
#include "services/MultiLanguage.h"
#include "services/TextFormat.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"

namespace {

class RewardTexts : public rewards_test::RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    // A fatal failure here makes gtest skip the test body, so a dictionary that did not load is
    // reported once, not as a missing entry per text.
    ASSERT_TRUE(loadLanguageDictionary("MultiLanguage.plist"));
  }
  // The key has a non-empty string in each of the eight languages.
  static ::testing::AssertionResult translated(const std::string& key) {
    const auto found = towerPositions.find(key);
    if (found == towerPositions.end()) return ::testing::AssertionFailure() << "no entry: " << key;
    const engine::ValueVector& strings = found->second.asValueVector();
    // The count must match exactly: a short list fails here even when each string it has is
    // filled.
    if (strings.size() != kLanguageCount) return ::testing::AssertionFailure() << strings.size() << " strings: " << key;
    for (const engine::Value& text : strings) {
      if (text.asString().empty()) return ::testing::AssertionFailure() << "an empty string: " << key;
    }
    return ::testing::AssertionSuccess();
  }
};

// The texts the reward popups hold in tables, and the frames they build from stems, escape the scan of
// literal names: each is checked here against the built dictionary and atlases.
TEST_F(RewardTexts, TableTextsAndStemFramesAreBuilt) {
  AchievementPopup* achievements = AchievementPopup::create();
  host->addChild(achievements);
  for (int row = 0; row < AchievementPopup::kRows; ++row) {
    // The label's displayed text serves as the key, so this relies on the fixture running in
    // English.
    EXPECT_TRUE(translated(labelText(achievements->rowTitle(row))));
    EXPECT_TRUE(translated(labelText(achievements->rowDescription(row))));
  }
  for (int kind = 0; kind < kDailyChallengeKinds; ++kind) {
    EXPECT_TRUE(translated(DailyChallengePopup::titleOf(kind)));
    EXPECT_TRUE(translated(DailyChallengePopup::descriptionOf(kind)));
    EXPECT_TRUE(translated(DailyChallengePopup::rewardOf(kind)));
    const std::string icon = formatText("DailyChallnegeIcon_%d.png", kind);
    EXPECT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(icon), nullptr) << icon;
  }
  for (const char* text : {"Achievement", "Reward", "Claim", "Claimed", "Daily Challenge"}) EXPECT_TRUE(translated(text));
  auto& frames = engine::SpriteFrameCache::getInstance();
  for (int item = 0; item < kUpgradeItems; ++item) {
    for (int k = 0; k < 3; ++k) {
      EXPECT_NE(frames.getSpriteFrameByName(upgradeDesignFrame(item, k)), nullptr) << upgradeDesignFrame(item, k);
    }
    // A null shadow means the item has none, and the lookup is skipped.
    if (const char* shadow = upgradeItems()[static_cast<std::size_t>(item)].shadow) {
      EXPECT_NE(frames.getSpriteFrameByName(shadow), nullptr) << shadow;
    }
  }
}

}  // namespace
