#pragma once
// The menus fixture (atlases, first-launch defaults, English, the host-call record, a fixed local clock
// in UTC) with the level map as the reward popups' usual opener.
#include "game/menus/MenusFixture.h"
#include "menus/LS_TopPanel.h"
#include "menus/LevelScreen.h"
#include "rules/EnergyTimer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/LayoutCheck.h"

namespace rewards_test {

// Names table rows by their `name` field.
struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

// A popup at rest keeps every drawn node on the screen.
inline engine_test::LayoutRules popupRules() {
  engine_test::LayoutRules rules;
  rules.checkOffScreen = true;
  return rules;
}

class RewardsFixture : public menus_test::MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    saveEnergyStamp();
    CurrentLevel = -1;
    CurrentPhase = 0;
  }
  // The map entered as from the title (no popup of its entry chain), after its bar has come down and
  // its own 2 s of deaf bar are over.
  LevelScreen* enterMap() {
    director().replaceScene(LevelScreen::createScene());
    step();
    advance(LevelScreen::kBarDeaf + 0.1);
    return map();
  }
  LevelScreen* map() const {
    engine::Scene* scene = currentScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<LevelScreen*>(scene->getChildren().front()) : nullptr;
  }
  // What the map's bar shows for a kind (0 coins, 1 diamonds, 2 energy).
  int barShows(int kind) { return std::stoi(labelText(map()->lsTopPanel->countLabel(kind))); }
  // Seconds a credit through a bar takes until the counter shows it (its third icon lands).
  static constexpr double kFlight = 1.7;

  // The picture of a settled popup, then the layout check of the popup at rest.
  void rewardScreenshot(const std::string& name, engine::Node* popup, const engine_test::LayoutRules& rules) {
    menuScreenshot(name, "rewards");
    engine_test::expectLegible(name, popup, rules);
  }
};

}  // namespace rewards_test
