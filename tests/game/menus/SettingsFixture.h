#pragma once
// The menus fixture with the ways the settings-and-links popups are reached: the map (entered as the
// title's play button enters it), a running level's pause menu, and the popups found in the tree.
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

#include "MenusFixture.h"
#include "display/TopPanel.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "hall/Phase1.h"
#include "menus/LevelScreen.h"
#include "popups/LevelStartPopup.h"
#include "popups/PausePopup.h"
#include "popups/PopupTags.h"
#include "rules/EnergyTimer.h"
#include "rules/SavedValues.h"
#include "services/MultiLanguage.h"

namespace menus_test {

class SettingsFixture : public MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    saveEnergyStamp();
    CurrentLevel = -1;
    CurrentPhase = 0;
    isFirstTimeOpenVersion = false;
  }
  void TearDown() override {
    towerPositions.clear();
    LanguageID = 0;
    music = 1;
    effects = 1;
    MenusFixture::TearDown();
  }

  template <class T>
  T* front() const {
    engine::Scene* now = currentScene();
    return now && now->getChildrenCount() > 0 ? dynamic_cast<T*>(now->getChildren().front()) : nullptr;
  }
  // The first child of `parent` of type T (null when none).
  template <class T>
  static T* childOf(engine::Node* parent) {
    for (engine::Node* child : parent->getChildren()) {
      if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
  }
  LevelScreen* enterMap() {
    director().replaceScene(LevelScreen::createScene());
    step();
    return front<LevelScreen>();
  }
  // Level 2 of the ticket hall from the map's start popup, then its pause menu with its items in place.
  PausePopup* pauseLevel() {
    saveInt("ReachLevel", 3);
    LevelScreen* map = enterMap();
    advance(LevelScreen::kPlateBlock + 0.05);
    tapOn(map->holder(2));
    auto* start = dynamic_cast<LevelStartPopup*>(map->getChildByTag(TAG_START_POPUP));
    if (!start) return nullptr;
    advance(2.5);
    tapOn(start->playButton());
    advance(3.5);
    level = front<Phase1>();
    if (!level) return nullptr;
    TopPanel* display = level->getTopPanel();
    tapOn(display->getPauseButton());
    advance(2.0);
    return childOf<PausePopup>(display);
  }
  static const std::vector<std::string>& urls() { return engine::Device::instance().recorded().urls; }
  static std::string lastUrl() { return urls().empty() ? std::string("<none>") : urls().back(); }
  void useDictionary() { ASSERT_TRUE(loadLanguageDictionary("MultiLanguage.plist")); }

  Phase1* level = nullptr;
};

}  // namespace menus_test
