#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "rewards/SpinWheelPopup.h"
#include "rules/Currency.h"
#include "rules/DailyChallenge.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Vec2;

class Wheel : public rewards_test::RewardsFixture {
 protected:
  // Draws for the 16 segments: (kind draw, amount draw) pairs, every other segment coins with 1.
  static std::vector<std::uint32_t> segmentDraws(std::vector<std::pair<std::uint32_t, std::uint32_t>> first = {}) {
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < SpinWheelPopup::kSegments; ++i) {
      const auto at = static_cast<std::size_t>(i);
      draws.push_back(at < first.size() ? first[at].first : 0);
      draws.push_back(at < first.size() ? first[at].second : 0);
    }
    return draws;
  }
  // A fresh map (one frame old) with a wheel added as its entry chain adds it (z 100, no tag, shown);
  // segment 15 holds `kind` with the draw `amountDraw`, and the first spin rests with segment 15 on top
  // (a 0, k 0).
  LevelScreen* mapWithWheel(std::uint32_t kind, std::uint32_t amountDraw) {
    director().replaceScene(LevelScreen::createScene());
    step();
    std::vector<std::uint32_t> draws = segmentDraws();
    draws[30] = kind;
    draws[31] = amountDraw;
    draws.push_back(0);  // a
    draws.push_back(0);  // k
    engine::Random::instance().queueDraws(draws);
    auto* wheel = SpinWheelPopup::create();
    map()->addChild(wheel, 100);
    wheel->ShowPopup();
    return map();
  }
  SpinWheelPopup* wheelOf(LevelScreen* screen) {
    for (engine::Node* child : screen->getChildren()) {
      if (auto* wheel = dynamic_cast<SpinWheelPopup*>(child)) return wheel;
    }
    return nullptr;
  }
  // Taps the arrow (or, once it is out of sight, the spin plate).
  void tapSpin(SpinWheelPopup* wheel) {
    tapOn(wheel->arrow()->getPositionX() > 10000 ? wheel->spinPlate() : wheel->arrow());
  }
};

// Each segment's kind is its first draw mod 3 and its amount the second draw's low four bits plus 1,
// written with two digits; the node name carries the kind.
TEST_F(Wheel, SegmentsComeFromTheDraws) {
  engine::Random::instance().queueDraws(segmentDraws({{0, 6}, {1, 15}, {2, 16}, {5, 0xfffffff0u}, {4, 9}}));
  auto* wheel = SpinWheelPopup::create();
  host->addChild(wheel, 100);
  const char* names[] = {"COIN", "DIAMOND", "POWER", "POWER", "DIAMOND"};
  const char* amounts[] = {"07", "16", "01", "01", "10"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(wheel->segment(i)->getName(), names[i]) << i;
    EXPECT_EQ(labelText(wheel->amountLabel(i)), amounts[i]) << i;
    EXPECT_EQ(wheel->segment(i)->getTag(), i);
    EXPECT_FLOAT_EQ(wheel->segment(i)->getRotation(), 22.5f * static_cast<float>(i));
  }
  EXPECT_FLOAT_EQ(wheel->getScaleX(), 0.93f);
}

struct RestCase {
  float r;
  int a, k;
  float target;
  int prize;
};

// Where a spin comes to rest and which segment is then on top.
TEST_F(Wheel, RestingAngleAndPrize) {
  const RestCase cases[] = {{0, 0, 0, 1800, 15},        {0, 0, 1, 1822.5f, 14},   {0, 5, 15, 3937.5f, 0},
                            {1822.5f, 2, 3, 4410, 11},  {0, 3, 8, 3060, 7},       {3937.5f, 0, 0, 5737.5f, 0}};
  for (const RestCase& c : cases) {
    const float target = SpinWheelPopup::spinTarget(c.r, c.a, c.k);
    EXPECT_FLOAT_EQ(target, c.target) << c.r << " " << c.a << " " << c.k;
    EXPECT_EQ(SpinWheelPopup::prizeIndex(target), c.prize) << target;
  }
}

// A spin on the map: the map and its bar are locked for 10 s from the tap (the wheel claims no tap
// meanwhile), the wheel rests with segment 15 on top, and its 07 coins reach the bar's counter when
// the icons land.
TEST_F(Wheel, ASpinPaysThePrizeThroughTheBarAndLocksTheMapMeanwhile) {
  LevelScreen* screen = mapWithWheel(0, 6);
  SpinWheelPopup* wheel = wheelOf(screen);
  advance(2.5);
  ASSERT_TRUE(screen->lsTopPanel->isTouchEnabled());
  const int coins = getCoin();
  tapSpin(wheel);
  EXPECT_FALSE(screen->lsTopPanel->isTouchEnabled());
  EXPECT_GT(screen->areaPlate->getNumberOfRunningActions(), 0) << "the map ignores taps";
  EXPECT_TRUE(wheel->holdsMapLock());
  advance(1.6);
  EXPECT_FALSE(wheel->arrow()->isVisible());
  EXPECT_EQ(effectsPlayed("wheel spin.mp3"), 1);
  tapOn(wheel->closeButton());
  advance(1.2);
  EXPECT_EQ(wheelOf(screen), wheel) << "the close button is dead while the wheel turns";
  advance(5.0);  // 7.8 s
  EXPECT_FLOAT_EQ(wheel->wheel()->getRotation(), 1800.0f);
  EXPECT_NE(wheel->protocol().panel()->getChildByTag(SpinWheelPopup::TAG_PRIZE_RAYS), nullptr);
  advance(0.3);  // 8.1 s: the prize step
  EXPECT_EQ(labelText(wheel->prizeLabel()), "07");
  EXPECT_EQ(wheel->arrow()->getName(), SpinWheelPopup::kMoreName);
  EXPECT_EQ(getCoin(), coins + 7) << "stored when the flight starts";
  EXPECT_EQ(barShows(0), coins);
  advance(1.7);  // 9.8 s
  EXPECT_EQ(barShows(0), coins + 7);
  EXPECT_FALSE(screen->lsTopPanel->isTouchEnabled());
  advance(0.3);  // 10.1 s
  EXPECT_TRUE(screen->lsTopPanel->isTouchEnabled());
  EXPECT_EQ(screen->areaPlate->getNumberOfRunningActions(), 0);
  EXPECT_FALSE(wheel->holdsMapLock());
}

// The extra spin: "GET ONE MORE" asks the host for the video and polls; the paid flag grants it (the
// arrow leaves, only the spin plate spins), and its prize closes the wheel 2 s after the prize step,
// giving the map and its bar back though the removal falls due with the lock's end.
TEST_F(Wheel, TheExtraSpinAfterTheVideoClosesTheWheel) {
  LevelScreen* screen = mapWithWheel(2, 15);
  SpinWheelPopup* wheel = wheelOf(screen);
  advance(2.5);
  tapSpin(wheel);
  advance(13.5);
  ASSERT_TRUE(wheel->arrow()->isVisible());
  EXPECT_EQ(labelText(wheel->arrowLabel()), "Watch Ad for free Spin");
  EXPECT_TRUE(wheel->videoIcon()->isVisible());
  const int ads = getDailyChallengeCompleteCount(DC_WATCH_AD);
  tapSpin(wheel);
  EXPECT_EQ(javaCalls.count("showVideoAd"), 1);
  EXPECT_EQ(savedString("TempItem"), "OneMoreSpin");
  advance(1.0);
  EXPECT_EQ(wheel->spinPlate()->getOpacity(), 255) << "nothing until the video pays";
  saveBool("OneMoreSpin", true);  // the host's reward callback
  step();
  EXPECT_FALSE(savedBool("OneMoreSpin"));
  EXPECT_EQ(wheel->spinPlate()->getOpacity(), 254);
  EXPECT_EQ(wheel->arrow()->getName(), SpinWheelPopup::kSpinName);
  EXPECT_GT(wheel->arrow()->getPositionX(), 10000.0f);
  EXPECT_EQ(getDailyChallengeCompleteCount(DC_WATCH_AD), ads + 1);

  engine::Random::instance().queueDraws({0, 1});  // a 0, k 1: segment 14
  const int coins = getCoin();
  tapOn(wheel->spinPlate());
  ASSERT_TRUE(wheel->holdsMapLock());
  advance(9.9);
  ASSERT_EQ(wheelOf(screen), wheel);
  EXPECT_EQ(getCoin(), coins + 1) << "segment 14 holds one coin";
  advance(0.3);
  EXPECT_EQ(wheelOf(screen), nullptr);
  EXPECT_TRUE(screen->lsTopPanel->isTouchEnabled());
  EXPECT_EQ(screen->areaPlate->getNumberOfRunningActions(), 0);
}

// However the wheel goes while its lock runs, the map and its bar come back at once.
TEST_F(Wheel, ARemovalDuringTheLockGivesTheMapBack) {
  LevelScreen* screen = mapWithWheel(0, 0);
  SpinWheelPopup* wheel = wheelOf(screen);
  advance(2.5);
  tapSpin(wheel);
  advance(9.9);
  ASSERT_FALSE(screen->lsTopPanel->isTouchEnabled());
  wheel->removeFromParent();
  EXPECT_TRUE(screen->lsTopPanel->isTouchEnabled());
  EXPECT_EQ(screen->areaPlate->getNumberOfRunningActions(), 0);
}

// A spin 1.2 s after the map is built keeps the bar locked until 10 s after the tap, although the map's
// own 2 s lock ends meanwhile; without a spin the map's release at 2 s frees it.
TEST_F(Wheel, TheMapsOwnReleaseDoesNotEndTheWheelsLock) {
  LevelScreen* screen = mapWithWheel(0, 0);
  SpinWheelPopup* wheel = wheelOf(screen);
  advance(1.2);
  wheel->protocol().dimmer()->stopAllActions();  // the wheel's dimmer idle: its taps are taken
  tapSpin(wheel);
  ASSERT_TRUE(wheel->holdsMapLock());
  advance(1.0);  // 2.2 s: the map released its own lock
  EXPECT_FALSE(screen->lsTopPanel->isTouchEnabled());
  advance(8.9);
  EXPECT_FALSE(screen->lsTopPanel->isTouchEnabled()) << "10 s after the tap is 11.2 s";
  advance(0.2);
  EXPECT_TRUE(screen->lsTopPanel->isTouchEnabled());

  CurrentLevel = 6;
  director().replaceScene(LevelScreen::createScene());
  step();
  advance(2.1);
  EXPECT_TRUE(map()->lsTopPanel->isTouchEnabled());
}

// Closing while the prize shows (after the lock) keeps the credit; a wheel off the map turns and shows
// its prize but credits nothing.
TEST_F(Wheel, CloseDuringThePrizeKeepsTheCreditAndOffTheMapNothingIsPaid) {
  LevelScreen* screen = mapWithWheel(1, 3);
  SpinWheelPopup* wheel = wheelOf(screen);
  advance(2.5);
  const int diamonds = getDiamond();
  tapSpin(wheel);
  advance(10.2);
  tapOn(wheel->closeButton());
  advance(1.2);
  EXPECT_EQ(wheelOf(screen), nullptr);
  EXPECT_EQ(barShows(1), diamonds + 4);

  freshHost();
  engine::Random::instance().queueDraws([] {
    std::vector<std::uint32_t> draws(32, 0);
    draws.push_back(0);
    draws.push_back(0);
    return draws;
  }());
  auto* loose = SpinWheelPopup::create();
  host->addChild(loose, 100);
  loose->ShowPopup();
  advance(1.5);
  const int coins = getCoin();
  tapOn(loose->arrow());
  advance(8.2);
  EXPECT_EQ(labelText(loose->prizeLabel()), "01");
  advance(2.0);
  EXPECT_EQ(getCoin(), coins);
}

// The map's entry chain offers the wheel once for every fifth level.
TEST_F(Wheel, TheMapOffersItOnceEveryFifthLevel) {
  const auto enterAfter = [this](int level) {
    CurrentLevel = level;
    CurrentPhase = 1;
    director().replaceScene(LevelScreen::createScene());
    step();
    return wheelOf(map());
  };
  SpinWheelPopup* wheel = enterAfter(5);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->getLocalZOrder(), 100);
  EXPECT_EQ(wheel->getTag(), engine::Node::kInvalidTag);
  EXPECT_TRUE(savedBool("SpinOpen5"));
  EXPECT_EQ(enterAfter(5), nullptr) << "once";
  EXPECT_EQ(enterAfter(7), nullptr);
  EXPECT_NE(enterAfter(10), nullptr);
}

// The wheel at rest. The "Spin" plate stands over the wheel's top slices and the arrow over its left
// rim, so whichever amounts come to rest under them meet the plate, the arrow and their words; while a
// prize shows, the rays spread over the whole wheel at twice their size, and the prize's amount stands
// over the slices at the wheel's right.
engine_test::LayoutRules wheelRules(SpinWheelPopup* wheel) {
  engine_test::LayoutRules rules = rewards_test::popupRules();
  rules.neverCovering = {"HandIndicaiton.png"};
  rules.allowed = {{"text overlap", "*", "\"Spin\""},       {"covered text", "*", "Spintxt.png"},
                   {"text overlap", "*", "\"Tap to Spin\""}, {"covered text", "*", "SPIN"},
                   {"covered text", "*", "Levescreen_LevelRays.png"}};
  if (wheel->prizeLabel()) rules.allowed.push_back({"text overlap", "*", "\"" + wheel->prizeLabel()->getString() + "\""});
  return rules;
}

TEST_F(Wheel, Screenshots) {
  engine::Random::instance().seed(7);
  CurrentLevel = 10;
  CurrentPhase = 1;
  director().replaceScene(LevelScreen::createScene());
  step();
  SpinWheelPopup* wheel = wheelOf(map());
  ASSERT_NE(wheel, nullptr);
  advance(2.6);
  rewardScreenshot("wheel_ready", wheel, wheelRules(wheel));
  tapSpin(wheel);
  advance(8.4);
  rewardScreenshot("wheel_prize", wheel, wheelRules(wheel));
}

}  // namespace
