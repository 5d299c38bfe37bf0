// Customers of the ticket hall: entering onto the waiting chair, what happens where they arrive, and
// leaving through a screen door or the exit.
#include "rules/ActivityCodes.h"
#include "characters/Character.h"
#include "rules/GameGlobals.h"
#include "rules/Goals.h"
#include "characters/ItemDetails.h"
#include "hall/Phase1.h"
#include "hall/Phase1Codes.h"
#include "services/Sounds.h"
#include "display/TopPanel.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"

namespace {
constexpr const char* kCustomerVoice = "female character expression.mp3";
// Every third customer (the 1st, 4th, ...) greets on the waiting chair.
constexpr int kVoiceEvery = 3;
// A leaf needs 0.2 s to shrink to zero width, rests 0.1 s and takes 0.1 s to grow back, 0.4 s in
// all. The customer is taken out of the hall at the 0.2 s mark.
constexpr float kLeafCloseSeconds = 0.2f;
constexpr float kLeafPauseSeconds = 0.1f;
constexpr float kLeafOpenSeconds = 0.1f;
}  // namespace

// Lets in at most one customer per call. The tests all come before the character is created, so a
// call that finds no customer due or no free seat leaves the name and tag counters as they were.
void Phase1::CharacterEntry() {
  if (topPanel && topPanel->isTimerOver()) {
    VerifyLevelCompleteOrNot();
    return;
  }
  // The number already entered doubles as the index of the next customer's activities. It is
  // checked against both limits before CarActivity is read with it.
  const int i = enteredCustomers();
  if (!topPanel || i >= topPanel->getCustomerTarget() || i >= kMaxCustomers) return;
  if (CarActivity[static_cast<std::size_t>(i)].empty()) return;
  // i is 0, 3, 6 and so on here. The flag is set before the seat search, so it stays set when the
  // seats are full, and the next customer to reach a seat uses it up.
  if (i % kVoiceEvery == 0) voiceArmed = true;
  if (!waitingChairSlots) return;
  // Picks the lowest free seat; -1 means that none is free.
  int seat = -1;
  for (int s = 0; s < kWaitingSeats && seat < 0; ++s)
    if (waitingChairSlots->isEmptyAtIndex(s)) seat = s;
  if (seat < 0) return;

  Character* customer = Character::create();
  if (!customer) return;
  addChild(customer, Z_CHARACTER);
  customer->setPosition(engine::Vec2(kEntranceX, kEntranceY));
  customer->CreateCharacter(tileMap, walkLayer, CHARACTER_CUSTOMER, customerNames[static_cast<std::size_t>(nameIndex)]);
  nameIndex += 1;
  // The tag identifies this customer later: chosenDoors is searched by it, and the screen door's
  // callback finds the customer through it.
  customer->setTag(nextCustomerTag);
  nextCustomerTag += 1;
  // The seat is taken when the walk starts, not on arrival, so another entry in the meantime does
  // not pick the same one.
  waitingChairSlots->setCharacter(seat, customer);
  // Adding the seat index needs the waiting seat codes to be consecutive: seat 2 must give
  // P1_WAITING_SEAT_3.
  customer->moveToward(getPositionUsingTag(P1_WAITING_SEAT_1 + seat, false, 0), P1_WAITING_SEAT_1 + seat, customer);
  customer->setActivity(CarActivity[static_cast<std::size_t>(i)]);
  customer->setInfo(waitingChair, seat);
  customer->StartHeartInit();
  // Names are reused from the start after the last one, which keeps nameIndex inside customerNames
  // for the next entry.
  if (nameIndex >= kCustomerNames) nameIndex = 0;
}

// Chooses by the place reached; the customer's own activity only decides what the popup shows,
// except in the cash queue, where it is PAY_COIN.
void Phase1::customerArrived(Character* c, int code) {
  const int activity = c->getActivity();
  // Plays at most once per arming, because the flag is cleared after the sound.
  auto sayHello = [this]() {
    if (!voiceArmed) return;
    playSFX(kCustomerVoice);
    voiceArmed = false;
  };
  // Puts the customer in slot 0 of the station, which is where the station's table holds whoever
  // it serves.
  auto holdAt = [this, c](int tag) {
    if (ItemDetails* table = stationTable(tag)) table->setCharacter(0, c);
  };
  switch (code) {
    case P1_WAITING_SEAT_1:
      sayHello();
      c->ShowSittingCharacter(engine::Vec2(-4, 10));
      c->ShowThinkingPopup(activity, true, 1.0f);
      if (isHintAvailable) showHint();
      return;
    case P1_WAITING_SEAT_2:
      c->ShowSittingCharacter(engine::Vec2(-5, 10));
      c->ShowThinkingPopup(activity, true, 1.0f);
      sayHello();
      return;
    case P1_WAITING_SEAT_3:
      c->ShowSittingCharacter(engine::Vec2(0, 10));
      c->ShowThinkingPopup(activity, true, 1.0f);
      sayHello();
      return;
    case P1_TICKET_MACHINE:
      c->checkQuickAction();
      c->ShowThinkingPopup(activity, true, 1.0f);
      c->ShowFrontCharacter(engine::Vec2(0, 0));
      holdAt(P1_TICKET_MACHINE);
      c->ShowThinkingPopup(activity, false, 1.0f);
      if (isHintAvailable) showHint();
      return;
    case P1_TICKET_MACHINE_2:
      c->checkQuickAction();
      c->ShowFrontCharacter(engine::Vec2(0, 0));
      c->ShowThinkingPopup(activity, true, 1.0f);
      holdAt(P1_TICKET_MACHINE_2);
      c->ShowThinkingPopup(activity, false, 1.0f);
      return;
    case P1_TICKET_COUNTER:
    case P1_TICKET_COUNTER_2:
      c->checkQuickAction();
      c->ShowThinkingPopup(activity, true, 1.0f);
      holdAt(code);
      // Only the first counter shows the tutorial's next step.
      if (code == P1_TICKET_COUNTER && isHintAvailable) showHint();
      return;
    case P1_READING_CHAIR:
      c->checkQuickAction();
      c->ShowSittingCharacter(engine::Vec2(6, 20));
      c->ShowThinkingPopup(activity, true, 1.0f);
      if (isHintAvailable) showHint();
      return;
    case P1_SCREEN_DOOR: leaveThroughScreenDoor(c); return;
    case P1_EXIT: leaveThroughExit(c); return;
    default:
      // The queue codes form one consecutive range, so a single test covers its 39 places.
      if (code >= P1_CASH_QUEUE_1 && code <= P1_CASH_QUEUE_39) {
        c->ShowThinkingPopup(PAY_COIN, true, 1.0f);
        if (isHintAvailable) showHint();
      }
      return;
  }
}

void Phase1::leaveThroughScreenDoor(Character* c) {
  // The door chosen when the customer paid; one sent here otherwise (none is) goes by distance.
  int door = -1;
  // An entry is used once: it is erased when read, and the loop stops there because erasing
  // invalidates the iterator.
  for (auto it = chosenDoors.begin(); it != chosenDoors.end(); ++it) {
    if (it->first != c->getTag()) continue;
    door = it->second;
    chosenDoors.erase(it);
    break;
  }
  // Closer than kScreenTwoDistance to the second screen's point means door 1, otherwise door 0.
  if (door < 0) door = c->getPosition().distance(getPositionUsingTag(P1_SCREEN_DOOR, false, 1)) < kScreenTwoDistance ? 1 : 0;
  selectedCustomer = nullptr;
  const Screen& screen = screens[door];
  if (!screen.leftLeaf || !screen.rightLeaf) return;
  // Looked up again by tag when the leaf has closed: the customer may be gone by then.
  const int tag = c->getTag();
  // Only the left leaf carries the departure. The customer is removed before the two checks that
  // follow, so they see the hall without them, and an empty hall lets the next customer in at
  // once.
  screen.leftLeaf->runAction(engine::Sequence::create(
      engine::ScaleTo::create(kLeafCloseSeconds, 0.0f, 1.0f), engine::CallFunc::create([this, tag]() {
        if (engine::Node* customer = customerWithTag(tag)) customer->removeFromParent();
        VerifyLevelCompleteOrNot();
        if (!anyCustomerInHall()) CharacterEntry();
      }),
      engine::DelayTime::create(kLeafPauseSeconds), engine::ScaleTo::create(kLeafOpenSeconds, 1.0f, 1.0f)));
  // Same timing as the left leaf so that the two move together, but without the callback, so the
  // departure runs once.
  screen.rightLeaf->runAction(engine::Sequence::create(engine::ScaleTo::create(kLeafCloseSeconds, 0.0f, 1.0f),
                                                       engine::DelayTime::create(kLeafPauseSeconds),
                                                       engine::ScaleTo::create(kLeafOpenSeconds, 1.0f, 1.0f)));
}

