// The support popup over the title and the update prompt over the map: their deaf times, their links,
// their fonts by language, and the prompt's once-a-run rule.
#include <gtest/gtest.h>

#include <string>

#include "SettingsFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "menus/CommunityPopup.h"
#include "menus/MainScreen.h"
#include "menus/MultiLanguagePopup.h"
#include "menus/RateUsPopup.h"
#include "menus/SettingPopup.h"
#include "menus/SupportPopup.h"
#include "menus/UpdateAppPopup.h"
#include "services/BridgeSettings.h"
#include "services/CreateLabel.h"
#include "services/LinkSettings.h"

namespace {

// Opens the popups through the screens that own them, taps their buttons at chosen moments and
// checks what comes out: sounds, opened links and whether the popup is still there. openSupport
// builds a fresh title and must run before a test relies on title, while prompt searches the front
// map again at each call, so it can also tell that the update popup has gone. hostHasANewerVersion
// has to come before enterMap, because the prompt is expected as soon as the map has been entered.
// The ScreenNames suite needs neither screen: it creates a popup alone and reads the calls sent to
// Java.
class SupportAndUpdate : public menus_test::SettingsFixture {
 protected:
  // The title's support button, after the title's first seconds.
  SupportPopup* openSupport() {
    // title is looked up only after the step that follows the replacement, so it points into the
    // new scene and not the one being left.
    director().replaceScene(MainScreen::createScene());
    step();
    title = front<MainScreen>();
    advance(3.0);
    tapOn(title->supportButton());
    return childOf<SupportPopup>(title);
  }
  UpdateAppPopup* prompt() const {
    LevelScreen* map = front<LevelScreen>();
    // Null covers three cases: the map is not in front, it has no child with this tag, or that
    // child is of another type.
    return map ? dynamic_cast<UpdateAppPopup*>(map->getChildByTag(UpdateAppPopup::kTag)) : nullptr;
  }
  void hostHasANewerVersion() {
    // The answer holds for later map entries too, so a test sets it once even when it enters the
    // map several times.
    javaCalls.answer(bridge_settings::kMainActivityClass, "CheckInstalledAppVersion", true);
  }

  MainScreen* title = nullptr;
};

TEST_F(SupportAndUpdate, SupportIsDeafForItsFirstMomentThenJoinOpensTheChatAndGoesOnce) {
  SupportPopup* popup = openSupport();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), SupportPopup::kZ);
  EXPECT_EQ(popup->linkLabel()->getString(), link_settings::chatGroupInviteLink);
  advance(0.25);
  // A baseline rather than zero, since sounds from opening the popup may already be in the
  // recording.
  const int taps = effectsPlayed("TapSound.mp3");
  tapOn(popup->joinButton());
  EXPECT_EQ(effectsPlayed("TapSound.mp3"), taps) << "deaf for 0.3 s";
  // 0.25 s and 0.1 s make 0.35 s, past both the 0.2 s scaling and the 0.3 s deaf time.
  advance(0.1);
  EXPECT_FLOAT_EQ(popup->content()->getScale(), 1.0f) << "scaled in over 0.2 s";
  tapOn(popup->joinButton());
  EXPECT_EQ(effectsPlayed("TapSound.mp3"), taps + 1);
  tapOn(popup->closeButton());  // within 0.5 s of JOIN
  EXPECT_EQ(effectsPlayed("TapSound.mp3"), taps + 1) << "the second tap is ignored";
  // 0.28 s stops just short of the link's 0.3 s; the next 0.04 s brings it to 0.32 s and over the
  // limit.
  advance(0.28);
  EXPECT_TRUE(urls().empty()) << "the link waits 0.3 s";
  advance(0.04);
  ASSERT_EQ(urls().size(), 1u);
  EXPECT_EQ(urls().front(), link_settings::chatGroupInviteLink);
  EXPECT_EQ(childOf<SupportPopup>(title), nullptr) << "and the popup has gone";
}

TEST_F(SupportAndUpdate, SupportCloseGoesWithoutALink) {
  SupportPopup* popup = openSupport();
  ASSERT_NE(popup, nullptr);
  advance(0.5);
  tapOn(popup->closeButton());
  // Long enough for a link with JOIN's 0.3 s delay to have opened, so the empty list below means
  // something.
  advance(0.35);
  EXPECT_EQ(childOf<SupportPopup>(title), nullptr);
  EXPECT_TRUE(urls().empty());
}

struct FontRow {
  const char* name;
  int language;
  const char* font;
  const char* title;
};

class SupportFonts : public SupportAndUpdate, public ::testing::WithParamInterface<FontRow> {};

TEST_P(SupportFonts, TheTextsTakeTheLanguagesFontAndJoinStaysAsWritten) {
  useDictionary();
  // Language and dictionary are set before openSupport, so the title and the popup are both built
  // with them in force.
  LanguageID = GetParam().language;
  SupportPopup* popup = openSupport();
  ASSERT_NE(popup, nullptr);
  for (engine::Label* label : {popup->titleLabel(), popup->joinLabel(), popup->linkLabel(), popup->messageLabel()}) {
    EXPECT_EQ(label->getFontName(), GetParam().font) << label->getString();
  }
  EXPECT_EQ(popup->titleLabel()->getString(), GetParam().title);
  EXPECT_EQ(popup->joinLabel()->getString(), "JOIN");
  // Compares two truths: for language 0 the text must equal kMessage, for 2 and 6 it must differ
  // from it.
  EXPECT_EQ(popup->messageLabel()->getString() == SupportPopup::kMessage, GetParam().language == 0)
      << "the message is translated";
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, SupportFonts,
                         ::testing::Values(FontRow{"English", 0, "ARLRDBD.ttf", "SUPPORT"},
                                           FontRow{"German", 2, kSystemFontName, "HILFE"},
                                           FontRow{"Korean", 6, kSystemFontName, "고객 지원"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SupportAndUpdate, TheUpdatePromptShowsOnceARunWhenTheHostHasANewerVersion) {
  enterMap();
  EXPECT_EQ(prompt(), nullptr) << "the host answered false";
  hostHasANewerVersion();
  enterMap();
  UpdateAppPopup* shown = prompt();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getLocalZOrder(), UpdateAppPopup::kZ);
  // True means that the prompt has already been shown in this run. The earlier entry with the
  // answer false did not use up the one showing.
  EXPECT_TRUE(isFirstTimeOpenVersion);
  enterMap();
  EXPECT_EQ(prompt(), nullptr) << "once a run";
  EXPECT_FALSE(engine::UserDefault::getInstance().hasKey("isFirstTimeOpenVersion")) << "never stored";
}

TEST_F(SupportAndUpdate, UpdateEntranceThenYesOpensTheStoreAndNoJustCloses) {
  useDictionary();
  LanguageID = 1;
  hostHasANewerVersion();
  enterMap();
  UpdateAppPopup* popup = prompt();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->titleLabel()->getString(), "MISE À JOUR") << "translated";
  const engine::Size win = director().getWinSize();
  EXPECT_FLOAT_EQ(popup->panel()->getPositionY(), win.height + 1000.0f);
  advance(0.32);
  EXPECT_FLOAT_EQ(popup->panel()->getPositionY(), win.height / 2 + 50.0f) << "there at once after 0.3 s";
  // Brings the popup to 1.32 s, when the button and the message must have reached full size.
  advance(1.0);
  EXPECT_FLOAT_EQ(popup->yesButton()->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(popup->messageLabel()->getScale(), 1.0f);

  tapOn(popup->yesButton());
  EXPECT_FALSE(popup->isTouchEnabled());
  tapOn(popup->noButton());  // ignored: touches are off
  advance(0.32);
  ASSERT_EQ(urls().size(), 1u);
  EXPECT_EQ(urls().front(), link_settings::storePageLink);
  EXPECT_EQ(prompt(), nullptr) << "Yes closed it";

  isFirstTimeOpenVersion = false;  // a new run
  enterMap();
  // The first popup has closed, so the old pointer must not be used and the new prompt is fetched.
  popup = prompt();
  ASSERT_NE(popup, nullptr);
  advance(1.5);
  tapOn(popup->noButton());
  advance(0.32);
  EXPECT_EQ(prompt(), nullptr);
  // The list covers the whole test: its one entry is still the store link that Yes opened.
  EXPECT_EQ(urls().size(), 1u) << "No opens nothing";
}

TEST_F(SupportAndUpdate, TheTitlesSupportButtonAndPrivacyLinkWaitWhileTheDailyBonusShows) {
  director().replaceScene(MainScreen::createScene());
  step();
  title = front<MainScreen>();
  advance(3.0);
  engine::Node* bonus = engine::Node::create();  // where the daily bonus popup stands
  // An empty node with this tag is enough to hold the taps back, so the title does not depend on
  // the popup's own class.
  title->addChild(bonus, 100000, TAG_MODAL_POPUP);
  tapOn(title->supportButton());
  tapOn(title->privacyLabel());
  EXPECT_EQ(childOf<SupportPopup>(title), nullptr);
  EXPECT_TRUE(urls().empty());
  bonus->removeFromParent();
  tapOn(title->supportButton());
  EXPECT_NE(childOf<SupportPopup>(title), nullptr) << "once it has gone, the button answers";
}

// make is a plain function pointer, so the lambdas in the rows capture nothing and state
// engine::Node* as their return type; without it each would return its own popup type and not
// convert.
struct ScreenNameRow {
  const char* name;
  engine::Node* (*make)();
  const char* screen;
};

class ScreenNames : public SupportAndUpdate, public ::testing::WithParamInterface<ScreenNameRow> {};

TEST_P(ScreenNames, EachPopupSendsItsAnalyticsNameAndHidesTheCrossPromotionViews) {
  // Cleared before make and addChild, so a call sent by either is counted and the set-up's calls
  // are not.
  javaCalls.clear();
  engine::Node* popup = GetParam().make();
  host->addChild(popup);
  ASSERT_EQ(javaCalls.count("sendScreen"), 1);
  // The screen name is read as the last argument of the call and compared whole, including the
  // part before the colon, which differs between rows.
  EXPECT_EQ(javaCalls.callsTo("sendScreen").front().args.back(), GetParam().screen);
  EXPECT_EQ(javaCalls.count("mainScreenFalse"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ScreenNames,
    ::testing::Values(
        ScreenNameRow{"Settings", []() -> engine::Node* { return SettingPopup::create(); }, "Reelhaven : SettingPopup"},
        ScreenNameRow{"Language", []() -> engine::Node* { return MultiLanguagePopup::create(); },
                      "Reelhaven : MultiLanguagePopup"},
        ScreenNameRow{"RateUs", []() -> engine::Node* { return RateUsPopup::create(); }, "Marrowby : RateUsPopup"},
        ScreenNameRow{"Community", []() -> engine::Node* { return CommunityPopup::create(); },
                      "Reelhaven : CommunityPopup"},
        ScreenNameRow{"Support", []() -> engine::Node* { return SupportPopup::create(); }, "Tealoft : SupportPopup"},
        ScreenNameRow{"Update", []() -> engine::Node* { return UpdateAppPopup::create(); },
                      "Tealoft : UpdateAppPopup"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
