// One customer at a time through the food court, played by taps: each wish from entry to payment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoodCourtFixture.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/storage/UserDefault.h"
#include "minigames/Phase2PepsiSelectPopup.h"
#include "minigames/Phase2PopCornSelectPopup.h"
#include "rules/ItemConfig.h"

namespace court_test {
namespace {

// Plays a one-customer level for each row of a table and checks the trail that customer leaves.
// The loop alternates between reading the customer's state and letting the player act for one
// turn, until the top panel counts one served customer or 120 game seconds pass. What it gathered,
// namely the first mini-game's name, the sequence of wishes and any visit to the second chair
// pair, is then compared with the row. The walk to the exit and the end of the level are awaited
// last, in that order.
class CourtFlowTest : public FoodCourtFixture {
 protected:
  // The casts are tried in turn and the first match names the game. A null pointer or another type
  // of game gives "?", which matches no row and so fails the comparison.
  static std::string miniGameName(MiniGameFrame* game) {
    if (dynamic_cast<Phase2PepsiSelectPopup*>(game)) return "Phase2PepsiSelectPopup";
    if (dynamic_cast<Phase2PopCornSelectPopup*>(game)) return "Phase2PopCornSelectPopup";
    if (dynamic_cast<Phase2PepsiFlavorPopup*>(game)) return "Phase2PepsiFlavorPopup";
    if (dynamic_cast<Phase2PopCornFlavorPopup*>(game)) return "Phase2PopCornFlavorPopup";
    if (dynamic_cast<Phase2PopCornMakingPopup*>(game)) return "Phase2PopCornMakingPopup";
    return "?";
  }
};

// Each row's customer walks in, is served all its wishes by a player who reads them, pays and leaves.
TEST_F(CourtFlowTest, EachWishFromEntryToPayment) {
  struct Row {
    const char* what;
    std::vector<int> orders;
    int popcornTurn = 0;  // the stored rotations before the level
    int drinkTurn = 0;
    const char* game = "";  // the mini-game the machine opens
    bool firstChairTaken = false;  // the customer takes the second outside chair pair
  };
  const std::vector<Row> rows = {
      {"popcorn, size game", {P2_POPCORN, P2_CHARACTER}, 0, 0, "Phase2PopCornSelectPopup"},
      {"popcorn, flavour game", {P2_POPCORN, P2_CHARACTER}, 1, 0, "Phase2PopCornFlavorPopup"},
      {"popcorn, making game", {P2_POPCORN, P2_CHARACTER}, 2, 0, "Phase2PopCornMakingPopup"},
      {"soft drink, size game", {P2_POPCORN_FLAVOUR, P2_CHARACTER}, 0, 0, "Phase2PepsiSelectPopup"},
      {"soft drink, flavour game", {P2_POPCORN_FLAVOUR, P2_CHARACTER}, 0, 1, "Phase2PepsiFlavorPopup"},
      {"pizza", {P2_SERVING_TABEL, P2_PIZZA}},
      {"burger", {P2_SERVING_TABEL, P2_BURGER}},
      {"nachos, green sauce", {P2_SERVING_TABEL, P2_GREEN_SAUCE}},
      {"nachos, red sauce", {P2_SERVING_TABEL, P2_RED_SAUCE}},
      {"water", {P2_WAITING_CHAIR_1, P2_BOTTLE}},
      {"coffee", {P2_WAITING_CHAIR_1, P2_CUP}},
      {"newspaper", {P2_WAITING_CHAIR_1, P2_NEWSPAPER}},
      {"tissue", {P2_WASHBESIN, P2_TISSUE}},
      {"shampoo", {P2_WASHBESIN, P2_SHAMPOO}},
      {"water, then a newspaper on the same chair", {P2_WAITING_CHAIR_1, P2_BOTTLE, P2_WAITING_CHAIR_1, P2_NEWSPAPER}},
      {"water at the second pair", {P2_WAITING_CHAIR_1, P2_BOTTLE}, 0, 0, "", true},
      {"coffee at the second pair", {P2_WAITING_CHAIR_1, P2_CUP}, 0, 0, "", true},
      {"newspaper at the second pair", {P2_WAITING_CHAIR_1, P2_NEWSPAPER}, 0, 0, "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    auto& store = engine::UserDefault::getInstance();
    // Popcorn turns 0, 1 and 2 select the size, flavour and making games, drink turns 0 and 1 size
    // and flavour. Both keys are written before each start, so no row depends on what an earlier
    // one stored.
    store.setIntegerForKey(kPopcornGameKey, row.popcornTurn);
    store.setIntegerForKey(kDrinkGameKey, row.drinkTurn);
    ASSERT_NE(startWithOrders(row.orders), nullptr);
    Character* c = customer();
    ASSERT_NE(c, nullptr);
    // Nobody sits there: marking place 0 as taken is enough to make the player look for a free
    // second pair.
    if (row.firstChairTaken) court->stationTable(P2_WAITING_CHAIR_1)->setEmptyAtIndex(0, false);
    bool served = false;
    std::string opened;
    std::vector<int> wishes;
    bool sawSecondPair = false;
    for (double t = 0; t < 120 && !served; t += CourtPlayer::kTurn) {
      // The lookup by tag guards `c`, which is read here only while the court still holds the
      // customer.
      if (court->customerWithTag(P2_CUSTOMER_TAG_BASE) && c->getDestination() == P2_WAITING_CHAIR_2) sawSecondPair = true;
      // Only a change is recorded, so a wish that lasts many turns appears once. Two equal wishes
      // in a row would merge into one entry.
      if (court->customerWithTag(P2_CUSTOMER_TAG_BASE) && (wishes.empty() || wishes.back() != c->getActivity()))
        wishes.push_back(c->getActivity());
      if (MiniGameFrame* game = play_test::openMiniGame(court); game && opened.empty()) opened = miniGameName(game);
      // One look at the court by a player serving one task at a time.
      playLevel(CourtPlayer::kTurn, CourtPlayer::Style{});
      served = court->getTopPanel()->getServedCustomer() == 1;
    }
    EXPECT_TRUE(served) << "wish " << c->getActivity() << " at " << c->getDestination();
    EXPECT_EQ(opened, row.game);
    // The check works both ways: a customer who finds the first pair free must not turn up at the
    // second.
    EXPECT_EQ(sawSecondPair, row.firstChairTaken) << "the second pair serves the same wishes";
    std::vector<int> expected = row.orders;
    // An activity of -1 means no wish is left. The water row therefore expects P2_WAITING_CHAIR_1,
    // P2_BOTTLE, -1.
    expected.push_back(-1);
    EXPECT_EQ(wishes, expected) << "each wish shows in its turn";
    EXPECT_GT(getPlayareaCoins(), 0);
    EXPECT_TRUE(runUntil([&] { return court->customerWithTag(P2_CUSTOMER_TAG_BASE) == nullptr; }, 60.0))
        << "the paid customer leaves by the exit";
    EXPECT_TRUE(runUntil([&] { return court->getChildByTag(TAG_MODAL_POPUP) != nullptr; }, 5.0)) << "the level ends";
  }
}

}  // namespace
}  // namespace court_test
