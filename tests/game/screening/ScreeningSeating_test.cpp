// Customers come in at the door, wait at an entry place with their seat in the bubble and are led to
// it by taps; the pool of free seats and the mends that keep one seat for one customer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ScreeningFixture.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/audio/Audio.h"
#include "engine/backends/headless/RecordingAudio.h"
#include "engine/scene/Sprite.h"
#include "rules/EntryInterval.h"
#include "rules/ItemConfig.h"

namespace screening_test {
namespace {

using engine::Vec2;

// Plays the walk from door to seat with taps and direct calls to CharacterEntry, and checks what
// the hall and its tables hold after each step. A level opened by startWithOrders brings in its
// first customer by itself, and the seat promised to it comes first in its activities, so the
// tests read the seat with getActivity before they tap. Later tests work on the pool of chairs,
// which is a snapshot: a chair taken after it was built can still be drawn. Occupancy lives in the
// seat tables and the order lists in the global CarActivity, so both are checked beside the
// customer.
constexpr const char* kVoice = "female character expression.mp3";

// Compares frame pointers, as the cache keeps one frame for each name. The icon's own frame must
// be non-null first, so an icon without a frame cannot match a name the cache does not know.
bool shows(const engine::Sprite* icon, int code) {
  return icon && icon->getSpriteFrame() &&
         icon->getSpriteFrame() == engine::SpriteFrameCache::getInstance().getSpriteFrameByName(getThinkingPopupNameUsingType(code));
}

// Counts over the whole recording, not since the last call. A test that cares about one action
// takes the count before it and compares afterwards.
int played(const char* effect) {
  const auto effects = engine::Audio::instance().recording()->effectsPlayed();
  return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
}

class ScreeningSeatingTest : public ScreeningFixture {
 protected:
  // Holds the chair with the servant standing in for a seated customer.
  void occupy(int seat) {
    // Flag and occupant are set together, so the chair looks taken whichever of the two is read.
    hall->seatTable(seat)->setEmptyAtIndex(0, false);
    hall->seatTable(seat)->setCharacter(0, hall->getServant());
  }
  // Turns back the flag alone; this helper makes no call that removes the servant as occupant.
  void release(int seat) { hall->seatTable(seat)->setEmptyAtIndex(0, true); }
};

TEST_F(ScreeningSeatingTest, ACustomerComesInAtTheDoorAndWaitsWithItsSeatInTheSmallBubble) {
  ASSERT_NE(startWithOrders({P3_BURGER}), nullptr);
  Character* c = first();
  ASSERT_NE(c, nullptr) << "the first customer enters as the level opens";
  EXPECT_EQ(c->getLocalZOrder(), 102);
  EXPECT_EQ(c->getDestination(), P3_ENTRY_SLOT_1);
  EXPECT_EQ(hall->entryTable(P3_ENTRY_SLOT_1)->getCharacter(0), c) << "the place is held from the start";
  const int seat = c->getActivity();
  ASSERT_TRUE(isSeat(seat));
  // The seat is put in front of the food: {P3_BURGER} has become {seat, P3_BURGER}, which is why
  // getActivity gave the seat above.
  EXPECT_EQ(c->getActivities(), (std::vector<int>{seat, P3_BURGER}));
  EXPECT_EQ(CarActivity[0], c->getActivities()) << "the level's order list holds the seat too";
  ASSERT_EQ(waitAtEntry(CUSTOMER_TAG_BASE), c);
  EXPECT_TRUE(c->getPose(Character::FRONT_STAND)->isVisible());
  EXPECT_TRUE(shows(c->getSmallIcon(), seat));
  EXPECT_GT(c->getSmallBubble()->getScale(), 0.0f) << "the seat shows in the small bubble";
  EXPECT_NE(c->getSmallBubble()->getChildByTag(Character::kSeatLabelTag), nullptr) << "with its label";
  EXPECT_EQ(played(kVoice), 1) << "the first customer greets";
}

TEST_F(ScreeningSeatingTest, TheRightSeatTakesTheCustomerThereAndItOrdersItsFood) {
  ASSERT_NE(startWithOrders({P3_BURGER, P3_WATER}), nullptr);
  Character* c = waitAtEntry(CUSTOMER_TAG_BASE);
  ASSERT_NE(c, nullptr);
  const int seat = c->getActivity();
  tapCustomer(c);
  ASSERT_EQ(hall->getSelectedCustomer(), c);
  EXPECT_TRUE(c->isGlowing());
  tapSeat(seat);
  EXPECT_EQ(hall->getSelectedCustomer(), nullptr);
  EXPECT_EQ(hall->seatTable(seat)->getCharacter(0), c) << "the seat is taken from the tap on";
  EXPECT_NE(hall->getChair(seat)->getChildByTag(TAG_EFFECT), nullptr) << "the chair glows while it walks";
  EXPECT_TRUE(hall->entryTable(P3_ENTRY_SLOT_1)->isEmptyAtIndex(0)) << "its entry place is free again";
  ASSERT_TRUE(runUntil([&] { return seatedAndOrdering(c); }, 60.0));
  EXPECT_EQ(hall->getChair(seat)->getChildByTag(TAG_EFFECT), nullptr) << "the glow goes when it sits";
  // The sitting offset depends on who came and where it sits, and both vary with the random draws,
  // so the expected point is worked out here instead of being fixed.
  const bool corner = c->getCharacterName() == "Dedude" && (seat == P3_SEAT_A6 || seat == P3_SEAT_A7);
  EXPECT_EQ(c->getPose(Character::FRONT_SIT)->getPosition(), corner ? Vec2(4, -4) : Vec2(0, -8));
  EXPECT_TRUE(c->getPose(Character::FRONT_SIT)->isVisible());
  EXPECT_EQ(c->getActivity(), P3_BURGER);
  EXPECT_TRUE(shows(c->getBigIcon(), P3_BURGER)) << "the first food in the big bubble";
  // No food has been eaten yet, so the total is the seat's coins alone.
  EXPECT_EQ(c->getTotalCoins(), getActivityCoin(seat)) << "the seat's coins count towards its payment";
}

TEST_F(ScreeningSeatingTest, AWrongSeatATakenSeatAndAWalkingCustomer) {
  ASSERT_NE(startWithOrders({P3_BURGER}), nullptr);
  Character* c = waitAtEntry(CUSTOMER_TAG_BASE);
  ASSERT_NE(c, nullptr);
  const int seat = c->getActivity();
  // Must differ from the promised seat: A1 serves unless A1 itself was promised, and then its
  // neighbour does.
  const int other = seat == P3_SEAT_A1 ? P3_SEAT_A1 + 1 : P3_SEAT_A1;

  tapCustomer(c);
  tapSeat(other);
  EXPECT_EQ(hall->getSelectedCustomer(), nullptr) << "another seat only clears the selection";
  EXPECT_FALSE(c->isGlowing());
  EXPECT_EQ(c->getDestination(), P3_ENTRY_SLOT_1);
  EXPECT_EQ(hall->getChair(other)->getChildByTag(TAG_EFFECT), nullptr);

  tapCustomer(c);
  tapCustomer(c);
  EXPECT_EQ(hall->getSelectedCustomer(), nullptr) << "a second tap on a standing customer clears it";

  // The servant takes the promised chair, so the right seat is tapped but cannot be given.
  occupy(seat);
  tapCustomer(c);
  tapSeat(seat);
  EXPECT_EQ(hall->getSelectedCustomer(), c) << "a taken seat keeps the selection";
  EXPECT_NE(hall->getChildByTag(TAG_NO_SPACE), nullptr) << "\"No Space\" floats at the chair";
  EXPECT_EQ(c->getDestination(), P3_ENTRY_SLOT_1);

  // No new tap on the customer is needed: the selection outlived the refused seat, so freeing the
  // chair and tapping it again sends the customer off.
  release(seat);
  tapSeat(seat);
  ASSERT_TRUE(c->hasWalkLeft());
  step(10);
  tapCustomer(c);
  EXPECT_FALSE(c->isGlowing()) << "a walking customer cannot be selected";
  EXPECT_EQ(hall->getSelectedCustomer(), nullptr);
}

TEST_F(ScreeningSeatingTest, ASeatTapWithoutASelectionGlowsTheChairAndSendsTheServant) {
  ASSERT_NE(startWithOrders({P3_BURGER}), nullptr);
  // Taken before the tap, so sounds from the opening of the level do not count.
  const int wrongPutsBefore = played("wrong put.mp3");
  tapSeat(P3_SEAT_C10);
  EXPECT_NE(hall->getChair(P3_SEAT_C10)->getChildByTag(TAG_EFFECT), nullptr);
  Character* servant = hall->getServant();
  EXPECT_EQ(servant->getDestination(), P3_SEAT_C10);
  ASSERT_TRUE(runUntil([&] { return servantIdle(); }, 60.0));
  EXPECT_LT(servant->getPosition().distance(hall->getPositionUsingTag(P3_SEAT_C10, true, 0)), 32.0f)
      << "it serves from the aisle";
  EXPECT_EQ(hall->getChair(P3_SEAT_C10)->getChildByTag(TAG_EFFECT), nullptr) << "its arrival takes the glow away";
  EXPECT_EQ(played("wrong put.mp3"), wrongPutsBefore) << "an empty seat does not shake the stock";
  EXPECT_TRUE(servant->getPose(Character::CROSS)->isVisible()) << "idle again";
}

TEST_F(ScreeningSeatingTest, ThreeWaitingCustomersHoldTheEntryUntilOneIsSeated) {
  // The entry's ticks are called at once: on the level's schedule the first customers' patience would
  // run out meanwhile.
  ASSERT_NE(startWithOrders({P3_BURGER}, 4), nullptr);
  // With the customer that came in at the opening, these two calls fill the three entry places.
  hall->CharacterEntry();
  hall->CharacterEntry();
  ASSERT_EQ(hall->enteredCustomers(), 3);
  for (int k = 0; k < 3; ++k) ASSERT_NE(waitAtEntry(CUSTOMER_TAG_BASE + k), nullptr);
  hall->CharacterEntry();
  EXPECT_EQ(hall->enteredCustomers(), 3) << "no place free, nobody enters";
  EXPECT_EQ(played(kVoice), 1) << "only the first of the three greets";
  Character* second = hall->customerWithTag(CUSTOMER_TAG_BASE + 1);
  // Leading away the second customer, not the first, shows that the fourth gets the place that was
  // freed, P3_ENTRY_SLOT_1 + 1.
  ASSERT_TRUE(leadToSeat(second));
  hall->CharacterEntry();
  ASSERT_NE(waitAtEntry(CUSTOMER_TAG_BASE + 3), nullptr) << "the fourth takes the freed place";
  EXPECT_EQ(hall->customerWithTag(CUSTOMER_TAG_BASE + 3)->getDestination(), P3_ENTRY_SLOT_1 + 1);
  EXPECT_EQ(played(kVoice), 2) << "the fourth greets";
}

TEST_F(ScreeningSeatingTest, ThePoolIsRefilledFromTheFreeChairsWhenFewerThanTwoRemain) {
  ASSERT_NE(startWithOrders({P3_BURGER}), nullptr);
  // The first entry built the pool from all 27 chairs and took one.
  ASSERT_EQ(hall->getChairPool().size(), 26u);
  // Taken after the pool was built, so the snapshot does not know of it.
  occupy(P3_SEAT_B10);
  std::set<int> drawn;
  while (hall->getChairPool().size() > 1) drawn.insert(hall->getRandomChairNo());
  EXPECT_EQ(drawn.size(), 25u) << "a snapshot: it hands out the seat taken since";
  // One chair is left in the pool, below the limit of two, so this draw rebuilds it first. B10 is
  // out, but the seat promised to the waiting customer still counts as free: 27 - 1 = 26 chairs,
  // and 25 after the draw.
  const int next = hall->getRandomChairNo();
  EXPECT_TRUE(isSeat(next));
  EXPECT_NE(next, P3_SEAT_B10) << "a rebuilt pool leaves out the taken chair";
  EXPECT_EQ(hall->getChairPool().size(), 25u) << "rebuilt from the 26 free chairs, one handed out";
  // With every chair taken a rebuild finds nothing, so the draw must answer -1 and not a seat
  // code.
  for (int seat = P3_SEAT_A1; seat <= P3_SEAT_C10; ++seat) occupy(seat);
  while (!hall->getChairPool().empty()) (void)hall->getRandomChairNo();
  EXPECT_EQ(hall->getRandomChairNo(), -1) << "no chair free";
}

// With two chairs left, the pool's snapshot can offer the seat already promised to the first customer;
// entry draws again, so the two customers are promised different seats, and the third waits at the
// door's side of the level until a seat frees, keeping its order list.
TEST_F(ScreeningSeatingTest, NoTwoCustomersArePromisedOneSeatAndNobodyEntersWithoutOne) {
  for (std::uint64_t seed = 0; seed < 6; ++seed) {
    SCOPED_TRACE(seed);
    // Seeded before the level starts, because the first customer's seat is drawn during the
    // opening.
    engine::Random::instance().seed(kRandomSeed + seed);
    ASSERT_NE(startWithOrders({P3_WATER}, 3), nullptr);
    Character* firstCustomer = first();
    const int promised = firstCustomer->getActivity();
    // 0 means no spare chosen yet, which works because no seat code is 0. The spare becomes the
    // lowest seat that was not promised: A1, or A1 + 1 when A1 was promised.
    int spare = 0;
    for (int seat = P3_SEAT_A1; seat <= P3_SEAT_C10; ++seat) {
      if (seat == promised) continue;
      if (!spare) {
        spare = seat;
        continue;
      }
      // Takes 27 - 2 = 25 chairs. They are still in the pool built at the opening, so the next
      // entry has to draw past them to reach the spare.
      occupy(seat);
    }
    hall->CharacterEntry();
    Character* second = hall->customerWithTag(CUSTOMER_TAG_BASE + 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getActivity(), spare) << "the one seat neither taken nor promised";
    hall->CharacterEntry();
    EXPECT_EQ(hall->enteredCustomers(), 2) << "every seat is taken or promised: nobody enters";
    EXPECT_EQ(CarActivity[2], std::vector<int>{P3_WATER}) << "the third order list waits as it was";
    // The chair freed must be one that was occupied. The spare lies in row A, so C1 + 4 can at
    // most be the promised seat, and then C1 + 5 is freed instead.
    release(P3_SEAT_C1 + 4 == spare || P3_SEAT_C1 + 4 == promised ? P3_SEAT_C1 + 5 : P3_SEAT_C1 + 4);
    hall->CharacterEntry();
    Character* third = hall->customerWithTag(CUSTOMER_TAG_BASE + 2);
    ASSERT_NE(third, nullptr) << "a freed seat lets the next one in";
    EXPECT_TRUE(isSeat(third->getActivity()));
    EXPECT_TRUE(std::set<int>({promised, spare, third->getActivity()}).size() == 3);
  }
}

TEST_F(ScreeningSeatingTest, OnceTheTargetHasEnteredNoFurtherOrderListIsRead) {
  ASSERT_NE(startWithOrders({P3_WATER}, 1), nullptr);
  // A second list behind a target of one customer; were it read, a seat would appear in front of
  // the burger.
  CarActivity[1] = {P3_BURGER};
  advance(3 * getCustomerEntryInterval());
  EXPECT_EQ(hall->enteredCustomers(), 1);
  EXPECT_EQ(CarActivity[1], std::vector<int>{P3_BURGER}) << "no seat put in front of a list past the target";
}

}  // namespace
}  // namespace screening_test
