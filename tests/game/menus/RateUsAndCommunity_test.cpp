// The rate-us and community popups: pop-in times, the guarded rate button, the social links, the name
// frames by language, and the map's rate-us offer at level 8.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SettingsFixture.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "menus/CommunityPopup.h"
#include "menus/RateUsPopup.h"
#include "menus/SettingPopup.h"
#include "services/LinkSettings.h"

namespace {

// Puts a popup straight onto the map instead of tapping through to it, so the clock for its
// pop-ins starts at ShowPopup.
class LinkPopups : public menus_test::SettingsFixture {
 protected:
  // Returns without advancing time after ShowPopup, which expectPopIns relies on: its delays are
  // counted from that moment. The tag is the caller's choice because the two popups are looked up
  // under different ones.
  template <class Popup>
  Popup* openOverMap(int tag) {
    LevelScreen* map = enterMap();
    Popup* popup = Popup::create();
    map->addChild(popup, SettingPopup::kChildZ, tag);
    popup->ShowPopup();
    return popup;
  }
  // Each node is at scale 0 just before its delay and has popped just after it.
  void expectPopIns(const std::vector<std::pair<engine::Node*, float>>& items) {
    // Seconds since the popup was shown. With delays 1.0 and 1.1 the checks fall at 0.98 and 1.02,
    // then at 1.08 and 1.12. The list must be in rising order with gaps of at least 0.04 s, or the
    // next advance would be negative.
    float at = 0.0f;
    for (const auto& [node, delay] : items) {
      advance(delay - 0.02f - at);
      EXPECT_FLOAT_EQ(node->getScale(), 0.0f) << "before " << delay << " s";
      advance(0.04);
      EXPECT_GT(node->getScale(), 0.5f) << "at " << delay << " s";
      at = delay + 0.02f;
    }
  }
};

TEST_F(LinkPopups, RateUsPopsInAndTwoQuickRateTapsOpenTheStorePageOnce) {
  RateUsPopup* popup = openOverMap<RateUsPopup>(SettingPopup::TAG_RATE_US_POPUP);
  expectPopIns({{popup->titleLabel(), 1.0f},
                {popup->headline(), 1.1f},
                {popup->stars(), 1.2f},
                {popup->request(), 1.3f},
                {popup->rateButton(), 1.4f},
                {popup->closeButton(), 1.5f}});
  // The last pop-in was checked at 1.52 s; this lets the close button finish growing before
  // anything is tapped.
  advance(0.5);
  tapOn(popup->rateButton());
  advance(0.5);
  tapOn(popup->rateButton());  // inside the button's 1.2 s wait
  // 0.99 s after the first tap, so the page must still be closed; the next 0.02 s carries the
  // clock across the 1 s mark.
  advance(0.49);
  EXPECT_TRUE(urls().empty()) << "the page opens 1 s after the tap";
  advance(0.02);
  ASSERT_EQ(urls().size(), 1u);
  EXPECT_EQ(urls().front(), link_settings::storePageLink);
  // The second tap came at 0.5 s and would have opened its page at 1.5 s. Waiting until about 3 s
  // leaves room for that to show, and also outlasts the 1.2 s guard before the third tap.
  advance(2.0);
  EXPECT_EQ(urls().size(), 1u) << "the second tap opened nothing";
  EXPECT_TRUE(popup->protocol().isSwallowingTouches()) << "the popup stays open";
  tapOn(popup->rateButton());
  advance(1.0);
  EXPECT_EQ(urls().size(), 2u) << "after the wait the button answers again";
}

TEST_F(LinkPopups, CommunityPopsInAndEachSocialButtonOpensItsPageAtOnce) {
  CommunityPopup* popup = openOverMap<CommunityPopup>(TAG_SUB_POPUP);
  expectPopIns({{popup->titleLabel(), 1.0f},
                {popup->socialButton(0), 1.5f},
                {popup->socialButton(1), 1.6f},
                {popup->socialButton(2), 1.7f},
                {popup->socialButton(3), 1.8f},
                {popup->closeButton(), 1.9f}});
  advance(0.5);
  // No time passes between a tap and its check, which is what proves there is no delay here. The
  // recorded list keeps growing, so button i must leave exactly i + 1 entries.
  for (int i = 0; i < CommunityPopup::kSocialButtons; ++i) {
    tapOn(popup->socialButton(i));
    ASSERT_EQ(urls().size(), static_cast<std::size_t>(i + 1)) << "button " << i;
    EXPECT_EQ(urls().back(), link_settings::socialPageLinks[static_cast<std::size_t>(i)]);
  }
  EXPECT_TRUE(popup->closeButton()->isFlippedX()) << "the back button is the close plate mirrored";
  tapOn(popup->closeButton());
  EXPECT_EQ(effectsPlayed("ui sup tap.mp3"), 1);
  advance(1.05);
  EXPECT_EQ(front<LevelScreen>()->getChildByTag(TAG_SUB_POPUP), nullptr) << "over the map the back button just closes";
}

// framesLanguage holds one entry per social button, in button order, and so needs kSocialButtons
// values.
struct NamesRow {
  const char* name;
  int language;
  std::vector<int> framesLanguage;  // the language of each button's name frame
};

class CommunityNames : public LinkPopups, public ::testing::WithParamInterface<NamesRow> {};

TEST_P(CommunityNames, EachButtonsNameFrameFollowsTheLanguage) {
  // Set before the popup is created, so that its name frames are picked for this language.
  LanguageID = GetParam().language;
  CommunityPopup* popup = openOverMap<CommunityPopup>(TAG_SUB_POPUP);
  auto& frames = engine::SpriteFrameCache::getInstance();
  for (int i = 0; i < CommunityPopup::kSocialButtons; ++i) {
    // Dutch is language 3 with frames 0, 3, 0, 3, so button 1 expects CommunityPopupText_1_3.png
    // while button 2 expects CommunityPopupText_2_0.png.
    const std::string expected = "CommunityPopupText_" + std::to_string(i) + "_" +
                                 std::to_string(GetParam().framesLanguage[static_cast<std::size_t>(i)]) + ".png";
    // The name rule is checked on its own first, then the sprite on the button, so a failure tells
    // a wrong rule from a wrong picture.
    EXPECT_EQ(CommunityPopup::nameFrame(i, GetParam().language), expected);
    // The name sprite hangs below the button's second child, so adding or reordering the button's
    // children breaks this lookup.
    auto* name = dynamic_cast<engine::Sprite*>(popup->socialButton(i)->getChildren().at(1)->getChildByName("name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getSpriteFrame(), frames.getSpriteFrameByName(expected)) << "button " << i << " shows " << expected;
  }
}

// A 0 in a non-English row marks a button that falls back to the English frame: French has its own
// only for button 1, Dutch for buttons 1 and 3, while Korean and Chinese have all four.
INSTANTIATE_TEST_SUITE_P(Rows, CommunityNames,
                         ::testing::Values(NamesRow{"English", 0, {0, 0, 0, 0}}, NamesRow{"French", 1, {0, 1, 0, 0}},
                                           NamesRow{"Dutch", 3, {0, 3, 0, 3}}, NamesRow{"Italian", 4, {0, 4, 0, 0}},
                                           NamesRow{"Korean", 6, {6, 6, 6, 6}}, NamesRow{"Chinese", 7, {7, 7, 7, 7}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LinkPopups, TheMapOffersRateUsAtLevelEightOnce) {
  // Both values must be in place before enterMap, as the offer is already expected on the map it
  // returns.
  saveInt("ReachLevel", 9);
  CurrentLevel = 8;
  LevelScreen* map = enterMap();
  auto* popup = dynamic_cast<RateUsPopup*>(map->getChildByTag(SettingPopup::TAG_RATE_US_POPUP));
  ASSERT_NE(popup, nullptr);
  // This saved flag is what the second visit depends on: CurrentLevel is still 8 then, so the
  // level alone would bring the offer back.
  EXPECT_TRUE(savedBool("Level8"));
  advance(2.0);
  tapOn(popup->closeButton());
  advance(1.1);
  EXPECT_EQ(map->getChildByTag(SettingPopup::TAG_RATE_US_POPUP), nullptr) << "closed and removed";
  // Each enterMap replaces the scene, so the map pointer has to be taken anew.
  map = enterMap();
  EXPECT_EQ(map->getChildByTag(SettingPopup::TAG_RATE_US_POPUP), nullptr) << "not offered again";
  CurrentLevel = 7;
  map = enterMap();
  EXPECT_EQ(map->getChildByTag(SettingPopup::TAG_RATE_US_POPUP), nullptr) << "only every eighth level";
}

}  // namespace
