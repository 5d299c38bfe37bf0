// Pictures of every popup once it has settled, drawn by the software renderer into
// <build>/screenshots/popups/ for a person to look at. Each must draw something over the dimmer.
#include <functional>
#include <string>

#include "PopupFixture.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "popups/BoosterPopup.h"
#include "popups/ExitPopup.h"
#include "popups/InsufficientPopup.h"
#include "popups/LevelFinishPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PausePopup.h"
#include "popups/PopupTags.h"
#include "support/LayoutCheck.h"

namespace popup_test {
namespace {

// Popups at rest keep every drawn node on the screen.
engine_test::LayoutRules popupRules() {
  engine_test::LayoutRules rules;
  rules.checkOffScreen = true;
  return rules;
}

// The goal and booster headers sit across their thin rules: the goal board and the popup's board are
// their plates.
engine_test::LayoutRules startPopupRules() {
  engine_test::LayoutRules rules = popupRules();
  rules.plates = {{"\"Goal\"", "GoalPopup.png"}, {"\"Booster\"", "PopupBg.png"}};
  return rules;
}

// Two goals in one sentence wrap to five lines in the sentence's narrow box, centred in a box whose top
// reaches above the goal header: the top line meets the header and its rule.
engine_test::LayoutRules timedStartPopupRules() {
  engine_test::LayoutRules rules = startPopupRules();
  const std::string sentence = "\"Serve 4 Customers Finish Within Time Limit\"";
  rules.allowed = {{"text overlap", sentence, "\"Goal\""}, {"covered text", sentence, "GoalLiner.png"}};
  return rules;
}

// The result's captions carry shadows a lighter tone of their own colour: a pair of given colours that
// no plate can change. The text still reads against the plate around it.
engine_test::LayoutRules resultPopupRules() {
  engine_test::LayoutRules rules = popupRules();
  rules.allowed = {{"low contrast", "\"+Tips\"", "*"}, {"low contrast", "\"Total\"", "*"}};
  return rules;
}

struct ShotRow {
  std::string name;
  // Opens the popup on `host` and returns the popup the picture is about.
  std::function<engine::Node*(engine::Node* host)> open;
  double settle;
  engine_test::LayoutRules rules = popupRules();
};

class PopupScreenshots : public PopupFixture {};

TEST_F(PopupScreenshots, EveryPopupOnceSettled) {
  const ShotRow rows[] = {
      {"level_start", [](engine::Node* h) -> engine::Node* {
         saveInt("ReachLevel", 30);
         CurrentLevel = 12;
         CurrentPhase = 1;
         auto* p = LevelStartPopup::create();
         h->addChild(p, Z_MENU_POPUP, TAG_START_POPUP);
         p->ShowPopup();
         return p;
       }, 2.5, startPopupRules()},
      {"level_start_timed", [](engine::Node* h) -> engine::Node* {
         saveInt("ReachLevel", 30);
         CurrentLevel = 3;  // two goals: customers and the time limit
         CurrentPhase = 1;
         auto* p = LevelStartPopup::create();
         h->addChild(p, Z_MENU_POPUP, TAG_START_POPUP);
         p->ShowPopup();
         return p;
       }, 2.5, timedStartPopupRules()},
      {"booster", [](engine::Node* h) -> engine::Node* {
         saveInt("ReachLevel", 12);
         auto* p = BoosterPopup::create();
         h->addChild(p, Z_MENU_POPUP, TAG_BOOSTER_POPUP);
         p->ShowPopup();
         return p;
       }, 3.0},
      {"insufficient_energy", [](engine::Node* h) -> engine::Node* {
         auto* p = InsufficientPopup::create();
         h->addChild(p);
         p->ShowPopup(2);
         return p;
       }, 3.0},
      {"insufficient_coins", [](engine::Node* h) -> engine::Node* {
         auto* p = InsufficientPopup::create();
         h->addChild(p);
         p->ShowPopup(0);
         return p;
       }, 3.0},
      {"insufficient_diamonds", [](engine::Node* h) -> engine::Node* {
         auto* p = InsufficientPopup::create();
         h->addChild(p);
         p->ShowPopup(1);
         return p;
       }, 3.0},
      {"level_complete", [](engine::Node* h) -> engine::Node* {
         CurrentLevel = 5;
         CurrentPhase = 1;
         LevelFinishPopup::setFiguresReader([](engine::Node*) {
           LevelResultFigures f;
           f.served = 12, f.minutes = 0, f.seconds = 41, f.coins = 180, f.tips = 24, f.percentage = 82, f.combo = 3;
           return f;
         });
         auto* p = LevelFinishPopup::create();
         h->addChild(p, Z_LEVEL_POPUP, TAG_MODAL_POPUP);
         p->ShowPopup(false);
         return p;
       }, 6.0, resultPopupRules()},
      {"level_failed", [](engine::Node* h) -> engine::Node* {
         CurrentLevel = 7;
         CurrentPhase = 1;
         LevelFinishPopup::setFiguresReader([](engine::Node*) {
           LevelResultFigures f;
           f.served = 4, f.coins = 60, f.percentage = 40;
           return f;
         });
         auto* p = LevelFinishPopup::create();
         h->addChild(p, Z_LEVEL_POPUP, TAG_MODAL_POPUP);
         p->ShowPopup(true);
         return p;
       }, 5.0, resultPopupRules()},
      {"pause", [](engine::Node* h) -> engine::Node* {
         auto* p = PausePopup::create();
         h->addChild(p, Z_PAUSE_POPUP);
         p->ShowPopup();
         return p;
       }, 2.0},
      {"exit", [](engine::Node* h) -> engine::Node* {
         auto* pause = PausePopup::create();
         h->addChild(pause, Z_PAUSE_POPUP);
         pause->ShowPopup();
         auto* p = ExitPopup::create();
         pause->addChild(p);
         p->ShowPopup();
         return p;
       }, 2.0},
  };
  for (const ShotRow& row : rows) {
    SCOPED_TRACE(row.name);
    freshHost();
    engine::Node* popup = row.open(host);
    advance(row.settle);
    screenshot(row.name);
    engine_test::expectLegible(row.name, popup, row.rules);
  }
}

}  // namespace
}  // namespace popup_test
