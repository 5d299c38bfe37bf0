// The language popup: each cell's id (cells 4 to 7 showing their neighbour's pictures), the stored
// choice and the map rebuilt in it, the current cell's silence and the close that keeps the language.
#include <gtest/gtest.h>

#include <string>

#include "SettingsFixture.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "menus/MultiLanguagePopup.h"
#include "popups/PopupProtocol.h"

namespace {

// Opens the popup by way of the map's own Language button, so every test also covers the path a
// player takes. SetUp and TearDown come from SettingsFixture, whose TearDown puts LanguageID back
// to 0; each test can therefore start in English whatever the last one chose.
class Language : public menus_test::SettingsFixture {
 protected:
  // Waits out kPlateBlock plus 0.05 s before tapping, then gives the popup 2.5 s to settle.
  // Returns null when no MultiLanguagePopup sits under TAG_SUB_POPUP, so callers assert on the
  // result before using it. The tap count is read last, after the map button's own sound.
  MultiLanguagePopup* open() {
    LevelScreen* map = enterMap();
    advance(LevelScreen::kPlateBlock + 0.05);
    tapOn(map->button(LevelScreen::Button::Language));
    popup = dynamic_cast<MultiLanguagePopup*>(map->getChildByTag(TAG_SUB_POPUP));
    advance(2.5);
    tapsBefore = effectsPlayed("TapSound.mp3");
    return popup;
  }
  // Compares frame pointers, not names: a sprite matches when it holds the very object the cache
  // returns for that name.
  static bool shows(const engine::Sprite* sprite, const std::string& frame) {
    return sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
  }

  MultiLanguagePopup* popup = nullptr;
  int tapsBefore = 0;  // the map's button played one
};

// The id serves as the index for cell(), icon() and namePicture() as well as the value expected in
// LanguageID.
struct CellRow {
  const char* name;
  int id;
  const char* pictures;  // the %s of the pictures the cell shows
};

class LanguageCell : public Language, public ::testing::WithParamInterface<CellRow> {};

// Proves each cell stores its own id whatever pictures it shows, glows at once and logs the choice.
TEST_P(LanguageCell, StoresItsIdAndGlowsAtOnce) {
  const CellRow& row = GetParam();
  ASSERT_NE(open(), nullptr);
  EXPECT_TRUE(shows(popup->icon(row.id), std::string("MultiPopup_Icon_") + row.pictures + ".png"));
  EXPECT_TRUE(shows(popup->namePicture(row.id), std::string("MultiPopup_Text_") + row.pictures + ".png"));
  tapOn(popup->cell(row.id));
  EXPECT_EQ(LanguageID, row.id);
  EXPECT_EQ(savedInt("LanguageID"), row.id) << "stored at once";
  EXPECT_TRUE(logs->contains("SELECTED LANGUAGE=" + std::to_string(row.id)));
  EXPECT_TRUE(shows(popup->cell(row.id), "MultiPopup_Icon_Glow.png"));
  EXPECT_TRUE(shows(popup->cell(0), "MultiPopup_IconBg.png")) << "English lost its glow";
  EXPECT_EQ(effectsPlayed("TapSound.mp3"), tapsBefore + 1);
}

// The pictures column must match the atlas frame names letter for letter. Korean, for example, has
// id 6 and gives MultiPopup_Icon_Koria.png and MultiPopup_Text_Koria.png; the first column only
// names the test.
INSTANTIATE_TEST_SUITE_P(Rows, LanguageCell,
                         ::testing::Values(CellRow{"French", 1, "French"}, CellRow{"German", 2, "German"},
                                           CellRow{"Dutch", 3, "Dutch"}, CellRow{"Italian", 4, "Italian"},
                                           CellRow{"Indonesian", 5, "Indonesia"}, CellRow{"Korean", 6, "Koria"},
                                           CellRow{"Chinese", 7, "Chienese"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Language, AChoiceRebuildsTheMapInTheNewLanguageAfterItsSlideAndIgnoresTapsMeanwhile) {
  useDictionary();
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), Z_MENU_POPUP);
  // Kept to compare addresses later. Once the rebuilt map has replaced the scene, neither this
  // pointer nor the popup is dereferenced.
  LevelScreen* old = front<LevelScreen>();
  tapOn(popup->cell(1));
  EXPECT_EQ(popup->titleLabel()->getString(), "Multi Language") << "the popup's own labels keep their language";
  advance(0.5);
  tapOn(popup->cell(2));
  EXPECT_EQ(LanguageID, 1) << "a tap during the wait is ignored";
  // The two waits add up to 1.29 s, just short of the 1.3 s that the wait and the slide take
  // together.
  advance(0.79);
  EXPECT_EQ(front<LevelScreen>(), old) << "not before the 0.8 s wait and the 0.5 s slide";
  EXPECT_EQ(effectsPlayed("popup close (level complete).mp3"), 0) << "the slide out is silent";
  // Brings the total to 2.39 s, past the 2.3 s at which the iris ends (0.8 + 0.5 + 1.0).
  advance(1.1);
  LevelScreen* rebuilt = front<LevelScreen>();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(rebuilt, old) << "a new map after the 1 s iris";
  EXPECT_EQ(rebuilt->areaLabel()->getString(), "Billetterie") << "the map's labels are French";
  EXPECT_EQ(rebuilt->getChildByTag(TAG_SUB_POPUP), nullptr) << "the popup left with the old scene";
}

TEST_F(Language, TheCurrentCellIsSilentAndTheCloseKeepsTheLanguage) {
  ASSERT_NE(open(), nullptr);
  EXPECT_TRUE(shows(popup->cell(0), "MultiPopup_Icon_Glow.png"));
  tapOn(popup->cell(0));
  EXPECT_EQ(effectsPlayed("TapSound.mp3"), tapsBefore) << "no sound";
  EXPECT_FALSE(popup->protocol().isDeaf()) << "nothing started";
  tapOn(popup->closeButton());
  EXPECT_EQ(effectsPlayed("uicommontap.mp3"), 1);
  advance(1.05);
  EXPECT_EQ(effectsPlayed("popup close (level complete).mp3"), 1);
  EXPECT_EQ(front<LevelScreen>()->getChildByTag(TAG_SUB_POPUP), nullptr) << "closed and removed";
  EXPECT_EQ(LanguageID, 0);
  // LanguageID alone would read 0 even if the popup had written a 0 to storage; the absent key
  // shows that neither the tap nor the close saved anything.
  EXPECT_FALSE(engine::UserDefault::getInstance().hasKey("LanguageID"));
}

}  // namespace
