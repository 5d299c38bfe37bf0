#pragma once

// Play areas, the values of `CurrentPhase`.
inline constexpr int PHASE_TICKET_AREA = 1;
inline constexpr int PHASE_FOOD_AREA = 2;
inline constexpr int PHASE_SCREEN_AREA = 3;

// Activity, item, station and step codes. The same number names what a customer wants, the station or
// source that serves it and the stock slot that holds it; each code's configuration is stored under it.

// Ticket hall.
inline constexpr int P1_GLASS = 999;
inline constexpr int P1_CARD = 1000;
inline constexpr int P1_VIP_STAMP = 1001;
inline constexpr int P1_NEWSPAPER = 1002;
inline constexpr int P1_TICKET_RED = 1003;
inline constexpr int P1_TICKET_GREEN = 1004;
inline constexpr int P1_RING = 1005;
inline constexpr int P1_SEAT_SELECT = 1006;
inline constexpr int P1_TICKET_PRINT = 1007;
inline constexpr int P1_TICKET_BLUE = 1008;
inline constexpr int P1_STAMP = 1010;
inline constexpr int P1_SCREEN_DOOR = 1011;
inline constexpr int P1_CHARACTER = 1017;
inline constexpr int P1_WAITING_CHAIR = 9999;
inline constexpr int P1_TICKET_MACHINE = 10000;
inline constexpr int P1_TICKET_COUNTER = 10001;
inline constexpr int P1_READING_CHAIR = 10002;
inline constexpr int P1_TICKET_MACHINE_2 = 10003;
inline constexpr int P1_TICKET_COUNTER_2 = 10004;

// Food court.
inline constexpr int P2_POPCORN = 55;
inline constexpr int P2_POPCORN_FLAVOUR = 56;
inline constexpr int P2_PIZZA = 57;
inline constexpr int P2_BURGER = 58;
inline constexpr int P2_BOTTLE = 59;
inline constexpr int P2_CUP = 60;
inline constexpr int P2_TISSUE = 61;
inline constexpr int P2_SHAMPOO = 62;
inline constexpr int P2_NEWSPAPER = 63;
inline constexpr int P2_GREEN_SAUCE = 64;
inline constexpr int P2_RED_SAUCE = 65;
inline constexpr int P2_CHIPS = 66;
inline constexpr int P2_SERVING_TABEL = 67;
inline constexpr int P2_WAITING_CHAIR_1 = 68;
inline constexpr int P2_WAITING_CHAIR_2 = 69;
inline constexpr int P2_WASHBESIN = 70;
inline constexpr int P2_CHARACTER = 71;
inline constexpr int P2_WAITING_SEAT_1 = 72;
inline constexpr int P2_WAITING_SEAT_2 = 73;
inline constexpr int P2_WAITING_SEAT_3 = 74;
inline constexpr int P2_ENTRY = 75;
inline constexpr int P2_EXIT = 76;
inline constexpr int P2_REFILL = 77;
inline constexpr int P2_CASH_COUNTER = 78;

// Screening hall.
inline constexpr int P3_CHAIRS = 7;
inline constexpr int P3_BURGER = 3333;
inline constexpr int P3_COLD_DRINK = 3334;
inline constexpr int P3_FRENCH_FRIES = 3335;
inline constexpr int P3_POPCORN = 3336;
inline constexpr int P3_TISSUE = 3337;
inline constexpr int P3_WATER = 3338;
inline constexpr int P3_REFILL = 3374;

// The activities a customer of each play area can ask for, in ascending code order.
inline constexpr int kTicketHallFirstActivity = P1_GLASS;
inline constexpr int kTicketHallLastActivity = P1_TICKET_BLUE;
inline constexpr int kFoodCourtFirstActivity = P2_POPCORN;
inline constexpr int kFoodCourtLastActivity = P2_RED_SAUCE;
inline constexpr int kScreeningHallFirstActivity = P3_BURGER;
inline constexpr int kScreeningHallLastActivity = P3_WATER;

// An inclusive range of codes; empty when first > last.
struct CodeRange {
  int first;
  int last;
};

// The activities customers of a play area ask for; empty for any other phase value.
constexpr CodeRange playAreaActivities(int phase) {
  switch (phase) {
    case PHASE_TICKET_AREA: return {kTicketHallFirstActivity, kTicketHallLastActivity};
    case PHASE_FOOD_AREA: return {kFoodCourtFirstActivity, kFoodCourtLastActivity};
    case PHASE_SCREEN_AREA: return {kScreeningHallFirstActivity, kScreeningHallLastActivity};
    default: return {0, -1};
  }
}

constexpr bool inRange(int code, CodeRange range) { return code >= range.first && code <= range.last; }

// Places and steps the characters know by code.
inline constexpr int P1_WAITING_SEAT_1 = 1012;
inline constexpr int P1_WAITING_SEAT_3 = 1014;
inline constexpr int PAY_COIN = 1015;
inline constexpr int P3_SEAT_A1 = 3339;
inline constexpr int P3_SEAT_A7 = 3345;
inline constexpr int P3_SEAT_B10 = 3355;
inline constexpr int P3_SEAT_C10 = 3365;
inline constexpr int P3_ENTRY_SLOT_1 = 3366;
inline constexpr int P3_ENTRY_SLOT_5 = 3370;

// Character kinds.
inline constexpr int CHARACTER_SERVANT = 1;
inline constexpr int CHARACTER_CUSTOMER = 2;
