// The stations and the refill point: taps take items into the stock and queue the servant, the four
// counters run down and are refilled by flying copies, and the servant's queue runs its tasks.
#include <gtest/gtest.h>

#include "ScreeningFixture.h"
#include "display/TopPanel.h"
#include "engine/core/Color.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "playarea/ServantAnimation.h"

namespace screening_test {
namespace {

using engine::Vec2;

// Adds to the shared fixture the handler's plain answer to a tap, a count of usable stock slots,
// and a way to force a counter, so a case can start from chosen numbers without tapping down to
// them.
class ScreeningStockTest : public ScreeningFixture {
 protected:
  // The handler's own answer for a tap at the centre of `node`.
  bool touchAnswer(const engine::Node* node) {
    engine::Touch touch;
    // The touch goes straight to the hall's handler because the boolean it returns is what the
    // cases compare; the node's centre is first turned into view space, and the design height goes
    // with it.
    touch.setTouchInfo(0, toViewSpace(centreOfNode(node)), kDesignHeight);
    return hall->onTouchesBegan(&touch, nullptr);
  }
  // A slot is free only when its box is visible and pure white and its icon exists but is hidden.
  // Hidden or tinted boxes are left out, so the result can be lower than kStockSlots.
  int freeStockSlots() const {
    int n = 0;
    for (int k = 0; k < kStockSlots; ++k) {
      engine::Sprite* box = hall->getTopPanel()->getStockBox(k);
      engine::Sprite* icon = hall->getTopPanel()->getStockIcon(k);
      if (box && box->isVisible() && box->getColor() == engine::Color3B::WHITE && icon && !icon->isVisible()) ++n;
    }
    return n;
  }
  // Tag and text are written together so that they agree; changing one alone would leave the
  // number on show different from the one kept in the tag.
  void setCounter(int code, int n) {
    engine::Label* label = hall->getStockLabel(code);
    label->setTag(n);
    label->setString(std::to_string(n));
  }
};

TEST_F(ScreeningStockTest, ACounterRunsDownToEmptyThenOnlyTheArrowBobs) {
  ASSERT_NE(startWithOrders({P3_BURGER}), nullptr);
  // Two uses are left, so the first tap ends at 1 with the station at full opacity, and the second
  // ends at 0 with the opacity down to 100.
  setCounter(P3_POPCORN, 2);
  tapStation(P3_POPCORN);
  EXPECT_EQ(hall->stockCount(P3_POPCORN), 1);
  EXPECT_EQ(hall->getStockLabel(P3_POPCORN)->getString(), "1");
  EXPECT_EQ(hall->getStation(P3_POPCORN)->getOpacity(), 255);
  tapStation(P3_POPCORN);
  EXPECT_EQ(hall->stockCount(P3_POPCORN), 0);
  EXPECT_EQ(hall->getStation(P3_POPCORN)->getOpacity(), 100) << "the emptied station dims";
  // The length is taken after the two taps that succeed, so whatever they left waiting is not
  // counted against the third one.
  const std::size_t queued = hall->getServantQueue().size();
  tapStation(P3_POPCORN);
  step();
  EXPECT_EQ(hall->stockCount(P3_POPCORN), 0);
  EXPECT_EQ(hall->getServantQueue().size(), queued) << "an empty counter queues nothing";
  EXPECT_TRUE(hall->getRefillArrow()->isVisible()) << "the arrow points at the refill";
  // Twenty bobs of 0.6 s make 12 s; the extra half second keeps the check clear of the last frame.
  advance(20 * 0.6 + 0.5);
  EXPECT_FALSE(hall->getRefillArrow()->isVisible()) << "and hides after twenty bobs";
}

TEST_F(ScreeningStockTest, AFullStockRefusesTheTapAndCountsNothing) {
  ASSERT_NE(startWithOrders({P3_BURGER}), nullptr);
  // The panel is asked for its free slots rather than a number being assumed, so the loop fills
  // exactly what is open at this moment.
  const int slots = freeStockSlots();
  ASSERT_GT(slots, 0);
  // Filling up with water leaves the burger counter at 5, so a refused burger tap that still cost
  // a use would show in the check below.
  for (int k = 0; k < slots; ++k) EXPECT_TRUE(touchAnswer(hall->getStation(P3_WATER)));
  const std::size_t queued = hall->getServantQueue().size();
  EXPECT_FALSE(touchAnswer(hall->getStation(P3_BURGER))) << "no free slot: the handler says no";
  EXPECT_EQ(hall->stockCount(P3_BURGER), 5);
  // A second kind of item is refused as well, which ties the refusal to the full stock and not to
  // the burger station.
  EXPECT_FALSE(touchAnswer(hall->getStation(P3_TISSUE)));
  EXPECT_EQ(hall->getServantQueue().size(), queued) << "nothing queued";
}

TEST_F(ScreeningStockTest, TheServantFetchesFromAStationAndStaysFreeWhileItWorks) {
  ASSERT_NE(startWithOrders({P3_BURGER}), nullptr);
  Character* servant = hall->getServant();
  // The servant starts within reach of the fries.
  tapStation(P3_FRENCH_FRIES);
  EXPECT_FALSE(servant->hasWalkLeft());
  EXPECT_TRUE(servant->getPose(Character::SIDE_STAND)->isVisible()) << "the fries are worked side on";
  EXPECT_FALSE(servant->isBusyCharacter()) << "not busy at a station";
  advance(0.4);
  EXPECT_TRUE(hall->getTopPanel()->isItemExist(P3_FRENCH_FRIES)) << "the fetched item is usable";
  // The work has to outlast the 0.4 s already spent on it. With a shorter animation the tissue tap
  // would come after the work and prove nothing about the servant being free during it.
  ASSERT_GT(durationOn(servant, Character::SIDE_STAND, "Work"), 0.5f);
  tapStation(P3_TISSUE);
  // An empty queue together with walk left means that the task was taken up and begun, not parked
  // until the animation ended.
  EXPECT_TRUE(hall->getServantQueue().empty()) << "a task tapped during the work starts at once";
  EXPECT_TRUE(servant->hasWalkLeft());
  // The destination is asked for beside idleness, so the wait cannot end on a servant idle at
  // another station; 30 s is only the limit.
  ASSERT_TRUE(runUntil([&] { return servantIdle() && servant->getDestination() == P3_TISSUE; }, 30.0));
  EXPECT_TRUE(servant->getPose(Character::BACK_STAND)->isVisible()) << "other stations are worked from behind";
  // The length is read from the pose's own animation, with 0.1 s to spare, so the case follows a
  // change in its timing.
  advance(durationOn(servant, Character::BACK_STAND, "Work") + 0.1);
  EXPECT_TRUE(hall->getTopPanel()->isItemExist(P3_TISSUE));
  EXPECT_TRUE(servant->getPose(Character::CROSS)->isVisible()) << "idle once the work is over";
}

TEST_F(ScreeningStockTest, TheSameStationTwiceIsFetchedWhereTheServantStands) {
  ASSERT_NE(startWithOrders({P3_BURGER}), nullptr);
  Character* servant = hall->getServant();
  tapStation(P3_BURGER);
  tapStation(P3_BURGER);
  ASSERT_TRUE(runUntil([&] { return servantIdle(); }, 30.0));
  const Vec2 at = servant->getPosition();
  tapStation(P3_BURGER);
  EXPECT_FALSE(servant->hasWalkLeft()) << "bound for the same code: the arrival is at once";
  EXPECT_EQ(servant->getPosition(), at);
  advance(0.5);
  // Three taps in all: three items are in the stock, and the counter has gone from 5 to 2.
  EXPECT_EQ(hall->getTopPanel()->getTotalStockItem(), 3);
  EXPECT_EQ(hall->stockCount(P3_BURGER), 2);
}

// Counters 5, 3, 0, 5: the refill sends 2 + 5 copies 0.2 s apart that land 0.5 s after leaving, and
// every counter ends full. A second refill while they fly sends nothing more, and the point turns grey.
TEST_F(ScreeningStockTest, TheRefillSendsOneCopyPerMissingUseAndNeverOverfills) {
  ASSERT_NE(startWithOrders({P3_BURGER}), nullptr);
  // The drinks lack 5 - 3 = 2 and the fries 5 - 0 = 5, which makes the seven copies expected
  // below; the other two counters stay full.
  setCounter(P3_COLD_DRINK, 3);
  setCounter(P3_FRENCH_FRIES, 0);
  // A frame runs on the new counters before the point's colour is read, and again after the refill
  // before it is expected to be grey.
  step();
  ASSERT_EQ(hall->getRefillPoint()->getColor(), engine::Color3B::WHITE);
  tapNode(hall->getRefillPoint());
  ASSERT_TRUE(runUntil([&] { return hall->copiesInFlight() > 0; }, 30.0));
  EXPECT_EQ(hall->copiesInFlight(), 7);
  EXPECT_FALSE(hall->getServant()->isBusyCharacter()) << "not busy during a refill";
  // The servant stands there, free: the second refill runs at once, with the copies in the air.
  tapNode(hall->getRefillPoint());
  EXPECT_TRUE(hall->getServantQueue().empty());
  EXPECT_EQ(hall->copiesInFlight(), 7) << "copies in flight count as present";
  // The seventh copy leaves at 6 x 0.2 = 1.2 s and lands at 1.7 s. Stopping 0.15 s short of that
  // finds it in the air, and 0.3 s more takes the clock past its landing.
  advance(6 * 0.2 + 0.5 - 0.15);
  EXPECT_GT(hall->copiesInFlight(), 0) << "the last copy is still flying";
  advance(0.3);
  EXPECT_EQ(hall->copiesInFlight(), 0);
  // The loop relies on the codes of the four counted items following one another from burger to
  // popcorn.
  for (int code = P3_BURGER; code <= P3_POPCORN; ++code) {
    EXPECT_EQ(hall->stockCount(code), 5) << code;
    EXPECT_EQ(hall->getStockLabel(code)->getString(), "5");
  }
  EXPECT_EQ(hall->getStation(P3_FRENCH_FRIES)->getOpacity(), 255);
  step();
  EXPECT_NE(hall->getRefillPoint()->getColor(), engine::Color3B::WHITE) << "grey once full";
  const std::size_t queued = hall->getServantQueue().size();
  tapNode(hall->getRefillPoint());
  EXPECT_EQ(hall->getServantQueue().size(), queued) << "a grey refill point takes no tap";
}

}  // namespace
}  // namespace screening_test
