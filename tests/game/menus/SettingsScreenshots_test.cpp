// Screenshots of the settings-and-links popups as a player sees them, into <build>/screenshots/menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "SettingsFixture.h"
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

class SettingsScreenshots : public menus_test::SettingsFixture {
 protected:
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
  openOverMap<SettingPopup>();
  menuScreenshot("settings_over_map");
  PausePopup* pause = pauseLevel();
  ASSERT_NE(pause, nullptr);
  tapOn(pause->settingButton());
  advance(2.6);
  menuScreenshot("settings_over_pause");
}

TEST_F(SettingsScreenshots, LanguageInEnglishAndAfterKorean) {
  useDictionary();
  auto* popup = openOverMap<MultiLanguagePopup>();
  menuScreenshot("language_english");
  tapOn(popup->cell(6));
  advance(0.8 + 0.5 + 1.0 + 0.2);
  auto* map = front<LevelScreen>();
  ASSERT_NE(map, nullptr);
  advance(LevelScreen::kPlateBlock + 0.05);
  tapOn(map->button(LevelScreen::Button::Language));
  advance(2.6);
  menuScreenshot("language_after_korean");
}

TEST_F(SettingsScreenshots, RateUsAndCommunityInEnglishAndLanguage6) {
  useDictionary();
  openOverMap<RateUsPopup>(SettingPopup::kChildZ, SettingPopup::TAG_RATE_US_POPUP);
  menuScreenshot("rate_us");
  openOverMap<CommunityPopup>(SettingPopup::kChildZ);
  menuScreenshot("community_english");
  LanguageID = 6;
  openOverMap<CommunityPopup>(SettingPopup::kChildZ);
  menuScreenshot("community_language_6");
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
  menuScreenshot("support");
  javaCalls.answer(bridge_settings::kMainActivityClass, "CheckInstalledAppVersion", true);
  enterMap();
  advance(2.0);
  menuScreenshot("update");
}

TEST_F(SettingsScreenshots, TheCrossPromotionButtonOnTheTitleAndTheMap) {
  useDictionary();
  // A stand-in for the host's downloaded picture: a purple disc, 96 x 96.
  constexpr int kSide = 96;
  std::vector<std::uint8_t> pixels(kSide * kSide * 4, 0);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = static_cast<float>(x) - kSide / 2.0f, dy = static_cast<float>(y) - kSide / 2.0f;
      if (dx * dx + dy * dy > 44.0f * 44.0f) continue;
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * kSide + x) * 4)];
      p[0] = 140, p[1] = 91, p[2] = 214, p[3] = 255;
    }
  }
  const auto png = testsupport::encodePng(pixels, kSide, kSide, PNG_FORMAT_RGBA);
  const std::filesystem::path picture = std::filesystem::temp_directory_path() / "rh_more_app_screenshot.png";
  std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                 static_cast<std::streamsize>(png.size()));
  MoreAppPath = picture.string();
  isMoreAppShowFromService = true;
  director().replaceScene(MainScreen::createScene());
  step();
  advance(3.0);
  menuScreenshot("more_app_title");
  enterMap();
  advance(2.5);
  menuScreenshot("more_app_map");
  isMoreAppShowFromService = false;
  MoreAppPath.clear();
  std::filesystem::remove(picture);
}

}  // namespace
