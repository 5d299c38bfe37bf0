#pragma once
// A headless food court: the hall's fixture (art, clean store, scene running) with a food-court level
// prepared, or one whose customers have the order lists a test gives, and the test player for it.
#include <optional>
#include <vector>

#include "foodcourt/Phase2.h"
#include "foodcourt/Phase2Codes.h"
#include "game/hall/HallFixture.h"
#include "game/foodcourt/CourtPlayer.h"
#include "game/hall/PlayAreaPlayer.h"

namespace court_test {

using engine::Vec2;

// The last level of the food court: every station, tool and item is open.
inline constexpr int kOpenLevel = 48;

class FoodCourtFixture : public hall_test::HallFixture {
 protected:
  // Prepares in-area `level` of the food court as the level map does and runs it.
  Phase2* startCourt(int level, bool withTutorial = false) {
    CurrentPhase = PHASE_FOOD_AREA;
    CurrentLevel = level;
    isHintAvailable = false;
    if (!PrepareCurrentLevel()) return nullptr;
    if (!withTutorial) isHintAvailable = false;
    return run();
  }

  // kOpenLevel with `customers` customers, each with the order list `orders`.
  Phase2* startWithOrders(const std::vector<int>& orders, int customers = 1) {
    CurrentPhase = PHASE_FOOD_AREA;
    CurrentLevel = kOpenLevel;
    if (!PrepareCurrentLevel()) return nullptr;
    isHintAvailable = false;
    for (auto& list : CarActivity) list.clear();
    for (int i = 0; i < customers; ++i) CarActivity[static_cast<std::size_t>(i)] = orders;
    LevelTotalCustomer = customers;
    return run();
  }

  Phase2* run() {
    engine::Scene* scene = Phase2::createScene();
    if (!scene) return nullptr;
    runScene(scene);
    court = scene->getChildren().empty() ? nullptr : dynamic_cast<Phase2*>(scene->getChildren().front());
    courtPlayer.reset();
    if (court) courtPlayer.emplace(court, [this](Vec2 p) { tap(p); }, [this](double seconds) { advance(seconds); });
    return court;
  }

  Character* customer(int k = 0) const { return court->customerWithTag(P2_CUSTOMER_TAG_BASE + k); }
  void tapNode(const engine::Node* node) { tap(play_test::centreOfNode(node)); }
  void tapCustomer(const Character* c) { tap(play_test::customerPoint(c)); }
  // Waits until the character has finished its walk.
  bool arrive(const Character* c, double seconds = 20.0) {
    return runUntil([c] { return !c->hasWalkLeft() && !c->isWalking(); }, seconds);
  }

  // The test player of the running court, tapping and waiting through this fixture; one per level, so
  // what it remembers of a level does not carry into the next.
  CourtPlayer& player() { return *courtPlayer; }
  bool playLevel(double maxSeconds, CourtPlayer::Style style = CourtPlayer::kCareful) {
    return player().playLevel(maxSeconds, style);
  }

  Phase2* court = nullptr;
  std::optional<CourtPlayer> courtPlayer;
};

}  // namespace court_test
