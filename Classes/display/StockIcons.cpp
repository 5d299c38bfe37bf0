/*
 * Turns an activity code into an icon name with one lookup table per play area, chosen by the
 * global CurrentPhase at the time of the call. The same code can therefore give different results
 * in different phases. Seat codes are answered by a range test instead of table entries, and a
 * failed lookup ends in the shared fallback icon.
 */
#include "display/StockIcons.h"

#include <map>

#include "rules/ActivityCodes.h"
#include "rules/GameGlobals.h"
#include "services/TextFormat.h"
#include "engine/platform/Device.h"

namespace {

// The wash basin of the food court uses this same frame, so seeing it there does not by itself
// mean that an entry is missing.
const char* const kFallbackIcon = "P2_Thinking_Item_Stock_12.png";
// The two limits are inclusive and cover 27 codes, the same range that the hint table gives to the
// seats. Both have to change together if seats are added.
constexpr int kFirstSeat = 3339;
constexpr int kLastSeat = 3365;

const std::map<int, const char*>& ticketHallIcons() {
  static const std::map<int, const char*> icons = {
      {P1_GLASS, "P1_Stock_glass.png"},
      {P1_CARD, "P1_Stock_Card.png"},
      {P1_VIP_STAMP, "P1_Stock_vipstemp.png"},
      {P1_NEWSPAPER, "P1_Stock_newspaper.png"},
      {P1_TICKET_RED, "P1_Thinking_ticketred_Combo2.png"},
      {P1_TICKET_GREEN, "P1_Thinking_ticketgreen_Combo2.png"},
      {P1_RING, "P1_Stock_ring.png"},
      {P1_TICKET_BLUE, "P1_Thinking_ticketblue_Combo2.png"},
      {P1_STAMP, "P1_Stock_stemp.png"},
      {PAY_COIN, "Thinking_Coin.png"},
      {P1_CHARACTER, "P1_Thinking_Character.png"},
      {P1_TICKET_MACHINE, "P1_Stock_machine.png"},
      {P1_TICKET_COUNTER, "P1_Stock_ticketcounter.png"},
      {P1_READING_CHAIR, "P1_Stock_chair.png"},
  };
  return icons;
}

const std::map<int, const char*>& foodCourtIcons() {
  static const std::map<int, const char*> icons = {
      {P2_POPCORN, ""},
      {P2_POPCORN_FLAVOUR, ""},
      {P2_PIZZA, "P2_Thinking_Item_Stock_2.png"},
      {P2_BURGER, "P2_Thinking_Item_Stock_1.png"},
      {P2_BOTTLE, "P2_Thinking_Item_Stock_13.png"},
      {P2_CUP, "P2_Thinking_Item_Stock_8.png"},
      {P2_TISSUE, "P2_Thinking_Item_Stock_11.png"},
      {P2_SHAMPOO, "P2_Thinking_Item_Stock_6.png"},
      {P2_NEWSPAPER, "P2_Thinking_Item_Stock_3.png"},
      {P2_GREEN_SAUCE, "P2_Thinking_Item_Stock_5.png"},
      {P2_CHIPS, "P2_Thinking_Item_Stock_5.png"},
      {P2_RED_SAUCE, "P2_Thinking_Item_Stock_4.png"},
      {P2_SERVING_TABEL, "P2_Thinking_Item_Stock_9.png"},
      {P2_WAITING_CHAIR_1, "P2_Thinking_Item_Stock_7.png"},
      {P2_WAITING_CHAIR_2, "P2_Thinking_Item_Stock_7.png"},
      {P2_WASHBESIN, "P2_Thinking_Item_Stock_12.png"},
      {P2_CHARACTER, "P1_Thinking_Character.png"},
  };
  return icons;
}

const std::map<int, const char*>& screeningHallIcons() {
  static const std::map<int, const char*> icons = {
      {P3_BURGER, "P3_Stock_Burger.png"},     {P3_COLD_DRINK, "P3_Stock_ColdDrink.png"},
      {P3_FRENCH_FRIES, "P3_Stock_FrenchFries.png"}, {P3_POPCORN, "P3_Stock_PopCorn.png"},
      {P3_TISSUE, "P3_Stock_Tissue.png"},     {P3_WATER, "P3_Stock_Water.png"},
      {PAY_COIN, "Thinking_Coin.png"},
  };
  return icons;
}

// Returns a usable name after showing the message, so callers need no failure case of their own.
std::string missing(int code) {
  engine::Device::instance().messageBox(formatText("Item Missing %d", code), "Info");
  return kFallbackIcon;
}

}  // namespace

std::string getStockNameUsingType(int code) {
  switch (CurrentPhase) {
    case PHASE_FOOD_AREA: {
      const auto found = foodCourtIcons().find(code);
      return found != foodCourtIcons().end() ? found->second : missing(code);
    }
    case PHASE_SCREEN_AREA: {
      // Tested before the map, which has no seat entries: code 3350 gets the seat icon here, where
      // the lookup would have ended in the message box.
      if (code >= kFirstSeat && code <= kLastSeat) return "P3_Popup_Item_7.png";
      const auto found = screeningHallIcons().find(code);
      return found != screeningHallIcons().end() ? found->second : missing(code);
    }
    // Takes in the ticket hall and also a phase value that matches neither case above.
    default: {
      const auto found = ticketHallIcons().find(code);
      return found != ticketHallIcons().end() ? found->second : kFallbackIcon;
    }
  }
}
