#pragma once
// A player's way round the game through its screens: the title's Play, the map's level tap, the start
// popup's Play, the level played by its play area's careful test player (ticket hall, food court or
// screening hall), the result, and Next back to the map. It taps and waits through the fixture it is
// given, and reads only what a player sees.
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "display/WalkThroughHint.h"
#include "rules/ActivityDesign.h"
#include "foodcourt/Phase2.h"
#include "game/foodcourt/CourtPlayer.h"
#include "game/hall/HallPlayer.h"
#include "game/screening/ScreeningPlayer.h"
#include "hall/Phase1.h"
#include "playarea/PlayArea.h"
#include "screening/Phase3.h"
#include "menus/LevelScreen.h"
#include "menus/RateUsPopup.h"
#include "rewards/SpinWheelPopup.h"
#include "rewards/UpgradePopup.h"
#include "menus/MainScreen.h"
#include "popups/InsufficientPopup.h"
#include "popups/LevelFinishPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"

namespace journey_test {

class JourneyPlayer {
 public:
  using Tap = std::function<void(engine::Vec2)>;
  using Advance = std::function<void(double)>;
  static constexpr double kLevelSeconds = 1200.0;

  JourneyPlayer(Tap tap, Advance advance) : _tap(std::move(tap)), _advance(std::move(advance)) {}

  // The game's scene's first layer as T, or null.
  template <class T>
  static T* front() {
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* now = d->getRunningScene();
    if (engine::TransitionScene* transition = d->getRunningTransition()) now = transition->getInScene();
    return now && now->getChildrenCount() > 0 ? dynamic_cast<T*>(now->getChildren().front()) : nullptr;
  }

  // Waits up to `seconds` for `predicate`, looking every tenth of a second.
  bool waitFor(const std::function<bool()>& predicate, double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      if (predicate()) return true;
      _advance(0.1);
    }
    return predicate();
  }

  // From the title to the map; false with `failure` set when a screen did not come.
  bool titleToMap() {
    MainScreen* title = nullptr;
    if (!waitFor([&] { return (title = front<MainScreen>()) != nullptr; }, 10.0)) return fail("no title");
    _advance(2.0);
    tapOn(title->playButton());
    if (!waitFor([] { return front<LevelScreen>() != nullptr; }, 6.0)) return fail("the title's Play led to no map");
    return true;
  }

  // On the map: taps `level`'s plate until its start popup opens (the map blocks taps while it settles).
  LevelStartPopup* openStartPopup(int level) {
    LevelStartPopup* start = nullptr;
    const bool opened = waitFor([&] {
      LevelScreen* map = front<LevelScreen>();
      if (!map) return false;
      if (answerOffer(map)) return false;
      start = dynamic_cast<LevelStartPopup*>(map->getChildByTag(TAG_START_POPUP));
      if (!start) tapOn(map->holder(level));
      return start != nullptr;
    }, 15.0);
    if (!opened) fail("level " + std::to_string(level) + "'s start popup did not open");
    return opened ? start : nullptr;
  }

  // On the map: turns the pages by their arrows until `level`'s page shows, answering an offer of the
  // entry chain first (it holds the map's taps while it shows).
  bool turnMapTo(int level) {
    const int page = (level - 1) / LevelScreen::kLevelsPerPage;
    const bool shown = waitFor([&] {
      LevelScreen* map = front<LevelScreen>();
      if (!map) return false;
      if (answerOffer(map)) return false;
      // The arrows take no tap while the pages slide, and the page's number changes as the slide starts.
      const bool sliding =
          map->pageLayer()->getNumberOfRunningActions() > 0 || map->mapBackground()->getNumberOfRunningActions() > 0;
      if (sliding) return false;
      if (map->currentPage() == page) return true;
      tapOn(map->currentPage() < page ? map->rightArrow() : map->leftArrow());
      return false;
    }, 30.0);
    return shown || fail("the map did not turn to level " + std::to_string(level) + "'s page");
  }

  // From the open start popup into the level's play area, whichever it is.
  PlayArea* play(LevelStartPopup* start) {
    _advance(2.5);
    tapOn(start->playButton());
    PlayArea* area = nullptr;
    // The player looks once the iris into the play area has opened.
    if (!waitFor([&] { return (area = front<PlayArea>()) != nullptr && !engine::Director::getInstance()->isInTransition(); }, 6.0))
      fail("Play started no play area");
    return area;
  }

  // Plays the area to its result with that area's careful player; the result popup, or null.
  LevelFinishPopup* playToResult(PlayArea* area) {
    if (!playArea(area)) {
      fail("the level had no result after " + std::to_string(kLevelSeconds) + " s");
      return nullptr;
    }
    return dynamic_cast<LevelFinishPopup*>(area->getChildByTag(TAG_MODAL_POPUP));
  }

  // From the result to the map: Next after a win, Home after a loss.
  bool resultToMap(LevelFinishPopup* result, bool won) {
    _advance(6.0);
    tapOn(won ? result->nextButton() : result->homeButton());
    if (!waitFor([] { return front<LevelScreen>() != nullptr; }, 6.0)) return fail("the result led to no map");
    return true;
  }

  const std::string& failure() const { return _failure; }

  // An upgrade the player bought on the map: the card's item and the price it read on the card.
  struct Purchase {
    int item = 0;
    int price = 0;
  };
  // The upgrades bought since the last call.
  std::vector<Purchase> takePurchases() { return std::exchange(_purchases, {}); }

 private:
  static engine::Vec2 centre(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width / 2.0f, node->getContentSize().height / 2.0f));
  }
  void tapOn(const engine::Node* node) {
    if (node) _tap(centre(node));
  }
  // An offer of the map's entry chain (prize wheel, upgrades, rate us), answered by one tap; false when
  // none shows. Each is declined, except that the upgrade store's first opening is a walk-through
  // that holds every tap but its card's: the player taps the card (buying it when the coins reach its
  // price), then closes the store.
  bool answerOffer(LevelScreen* map) {
    for (engine::Node* child : map->getChildren()) {
      engine::Node* close = nullptr;
      if (auto* wheel = dynamic_cast<SpinWheelPopup*>(child)) close = wheel->closeButton();
      if (auto* upgrades = dynamic_cast<UpgradePopup*>(child)) {
        if (auto* lacking = dynamic_cast<InsufficientPopup*>(upgrades->getChildByTag(TAG_SUB_POPUP))) {
          close = lacking->closeButton();
        } else if (upgrades->tutorialHint()) {
          followWalkThrough(upgrades);
          return true;
        } else {
          close = upgrades->closeButton();
        }
      }
      if (auto* rateUs = dynamic_cast<RateUsPopup*>(child)) close = rateUs->closeButton();
      if (close) {
        tapOn(close);
        return true;
      }
    }
    return false;
  }
  // A tap in the walk-through's hole, which lies over the first card; the store takes it once its
  // input block is over, and a taken tap without the too-few-coins popup bought the card.
  void followWalkThrough(UpgradePopup* upgrades) {
    const WalkThroughHint* hint = upgrades->tutorialHint();
    constexpr int kWalkThroughCard = 0;
    const engine::Label* priceLabel = upgrades->priceLabel(kWalkThroughCard);
    const int price = priceLabel ? std::atoi(priceLabel->getString().c_str()) : 0;
    _tap(hint->convertToWorldSpace(hint->getStencilCircle()->getPosition()));
    if (upgrades->tutorialHint() || upgrades->getChildByTag(TAG_SUB_POPUP)) return;
    _purchases.push_back({kWalkThroughCard, price});
  }
  bool playArea(PlayArea* area) {
    if (auto* hall = dynamic_cast<Phase1*>(area))
      return hall_test::HallPlayer(hall, _tap, _advance).playLevel(kLevelSeconds, hall_test::HallPlayer::kCareful);
    if (auto* court = dynamic_cast<Phase2*>(area))
      return court_test::CourtPlayer(court, _tap, _advance).playLevel(kLevelSeconds, court_test::CourtPlayer::kCareful);
    if (auto* screening = dynamic_cast<Phase3*>(area))
      return screening_test::ScreeningPlayer(screening, _tap, _advance).playLevel(kLevelSeconds);
    return false;
  }
  bool fail(const std::string& why) {
    _failure = why;
    return false;
  }

  Tap _tap;
  Advance _advance;
  std::string _failure;
  std::vector<Purchase> _purchases;
};

}  // namespace journey_test
