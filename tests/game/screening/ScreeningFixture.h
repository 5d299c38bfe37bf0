#pragma once
// A headless screening hall: the art loaded, a level of the hall prepared from a clean store as the
// level map does (`CurrentPhase` 3, which the hall itself never writes), and the hall running as the
// scene. Helpers tap its nodes and customers at their design points.
#include <vector>

#include "characters/Character.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "game/hall/HallFixture.h"
#include "game/hall/PlayAreaPlayer.h"
#include "game/screening/ScreeningPlayer.h"
#include "rules/ActivityCodes.h"
#include "rules/ConfigDefaults.h"
#include "rules/GameGlobals.h"
#include "rules/LevelPreparation.h"
#include "screening/Phase3.h"

namespace screening_test {

// The play areas' fixture (art loaded, clean store, level globals reset after each test) with the
// screening hall.
class ScreeningFixture : public hall_test::HallFixture {
 protected:
  // The last level of the hall: every station is open.
  static constexpr int kOpenLevel = 48;

  void TearDown() override {
    HallFixture::TearDown();
    CurrentPhase = PHASE_TICKET_AREA;
  }

  // A clean store after a first launch, and the fixture's seed plus `seed`.
  void freshStore(std::uint64_t seed = 0) {
    engine::UserDefault::getInstance().open("");
    engine::Random::instance().seed(kRandomSeed + seed);
    InitializeDefaultConfig();
  }
  // Starts `level` (1 to 48 within the hall) from a clean store.
  Phase3* startFresh(int level, std::uint64_t seed = 0) {
    freshStore(seed);
    return startLevel(level);
  }

  // Prepares `level` as the level map does and runs the hall.
  Phase3* startLevel(int level) {
    CurrentPhase = PHASE_SCREEN_AREA;
    CurrentLevel = level;
    isHintAvailable = false;
    if (!PrepareCurrentLevel()) return nullptr;
    return run();
  }

  // The open level with `customers` customers that all order `orders` (the hall puts the seat in
  // front); with five customers or fewer nobody is seated at the start.
  Phase3* startWithOrders(const std::vector<int>& orders, int customers = 1, int level = kOpenLevel) {
    CurrentPhase = PHASE_SCREEN_AREA;
    CurrentLevel = level;
    if (!PrepareCurrentLevel()) return nullptr;
    isHintAvailable = false;
    for (auto& list : CarActivity) list.clear();
    for (int i = 0; i < customers; ++i) CarActivity[static_cast<std::size_t>(i)] = orders;
    LevelTotalCustomer = customers;
    return run();
  }

  Phase3* run() {
    engine::Scene* scene = Phase3::createScene();
    if (!scene) return nullptr;
    runScene(scene);
    hall = scene->getChildren().empty() ? nullptr : dynamic_cast<Phase3*>(scene->getChildren().front());
    return hall;
  }

  static engine::Vec2 centreOfNode(const engine::Node* node) { return play_test::centreOfNode(node); }
  void tapNode(const engine::Node* node) { tap(centreOfNode(node)); }
  void tapStation(int code) { tapNode(hall->getStation(code)); }
  // A chair is tapped low on its back, below where a seated customer's pose begins.
  void tapSeat(int seat) { tapNode(hall->getChair(seat)); }
  void tapCustomer(Character* c) {
    engine::Vec2 point;
    if (ScreeningPlayer::customerPoint(c, point)) tap(point);
  }
  // Runs until the customer tagged `tag` waits at its entry place; null when it never does.
  Character* waitAtEntry(int tag, double seconds = 60.0) {
    if (!runUntil([&] { return waitingAtEntry(hall->customerWithTag(tag)); }, seconds)) return nullptr;
    return hall->customerWithTag(tag);
  }
  // Taps the waiting customer and then its seat; true once it sits there ordering.
  bool leadToSeat(Character* c, double seconds = 60.0) {
    const int seat = c->getActivity();
    tapCustomer(c);
    if (hall->getSelectedCustomer() != c) return false;
    tapSeat(seat);
    return runUntil([&] { return seatedAndOrdering(c) && c->getDestination() == seat; }, seconds);
  }

  Character* first() const { return hall->customerWithTag(CUSTOMER_TAG_BASE); }
  bool servantIdle() const { return ScreeningPlayer::servantIdle(hall); }
  static bool waitingAtEntry(const Character* c) { return ScreeningPlayer::waitingAtEntry(c); }
  static bool seatedAndOrdering(const Character* c) { return ScreeningPlayer::seatedAndOrdering(c); }
  // The test player of the hall, tapping and advancing through this fixture.
  ScreeningPlayer player() {
    return ScreeningPlayer(hall, [this](engine::Vec2 p) { tap(p); }, [this](double s) { advance(s); });
  }

  // Hides the ticket hall's scene pointer of the base fixture.
  Phase3* hall = nullptr;
};

}  // namespace screening_test
