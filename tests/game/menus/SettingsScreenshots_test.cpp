// Screenshots of the settings-and-links popups as a player sees them, into <build>/screenshots/menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "SettingsFixture.h"
#include "support/LayoutCheck.h"
#include "menus/CommunityPopup.h"
#include "menus/MainScreen.h"
#include "menus/MoreAppBTNCommon.h"
#include "menus/MultiLanguagePopup.h"
#include "menus/RateUsPopup.h"
#include "menus/SettingPopup.h"
#include "menus/SupportPopup.h"
#include "menus/UpdateAppPopup.h"
#include "services/BridgeGlobals.h"
#include "services/BridgeSettings.h"
#include "support/TestPng.h"

namespace {

// Each test brings one or more popups to rest, saves a picture and then checks the same node tree
// for legibility. Nothing is compared with a stored image.
class SettingsScreenshots : public menus_test::SettingsFixture {
 protected:
  // A popup at rest: its drawn nodes stay on the screen.
  static engine_test::LayoutRules atRest() {
    engine_test::LayoutRules rules;
    rules.checkOffScreen = true;
    return rules;
  }
  // Takes the picture before the check, so a layout failure still leaves an image to look at. The
  // name labels both the file and the failure messages.
  void shoot(const std::string& name, engine::Node* popup, const engine_test::LayoutRules& rules = atRest()) {
    menuScreenshot(name);
    engine_test::expectLegible(name, popup, rules);
  }
  // Every call enters a new map, so a popup from an earlier call leaves with its scene and cannot
  // show up in the next picture. The 2.6 s wait lets the pop-ins finish.
  template <class Popup>
  Popup* openOverMap(int z = Z_MENU_POPUP, int tag = TAG_SUB_POPUP) {
    LevelScreen* map = enterMap();
    Popup* popup = Popup::create();
    map->addChild(popup, z, tag);
    popup->ShowPopup();
    advance(2.6);
    return popup;
  }
};

TEST_F(SettingsScreenshots, SettingsOverTheMapAndOverThePausePopup) {
  useDictionary();
  shoot("settings_over_map", openOverMap<SettingPopup>());
  PausePopup* pause = pauseLevel();
  ASSERT_NE(pause, nullptr);
  tapOn(pause->settingButton());
  advance(2.6);
  shoot("settings_over_pause", childOf<SettingPopup>(pause));
}

TEST_F(SettingsScreenshots, LanguageInEnglishAndAfterKorean) {
  useDictionary();
  auto* popup = openOverMap<MultiLanguagePopup>();
  shoot("language_english", popup);
  tapOn(popup->cell(6));
  // The popup's wait, its slide and the map's iris, plus 0.2 s to spare: 2.5 s. After this the old
  // popup and map are gone, so the map is fetched again.
  advance(0.8 + 0.5 + 1.0 + 0.2);
  auto* map = front<LevelScreen>();
  ASSERT_NE(map, nullptr);
  // The rebuilt map blocks its plates again on entry; without this wait the tap on Language would
  // be lost.
  advance(LevelScreen::kPlateBlock + 0.05);
  tapOn(map->button(LevelScreen::Button::Language));
  advance(2.6);
  shoot("language_after_korean", map->getChildByTag(TAG_SUB_POPUP));
}

TEST_F(SettingsScreenshots, RateUsAndCommunityInEnglishAndLanguage6) {
  useDictionary();
  shoot("rate_us", openOverMap<RateUsPopup>(SettingPopup::kChildZ, SettingPopup::TAG_RATE_US_POPUP));
  shoot("community_english", openOverMap<CommunityPopup>(SettingPopup::kChildZ));
  // Set before the call, because the map and the popup take their language while they are being
  // built.
  LanguageID = 6;
  shoot("community_language_6", openOverMap<CommunityPopup>(SettingPopup::kChildZ));
}

TEST_F(SettingsScreenshots, SupportOverTheTitleAndUpdateOverTheMap) {
  useDictionary();
  director().replaceScene(MainScreen::createScene());
  step();
  auto* title = front<MainScreen>();
  ASSERT_NE(title, nullptr);
  advance(3.0);
  tapOn(title->supportButton());
  advance(1.0);
  shoot("support", childOf<SupportPopup>(title));
  // The answer has to be registered before the map is entered: it is what makes the map put up the
  // update popup that is looked up by kTag.
  javaCalls.answer(bridge_settings::kMainActivityClass, "CheckInstalledAppVersion", true);
  LevelScreen* map = enterMap();
  advance(2.0);
  shoot("update", map->getChildByTag(UpdateAppPopup::kTag));
}

TEST_F(SettingsScreenshots, TheCrossPromotionButtonOnTheTitleAndTheMap) {
  useDictionary();
  // A stand-in for the host's downloaded picture: a purple disc, 96 x 96.
  constexpr int kSide = 96;
  // Four bytes per pixel, all zero to begin with, so whatever the loop skips stays fully
  // transparent.
  std::vector<std::uint8_t> pixels(kSide * kSide * 4, 0);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = static_cast<float>(x) - kSide / 2.0f, dy = static_cast<float>(y) - kSide / 2.0f;
      // Keeps a disc of radius 44 around (48, 48), which leaves a clear rim of about 4 pixels. The
      // pixel (48, 4) is exactly 44 away and still drawn; its bytes start at (4 * 96 + 48) * 4 =
      // 1728.
      if (dx * dx + dy * dy > 44.0f * 44.0f) continue;
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * kSide + x) * 4)];
      p[0] = 140, p[1] = 91, p[2] = 214, p[3] = 255;
    }
  }
  const auto png = testsupport::encodePng(pixels, kSide, kSide, PNG_FORMAT_RGBA);
  const std::filesystem::path picture = std::filesystem::temp_directory_path() / "rh_more_app_screenshot.png";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before a
  // scene tries to read the picture.
  std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                 static_cast<std::streamsize>(png.size()));
  // The path and the flag are globals and must both be set before the title is created, since the
  // button is built with the screen.
  MoreAppPath = picture.string();
  isMoreAppShowFromService = true;
  director().replaceScene(MainScreen::createScene());
  step();
  advance(3.0);
  auto* title = front<MainScreen>();
  shoot("more_app_title", childOf<MoreAppBTNCommon>(title));
  LevelScreen* map = enterMap();
  advance(2.5);
  shoot("more_app_map", childOf<MoreAppBTNCommon>(map));
  // Reset by the test that set them, so that no later screen offers a button whose picture has
  // been deleted.
  isMoreAppShowFromService = false;
  MoreAppPath.clear();
  std::filesystem::remove(picture);
}

}  // namespace
