/*
 * Holds the tutorial's pointing positions in one map from activity code to step, built on first
 * use and constant afterwards. hintStepFor looks a code up in it, while firstCustomerStep answers
 * from its own fixed values and does not touch the map. Most entries are written out, but the
 * seats of the screening hall are numbered by a running counter, so their order matters.
 */
#include "display/HintTable.h"

#include <map>

#include "rules/ActivityCodes.h"

namespace {

constexpr const char* kGetItem = "Get This Item";

const std::map<int, HintStep>& hintSteps() {
  static const std::map<int, HintStep> steps = [] {
    std::map<int, HintStep> table;
    // Several codes may share one step. A code added twice keeps the later step, because the
    // assignment overwrites the earlier one.
    auto add = [&table](std::initializer_list<int> codes, HintStep step) {
      for (int code : codes) table[code] = step;
    };
    // Ticket hall.
    add({999}, {{928, 53}, {0.5f, 0.3f}, kGetItem, false});
    add({1000}, {{1021, 48}, {0.35f, 0.3f}, kGetItem, false});
    add({1001}, {{280, 107}, {0.45f, 0.3f}, kGetItem, false});
    add({1002}, {{1107, 61}, {0.45f, 0.5f}, kGetItem, false});
    add({1003}, {{666, 50}, {0.35f, 0.4f}, kGetItem, false});
    add({1004}, {{495, 52}, {0.35f, 0.4f}, kGetItem, false});
    add({1005}, {{270, 171}, {0.45f, 0.3f}, kGetItem, false});
    add({1006, 10001, 10004}, {{522, 167}, {0.76f, 0.6f}, "Tap On The Ticket Counter", true});
    add({1007, 1017, 10000, 10003}, {{534, 485}, {0.55f, 1.2f}, "Tap On The Specs Machine", true});
    add({1008}, {{580, 52}, {0.35f, 0.4f}, kGetItem, false});
    add({1009}, {{39, 99}, {0.45f, 0.5f}, kGetItem, true});
    add({1010}, {{741, 58}, {0.35f, 0.4f}, kGetItem, false});
    add({1012, 9999}, {{895, 380}, {0.55f, 1.2f}, "Tap On The Customer", true});
    add({1015, 1018}, {{142, 187}, {0.55f, 0.6f}, "Tap On The Cash Counter", true});
    add({10002}, {{400, 324}, {0.65f, 0.8f}, "Tap On The Reading Chair", true});
    // Food court.
    add({55}, {{227, 514}, {0.55f, 0.6f}, "Tap On The Popcorn Machine", false});
    add({56, 71}, {{373, 513}, {0.65f, 0.6f}, "Tap On The Cold Drink Machine", false});
    add({57}, {{490, 497}, {0.35f, 0.3f}, kGetItem, false});
    add({58}, {{571, 506}, {0.35f, 0.4f}, kGetItem, false});
    add({59}, {{678, 511}, {0.35f, 0.5f}, kGetItem, false});
    add({60}, {{753, 506}, {0.35f, 0.5f}, kGetItem, false});
    add({61}, {{374, 66}, {0.35f, 0.5f}, kGetItem, false});
    add({62}, {{441, 69}, {0.3f, 0.6f}, kGetItem, false});
    add({63}, {{509, 50}, {0.35f, 0.5f}, kGetItem, false});
    add({64}, {{670, 63}, {0.32f, 0.3f}, kGetItem, false});
    add({65}, {{738, 63}, {0.32f, 0.3f}, kGetItem, false});
    add({66}, {{596, 55}, {0.35f, 0.4f}, kGetItem, false});
    add({67}, {{625, 210}, {0.45f, 0.7f}, "Tap On The Dining Table", true});
    add({68}, {{927, 416}, {0.35f, 0.6f}, "Tap On The Relaxing Chair", true});
    add({70}, {{66, 397}, {0.55f, 1.0f}, "Tap On The Wash Basin", true});
    add({72}, {{278, 135}, {0.55f, 1.3f}, "Tap On The Customer", true});
    add({78}, {{960, 161}, {0.55f, 0.6f}, "Tap On The Cash Counter", true});
    // Screening hall.
    add({3333}, {{123, 537}, {0.3f, 0.5f}, "Get The Burger", false});
    add({3334}, {{202, 532}, {0.3f, 0.5f}, "Get The Cold Drink", false});
    add({3335}, {{57, 484}, {0.3f, 0.5f}, "Get The French Fries", false});
    add({3336}, {{280, 536}, {0.3f, 0.5f}, "Get The Pop Corn", false});
    add({3337}, {{1020, 516}, {0.3f, 0.4f}, "Get The Tissue Paper", false});
    add({3338}, {{1091, 520}, {0.3f, 0.4f}, "Get The Water", false});
    // Only the x positions are listed, 7 for the first row and 10 shared by the other two; the y
    // values are in the loops below.
    const float rowA[] = {451, 526, 602, 677, 753, 1009, 1081};
    const float rowsBC[] = {52, 126, 203, 451, 527, 603, 679, 752, 1010, 1086};
    // The counter runs on through all three rows: 3339 to 3345, then 3346 to 3355, then 3356 to
    // 3365. Inserting an x shifts the code of each later seat, and one more seat would reach 3366,
    // which is set separately below.
    int seat = 3339;
    for (float x : rowA) add({seat++}, {{x, 351}, {0.4f, 0.6f}, "Tap On The Right Seat", true});
    // The row is the outer loop, so a whole row is numbered before the next begins. Code 3349 is
    // the fourth seat at y = 233, which puts it at x = 451.
    for (float y : {233.0f, 102.0f})
      for (float x : rowsBC) add({seat++}, {{x, y}, {0.4f, 0.6f}, "Tap On The Right Seat", true});
    add({3366}, {{472, 491}, {0.8f, 0.9f}, "Tap On The Customer", true});
    return table;
  }();
  return steps;
}

}  // namespace

std::optional<HintStep> hintStepFor(int code) {
  const auto found = hintSteps().find(code);
  if (found == hintSteps().end()) return std::nullopt;
  // The caller gets a copy of the step. Its text points to a string literal and stays valid.
  return found->second;
}

// The screening hall and default results repeat the steps of codes 3366 and 1012 in the map, so
// moving either customer means changing both places.
HintStep firstCustomerStep(int phase) {
  switch (phase) {
    case PHASE_FOOD_AREA: return {{233, 135}, {0.55f, 1.3f}, "Tap On The Customer", true};
    case PHASE_SCREEN_AREA: return {{472, 491}, {0.8f, 0.9f}, "Tap On The Customer", true};
    default: return {{895, 380}, {0.55f, 1.2f}, "Tap On The Customer", true};
  }
}
