// The food court's customers: entering onto the waiting table, and what they do where they arrive.
#include <cstddef>

#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/platform/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "foodcourt/Phase2.h"
#include "foodcourt/Phase2Codes.h"
#include "rules/GameGlobals.h"
#include "services/Sounds.h"

namespace {
using engine::Vec2;

// Played by sayHello when a customer reaches a waiting seat, not at the moment the customer is
// created.
constexpr const char* kCustomerVoice = "female character expression.mp3";
// Every third customer (the 1st, 4th, ...) greets at the waiting table.
constexpr int kVoiceEvery = 3;

// One row per customer name. The index into seat is the dining seat number 0 to 3, the same
// numbering that the plates and the table's slots use. A name without a row gets no sitting pose
// from seatDiner.
struct DinerOffsets {
  const char* name;
  Vec2 seat[kP2DiningSeats];
};
// The side-sitting pose's offset by name and dining seat.
constexpr DinerOffsets kDinerOffsets[] = {
    {"Zavovu", {Vec2(-12, 16), Vec2(17, 12), Vec2(-12, -42), Vec2(17, -42)}},
    {"Vezov", {Vec2(-20, 22), Vec2(25, 10), Vec2(-20, -42), Vec2(25, -42)}},
    {"Dedude", {Vec2(-11, 12), Vec2(19, 8), Vec2(-11, -42), Vec2(19, -42)}},
    {"Harry", {Vec2(-22, 20), Vec2(29, 21), Vec2(-22, -42), Vec2(29, -42)}},
    {"Alex", {Vec2(-22, 26), Vec2(25, 24), Vec2(-22, -42), Vec2(25, -42)}},
    {"Steve", {Vec2(-23, 13), Vec2(32, 22), Vec2(-23, -42), Vec2(32, -42)}},
};
}  // namespace

// Admits at most one customer per call, and only while a waiting seat is free. The customer is
// created at the entry, given a tag, a seat and an order list, and sent walking; customerArrived
// takes over at the seat.
void Phase2::CharacterEntry() {
  // Once the timer is over nobody else enters, and each further call only checks whether the level
  // is finished.
  if (topPanel && topPanel->isTimerOver()) {
    VerifyLevelCompleteOrNot();
    return;
  }
  if (!topPanel || !waitingSlots) return;
  // The target is tested before any order list is read: the entry keeps ticking behind the result
  // popup, and never reads past the last list.
  const int target = topPanel->getCustomerTarget();
  // Both limits are exclusive: with a target of 5, indices 0 to 4 may enter. kMaxCustomers also
  // bounds a target larger than the number of order lists.
  auto enteredAll = [target](int i) { return i >= target || i >= kMaxCustomers; };
  int index = enteredCustomers();
  if (enteredAll(index)) return;
  // A customer without orders is passed over, but the tag is still used up so that tags stay in
  // step with the list index. If list 3 is empty, list 4 is tried in the same call; if that is
  // empty too, the call ends.
  if (CarActivity[static_cast<std::size_t>(index)].empty()) {
    skipCustomerTag();
    ++index;
    if (enteredAll(index) || CarActivity[static_cast<std::size_t>(index)].empty()) return;
  }
  // Only arms the greeting, for indices 0, 3, 6 and so on. This happens before a seat is looked
  // for, so the sound itself has to wait for sayHello.
  if (index % kVoiceEvery == 0) voiceArmed = true;
  int seat = -1;
  // Takes the lowest free seat. The waiting table has one slot more than kP2WaitingSeats, and that
  // last slot is not searched.
  for (int s = 0; s < kP2WaitingSeats && seat < 0; ++s)
    if (waitingSlots->isEmptyAtIndex(s)) seat = s;
  // With all seats taken, no name or tag is used up, so a later call can try the same customer
  // again.
  if (seat >= 0) {
    Character* customer = Character::create();
    if (!customer) return;
    addChild(customer, Z_CHARACTER);
    customer->setPosition(getPositionUsingTag(P2_ENTRY, false, 0));
    customer->CreateCharacter(tileMap, walkLayer, CHARACTER_CUSTOMER,
                              customerNames[static_cast<std::size_t>(nameIndex)]);
    nameIndex += 1;
    customer->setTag(admitCustomerTag());
    // The seat is filled before the walk starts, so the next call does not offer it to someone
    // else.
    waitingSlots->setCharacter(seat, customer);
    // Seat s has the code P2_WAITING_SEAT_1 + s, which needs the three seat codes to be
    // consecutive.
    customer->moveToward(getPositionUsingTag(P2_WAITING_SEAT_1 + seat, false, 0), P2_WAITING_SEAT_1 + seat, customer);
    customer->setActivity(CarActivity[static_cast<std::size_t>(index)]);
    customer->setInfo(waitingTable, seat);
    customer->StartHeartInit();
  }
  // Wraps after the last name, so the index is valid again before the next customer is created.
  if (nameIndex >= kCustomerNames) nameIndex = 0;
}

// Plays once per arming: further arrivals stay silent until CharacterEntry arms the voice again.
void Phase2::sayHello() {
  if (!voiceArmed) return;
  playSFX(kCustomerVoice);
  voiceArmed = false;
}

void Phase2::customerArrived(Character* c, int code) {
  c->checkQuickAction();
  // Shared steps of a station arrival. DoneActivity closes the walk to the station before
  // getActivity is read, so the popup shows what the customer wants there.
  auto atStation = [this, c, code](auto showPose) {
    c->setPosition(getPositionUsingTag(code, false, 0));
    showPose();
    c->DoneActivity();
    c->ShowThinkingPopup(c->getActivity(), true, 1.0f);
  };
  switch (code) {
    case P2_POPCORN:
      atStation([c] { c->ShowFrontCharacter(Vec2(0, 0)); });
      // The tutorial points at the popcorn machine, where the servant is needed next.
      showHint(P2_POPCORN);
      return;
    case P2_POPCORN_FLAVOUR:
      atStation([c] { c->ShowFrontCharacter(Vec2(0, 0)); });
      showHint();
      return;
    case P2_SERVING_TABEL: seatDiner(c); return;
    case P2_WAITING_CHAIR_1:
      atStation([c] { c->ShowSittingCharacter(Vec2(6, -11)); });
      showHint();
      return;
    case P2_WAITING_CHAIR_2: atStation([c] { c->ShowSittingCharacter(Vec2(-4, -6)); }); return;
    case P2_WASHBESIN:
      atStation([c] { c->ShowFrontCharacter(Vec2(0, 0)); });
      showHint();
      return;
    case P2_WAITING_SEAT_1:
    case P2_WAITING_SEAT_2:
    case P2_WAITING_SEAT_3:
      // Arriving at a waiting seat completes nothing, so DoneActivity is not called and the popup
      // shows the first open order.
      sayHello();
      c->setPosition(getPositionUsingTag(code, false, 0));
      c->ShowThinkingPopup(c->getActivity(), true, 1.0f);
      if (code == P2_WAITING_SEAT_1) showHint();
      return;
    case P2_EXIT: leaveThroughExit(c); return;
    default:
      // The bubble asks for payment directly instead of reading the order list. Other codes that
      // reach this branch change nothing.
      if (code >= P2_CASH_QUEUE_1 && code <= P2_CASH_QUEUE_19) {
        c->ShowBackCharacter(Vec2(0, 0));
        c->ShowThinkingPopup(PAY_COIN, true, 1.0f);
        showHint();
      }
      return;
  }
}

void Phase2::seatDiner(Character* c) {
  c->DoneActivity();
  engine::log("NAME:: %s", c->getCharacterName().c_str());
  const int seat = c->getIndex();
  // Guards the plate and offset arrays below; the arrival already counts as done at this point.
  if (seat < 0 || seat >= kP2DiningSeats) return;
  plates[static_cast<std::size_t>(seat)]->setVisible(true);
  c->setPosition(getPositionUsingTag(P2_SERVING_TABEL, false, seat));
  for (const DinerOffsets& d : kDinerOffsets)
    if (c->getCharacterName() == d.name) c->ShowSideSittingCharacter(d.seat[seat]);
  // Seats 0 and 2 face the other way.
  if (engine::Node* sitting = c->getPose(Character::SIDE_SIT)) sitting->setScaleX(seat % 2 == 0 ? -1.0f : 1.0f);
  // With the table top at 63, seats 0 and 1 get 62 and seats 2 and 3 get 61. The near pair is
  // therefore drawn over the far pair, and both stay under the table top.
  c->setLocalZOrder(diningTableTop->getLocalZOrder() - (seat < 2 ? 1 : 2));
  if (seat == 0)
    c->ShowThinkingPopup(c->getActivity(), false, -1.0f);
  else if (seat == 1)
    c->ShowThinkingPopup(c->getActivity(), false, 1.0f);
  else
    c->ShowThinkingPopup(c->getActivity(), true, 1.0f);
  // The near-side diners sit behind the chair in front of them.
  if (seat < 2) diningChairOverlay->setLocalZOrder(diningTableTop->getLocalZOrder());
  if (seat == 0) showHint();
}
