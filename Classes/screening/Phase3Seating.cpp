// Customers of the screening hall come in: the ones already seated when the level opens, the entry on
// the level's schedule onto a free entry place, and the seat each is promised.
#include <algorithm>

#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "rules/GameGlobals.h"
#include "screening/Phase3.h"

namespace {
// Every third customer (the 1st, 4th, ...) greets at its entry place.
constexpr int kVoiceEvery = 3;
// Levels with more customers than this may open with some of them seated.
constexpr int kPreSeatFromCustomers = 5;
constexpr unsigned kMostPreSeated = 2;

std::vector<int>* orderList(int index) {
  if (index < 0 || index >= kMaxCustomers) return nullptr;
  return &CarActivity[static_cast<std::size_t>(index)];
}
}  // namespace

Character* Phase3::makeCustomer(engine::Vec2 at) {
  Character* customer = Character::create();
  if (!customer) return nullptr;
  addChild(customer, Z_P3_CUSTOMER);
  customer->setPosition(at);
  customer->CreateCharacter(tileMap, walkLayer, CHARACTER_CUSTOMER, customerNames[static_cast<std::size_t>(nameIndex)]);
  nameIndex += 1;
  customer->setTag(admitCustomerTag());
  return customer;
}

void Phase3::preSeatCustomers() {
  preSeatedCount = 0;
  if (!isHintAvailable) {
    const unsigned choices = LevelTotalCustomer > kPreSeatFromCustomers ? kMostPreSeated + 1 : 1;
    preSeatedCount = static_cast<int>(engine::Random::instance().next32() % choices);
  }
  if (preSeatedCount == 0) return;
  std::vector<int> seats;
  for (int seat = P3_SEAT_A1; seat <= P3_SEAT_C10; ++seat) seats.push_back(seat);
  engine::Mt19937 shuffler(engine::Random::instance().randomDeviceSeed());
  engine::shuffle(seats, shuffler);
  int seated = 0;
  for (int seat : seats) {
    if (seated >= preSeatedCount) break;
    ItemDetails* table = seatTable(seat);
    if (!table || !table->isEmptyAtIndex(0)) continue;
    int index = enteredCustomers();
    std::vector<int>* list = orderList(index);
    if (list && list->empty()) {
      skipCustomerTag();
      list = orderList(++index);
    }
    if (!list || list->empty()) break;
    Character* customer = makeCustomer(getPositionUsingTag(seat, false, 0));
    if (!customer) break;
    // Already seated: the order list starts with the food, no seat in front.
    customer->setActivity(*list);
    customer->setInfo(getChair(seat), 0);
    customer->ShowSittingCharacter(kPreSeatedOffset);
    table->setEmptyAtIndex(0, false);
    table->setCharacter(0, customer);
    customer->ShowThinkingPopup(customer->getActivity(), true, 1.0f);
    customer->StartHeartInit();
    if (nameIndex >= static_cast<int>(customerNames.size())) nameIndex = 0;
    ++seated;
  }
}

bool Phase3::isSeatFree(int seat) const {
  ItemDetails* table = seatTable(seat);
  if (!table || !table->isEmptyAtIndex(0)) return false;
  for (Character* c : customersInHall())
    if (c->getActivity() == seat) return false;
  return true;
}

int Phase3::getRandomChairNo() {
  if (chairPool.size() < 2) {
    chairPool.clear();
    for (int seat = P3_SEAT_A1; seat <= P3_SEAT_C10; ++seat) {
      ItemDetails* table = seatTable(seat);
      if (table && !table->getCharacter(0)) chairPool.push_back(seat);
    }
    engine::Mt19937 shuffler(engine::Random::instance().randomDeviceSeed());
    engine::shuffle(chairPool, shuffler);
  }
  if (chairPool.empty()) return -1;
  const int seat = chairPool.front();
  chairPool.erase(chairPool.begin());
  engine::log("P3=EMPTY CHAIR=%d", seat);
  return seat;
}

int Phase3::chooseSeat() {
  // The pool is a snapshot and may hand out a seat already promised or taken since: draw again, then
  // fall back to the first free seat, so no two customers are promised one seat.
  for (int draw = 0; draw < kSeats; ++draw) {
    const int seat = getRandomChairNo();
    if (seat != -1 && isSeatFree(seat)) return seat;
  }
  for (int seat = P3_SEAT_A1; seat <= P3_SEAT_C10; ++seat)
    if (isSeatFree(seat)) return seat;
  return -1;
}

void Phase3::CharacterEntry() {
  engine::log("Enrtry");
  if (!topPanel) return;
  if (topPanel->isTimerOver()) {
    VerifyLevelCompleteOrNot();
    return;
  }
  // Once the target has entered, every tick judges; no order list past the target is read.
  int index = enteredCustomers();
  if (index >= topPanel->getCustomerTarget()) {
    VerifyLevelCompleteOrNot();
    return;
  }
  std::vector<int>* list = orderList(index);
  if (!list) return;
  if (list->empty()) {
    skipCustomerTag();
    ++index;
    if (index >= topPanel->getCustomerTarget()) {
      VerifyLevelCompleteOrNot();
      return;
    }
    list = orderList(index);
    if (!list || list->empty()) return;
  }
  if (index % kVoiceEvery == 0) voiceArmed = true;

  int placeTag = -1;
  for (int i = 0; i < kEntryPlaces && placeTag < 0; ++i)
    if (ItemDetails* table = entryTable(P3_ENTRY_SLOT_1 + i); table && table->isEmptyAtIndex(0)) placeTag = P3_ENTRY_SLOT_1 + i;
  bool seatLeft = false;
  for (int seat = P3_SEAT_A1; seat <= P3_SEAT_C10 && !seatLeft; ++seat) seatLeft = isSeatFree(seat);
  // No entry place, or every seat taken or promised: the same order list waits for a later tick.
  if (placeTag < 0 || !seatLeft) {
    if (nameIndex >= static_cast<int>(customerNames.size())) nameIndex = 0;
    return;
  }

  Character* customer = makeCustomer(getPositionUsingTag(P3_DOOR, false, 0));
  if (!customer) return;
  ItemDetails* place = entryTable(placeTag);
  place->setCharacter(0, customer);
  place->setEmptyAtIndex(0, false);
  customer->moveToward(getPositionUsingTag(placeTag, false, 0), placeTag, customer);
  list->insert(list->begin(), chooseSeat());
  customer->setActivity(*list);
  customer->setInfo(getEntryPlace(placeTag), 0);
  customer->StartHeartInit();
  if (nameIndex >= static_cast<int>(customerNames.size())) nameIndex = 0;
}
