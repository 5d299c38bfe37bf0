// The screening hall's touch order: counted stations, tissue and water, the refill point, the seats
// (before the customers, so a tap on a chair with someone in it counts for the chair), the customers;
// and the servant's queue of stations and seats.
#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "rules/Progress.h"
#include "screening/Phase3.h"
#include "services/NodeBuilders.h"
#include "services/Sounds.h"
#include "services/VisualEffects.h"

namespace {
using engine::Vec2;

// The chair upgrade level from which the glow takes the second stroke.
constexpr int kSecondStrokeFrom = 3;

bool isWhite(const engine::Node* node) { return node && node->getColor().r == 255; }

}  // namespace

bool Phase3::tappedNode(engine::Node* node) const { return isTapped(node, convertToWorldSpace(touchPoint), false); }

bool Phase3::onTouchesBegan(engine::Touch* touch, engine::Event* event) {
  (void)event;
  touchPoint = convertToNodeSpace(touch->getLocation());
  if (const int counted = tapCountedStations()) return counted > 0;
  if (const int free = tapFreeStations()) return free > 0;
  if (tapRefill() || tapSeats()) return true;
  tapCustomers();
  return true;
}

void Phase3::queueServant(int code) {
  servantQueue.push_back(code);
  ServantAction();
}

// 1 handled, -1 refused (the stock is full), 0 no counted station hit.
int Phase3::tapCountedStations() {
  static constexpr int kOrder[] = {P3_BURGER, P3_COLD_DRINK, P3_POPCORN, P3_FRENCH_FRIES};
  for (int code : kOrder) {
    engine::Sprite* station = getStation(code);
    if (!tappedNode(station) || !isWhite(station)) continue;
    TapSound();
    TapEffect(station);
    TapParticle(this, touchPoint);
    // An empty counter only bobs the refill arrow; the last use dims the station.
    switch (shelf.take(code, topPanel)) {
      case RestockShelf::Take::Empty: return 1;
      case RestockShelf::Take::Refused: return -1;
      case RestockShelf::Take::Taken: queueServant(code); return 1;
    }
    return 1;
  }
  return 0;
}

int Phase3::tapFreeStations() {
  for (int code : {P3_TISSUE, P3_WATER}) {
    engine::Sprite* station = getStation(code);
    if (!tappedNode(station) || !isWhite(station)) continue;
    TapSound();
    TapEffect(station);
    TapParticle(this, touchPoint);
    if (!topPanel || !topPanel->addItemToStock(station, code)) return -1;
    queueServant(code);
    return 1;
  }
  return 0;
}

bool Phase3::tapRefill() {
  if (!tappedNode(refillStation) || !isWhite(refillStation)) return false;
  refillArrow->stopAllActions();
  refillArrow->setVisible(false);
  TapSound();
  TapEffect(refillStation);
  TapParticle(this, touchPoint);
  queueServant(P3_REFILL);
  return true;
}

bool Phase3::tapSeats() {
  for (int seat = P3_SEAT_A1; seat <= P3_SEAT_C10; ++seat) {
    engine::Sprite* chair = getChair(seat);
    if (!chair || !tappedNode(chair)) continue;
    TapEffect(chair);
    TapParticle(this, touchPoint);
    PlayareaTapSound();
    Character* selected = customerWithTag(selectedCustomerTag);
    if (!selected) {
      ShowChairGlow(seat);
      queueServant(seat);
      return true;
    }
    ItemDetails* table = seatTable(seat);
    if (selected->getActivity() != seat) {
      selected->DisableGlow();
      clearSelection();
    } else if (!table->isEmptyAtIndex(0)) {
      if (topPanel) topPanel->addNoSpace(chair->getPosition());
    } else {
      selected->DisableGlow();
      selected->HideThinkingPopup();
      selected->moveToward(getPositionUsingTag(seat, false, 0), seat, selected);
      table->setEmptyAtIndex(0, false);
      table->setCharacter(0, selected);
      selected->setInfo(chair, 0);
      clearSelection();
      ShowChairGlow(seat);
    }
    return true;
  }
  return false;
}

bool Phase3::tapCustomers() {
  for (int tag = firstCustomerTag; tag < nextCustomerTag; ++tag) {
    Character* c = getChildByTag<Character>(tag);
    if (!c || !c->isTappedCharacter()) continue;
    PlayareaTapSound();
    if (tag == selectedCustomerTag && !c->hasWalkLeft()) {
      c->DisableGlow();
      clearSelection();
      return true;
    }
    if (c->hasWalkLeft()) continue;
    for (Character* other : customersInHall()) other->DisableGlow();
    c->TapEffectCharacter();
    c->EnableGlow();
    selectedCustomerTag = tag;
    selectedCustomer = c;
    return true;
  }
  return false;
}

void Phase3::ShowChairGlow(int seat) {
  engine::Sprite* chair = getChair(seat);
  if (!chair || chair->getChildByTag(TAG_EFFECT)) return;
  const char* frame = getUpgradeStats(P3_CHAIRS) >= kSecondStrokeFrom ? "P3_ChairStroke_2.png" : "P3_ChairStroke_1.png";
  const engine::Size size = chair->getContentSize();
  engine::Sprite* glow = addFrameSprite(chair, frame, Vec2(size.width / 2, size.height / 2 - 7), -1);
  glow->setTag(TAG_EFFECT);
}

void Phase3::ServantAction() {
  int code = 0;
  if (!takeServantTask(code)) return;
  engine::log("SERVANT=RUNNING=false");
  // Within reach of the target, or already bound for this code, the arrival is reported at once.
  servant->moveToward(getPositionUsingTag(code, true, 0), code, servant);
}
