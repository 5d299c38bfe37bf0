// The food court's touch order: customers, the machines, the back-table foods, the wash basin, the
// refill station, the cash computer, the nachos parts, the tools, the dining table and the outside
// chairs, then the diners and the dining table again. Only the last test claims the touch.
#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/core/Rect.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "foodcourt/Phase2.h"
#include "foodcourt/Phase2Codes.h"
#include "rules/GameGlobals.h"
#include "services/Sounds.h"
#include "services/VisualEffects.h"

namespace {
using engine::Vec2;

constexpr const char* kCustomerTapSound = "play area common tap.mp3";
constexpr std::uint8_t kOrderedOpacity = 150;
constexpr float kBubbleOpen = 0.2f;
// The dining table's tap rectangle: its origin is a design point, its size is taken as it stands.
constexpr Vec2 kDiningRectOrigin(526, 101);
constexpr float kDiningRectWidth = 204;
constexpr float kDiningRectHeight = 198;

bool isWhite(const engine::Node* node) { return node && node->getColor().r == 255; }
bool isStationStep(int activity) {
  return activity == P2_POPCORN || activity == P2_POPCORN_FLAVOUR || activity == P2_SERVING_TABEL ||
         activity == P2_WAITING_CHAIR_1 || activity == P2_WAITING_CHAIR_2 || activity == P2_WASHBESIN;
}
bool atWaitingSeat(const Character* c) {
  return c->getDestination() >= P2_WAITING_SEAT_1 && c->getDestination() <= P2_WAITING_SEAT_3;
}
}  // namespace

bool Phase2::isSelectedActivity(const Character* c) const {
  return c && c->getDestination() <= P2_REFILL && isStationStep(c->getActivity());
}

bool Phase2::hit(const engine::Node* node, bool grow) const {
  return isTapped(node, convertToWorldSpace(touchPoint), grow);
}

void Phase2::feedback() {
  PlayareaTapSound();
  TapParticle(this, touchPoint);
}

void Phase2::deselect() {
  if (selectedCustomer) selectedCustomer->DisableGlow();
  clearSelection();
}

void Phase2::queueServant(int code, int index) {
  servantQueue.push_back(code);
  ServantAction(index);
}

void Phase2::ServantAction(int index) {
  int code = 0;
  if (!takeServantTask(code)) return;
  bool there = code == servant->getDestination() && index == servant->getIndex();
  // After a hand-over the servant stands below the machine with the machine's code as its destination:
  // a new task at that machine walks it back up to the machine.
  if (there && (code == P2_POPCORN || code == P2_POPCORN_FLAVOUR))
    there = servant->getPosition().distance(getPositionUsingTag(code, true, 0)) < kP2AtMachineDistance;
  if (there) {
    CharacterReachedAtDesination(CHARACTER_SERVANT, servant, code);
    ServantAction(0);
    return;
  }
  // The seat is recorded before the walk: an arrival reported at once must find the seat just tapped.
  servant->setInfo(nullptr, index);
  servant->moveToward(getPositionUsingTag(code, true, index), code, servant);
}

void Phase2::sendSelectedTo(int code, engine::Node* stationNode, int seat, bool touchHint) {
  Character* c = selectedCustomer;
  ItemDetails* table = static_cast<ItemDetails*>(stationNode->getUserData());
  c->DisableGlow();
  c->HideThinkingPopup();
  c->moveToward(getPositionUsingTag(code, false, seat), code, c);
  table->setEmptyAtIndex(seat, false);
  table->setCharacter(seat, c);
  c->setInfo(stationNode, seat);
  clearSelection();
  if (touchHint) hideHint();
}

bool Phase2::onTouchesBegan(engine::Touch* touch, engine::Event* event) {
  (void)event;
  touchPoint = convertToNodeSpace(touch->getLocation());

  // 1. Customers.
  for (int tag = firstCustomerTag; tag < nextCustomerTag; ++tag) {
    Character* c = customerWithTag(tag);
    if (!c || !c->isTappedCharacter() || !(atWaitingSeat(c) || isSelectedActivity(c))) continue;
    if (c->isWalking() || c->getNumberOfRunningActions() > 0) continue;
    playSFX(kCustomerTapSound);
    if (c == selectedCustomer) {
      deselect();
      break;  // the same tap goes on to the stations
    }
    for (Character* other : customersInHall()) other->DisableGlow();
    c->TapEffectCharacter();
    c->EnableGlow();
    selectedCustomer = c;
    selectedCustomerTag = tag;
    hideHint();
    showHint();
    return false;
  }

  // 2 to 14: the first test that hits ends the handling, or sends it on to the diners (15 and 16).
  TapResult result = tapMachine(P2_POPCORN, Vec2(226, 375));
  if (result == TapResult::Miss) result = tapMachine(P2_POPCORN_FLAVOUR, Vec2(400, 375));
  if (result == TapResult::Miss) result = tapBackTableFoods();
  if (result == TapResult::Miss) result = tapWashBasin();
  if (result == TapResult::Miss && hit(refillStation, true) && isWhite(refillStation)) {
    feedback();
    queueServant(P2_REFILL);
    result = TapResult::Done;
  }
  if (result == TapResult::Miss && hit(cashPC, false)) {
    feedback();
    TapEffect(cashPC);
    queueServant(P2_CASH_COUNTER);
    hideHint();
    result = TapResult::Done;
  }
  if (result == TapResult::Miss) result = tapNachosPart(P2_RED_SAUCE);
  if (result == TapResult::Miss) result = tapNachosPart(P2_CHIPS);
  if (result == TapResult::Miss) result = tapNachosPart(P2_GREEN_SAUCE);
  if (result == TapResult::Miss) result = tapTools();
  const bool tableHit = diningTableHit();
  if (result == TapResult::Miss && tableHit) result = tapDiningTable();
  // The first chair pair is tested only when the table was not hit.
  if (result == TapResult::Miss && !tableHit) result = tapOutsideChair(P2_WAITING_CHAIR_1, Vec2(925, 426));
  if (result == TapResult::Miss) result = tapOutsideChair(P2_WAITING_CHAIR_2, Vec2(1093, 429));
  if (result == TapResult::Done) return false;

  // 15. The diners.
  if (tapDiners()) return false;
  // 16. The dining table again: the servant is queued to it, and the touch is claimed.
  if (tableHit) {
    feedback();
    queueServant(P2_SERVING_TABEL);
    hideHint();
  }
  return true;
}

Phase2::TapResult Phase2::tapDiningTable() {
  if (!selectedCustomer || selectedCustomer->getActivity() != P2_SERVING_TABEL) return TapResult::Diners;
  ItemDetails* table = stationTable(P2_SERVING_TABEL);
  feedback();
  for (int seat = 0; seat < kP2DiningSeats; ++seat) {
    if (!table->isEmptyAtIndex(seat)) continue;
    sendSelectedTo(P2_SERVING_TABEL, diningTable, seat);
    return TapResult::Done;
  }
  if (topPanel) topPanel->addNoSpace(Vec2(628, 225));
  deselect();
  return TapResult::Done;
}

Phase2::TapResult Phase2::tapMachine(int code, Vec2 noSpace) {
  engine::Sprite* machine = station(code);
  ItemDetails* table = stationTable(code);
  Character* there = table ? table->getCharacter(0) : nullptr;
  if (!isWhite(machine) || !(hit(machine, true) || (there && there->isTappedCharacter()))) return TapResult::Miss;
  feedback();
  if (selectedCustomer) {
    const bool wantsIt = selectedCustomer->getActivity() == code;
    if (wantsIt && table->isEmptyAtIndex(0)) {
      sendSelectedTo(code, machine, 0);
      return TapResult::Done;
    }
    if (wantsIt && topPanel) topPanel->addNoSpace(noSpace);
    deselect();
    // The popcorn machine lets the tap go on to the diners and the table; the drink machine ends it.
    return code == P2_POPCORN ? TapResult::Diners : TapResult::Done;
  }
  if (table->isEmptyAtIndex(0) || !isSelectedActivity(there)) {
    queueServant(code);
    hideHint();
    return TapResult::Done;
  }
  return TapResult::Diners;
}

Phase2::TapResult Phase2::tapBackTableFoods() {
  for (engine::Sprite* food : backTableFood) {
    if (!hit(food, true) || !isWhite(food)) continue;
    const int code = food->getTag();
    feedback();
    // A full stock refuses the item (the display shakes): nothing is queued.
    if (!topPanel || !topPanel->addItemToStock(food, code)) return TapResult::Done;
    queueServant(code);
    addHintActivity(code == P2_PIZZA || code == P2_BURGER ? P2_SERVING_TABEL : P2_WAITING_CHAIR_1);
    hideHint();
    return TapResult::Done;
  }
  return TapResult::Miss;
}

Phase2::TapResult Phase2::tapWashBasin() {
  if (!hit(washBasin, false)) return TapResult::Miss;
  ItemDetails* table = stationTable(P2_WASHBESIN);
  feedback();
  if (selectedCustomer) {
    if (selectedCustomer->getActivity() != P2_WASHBESIN) {
      deselect();
    } else if (table->isEmptyAtIndex(0)) {
      sendSelectedTo(P2_WASHBESIN, washBasin, 0);
    } else {
      if (topPanel) topPanel->addNoSpace(Vec2(56, 403));
      deselect();
    }
    return TapResult::Done;
  }
  if (table->isEmptyAtIndex(0) || !isSelectedActivity(table->getCharacter(0))) {
    queueServant(P2_WASHBESIN);
    hideHint();
    return TapResult::Done;
  }
  return TapResult::Diners;
}

void Phase2::openNachosWindow() {
  orderBubble->stopAllActions();
  orderBubble->runAction(engine::Sequence::create(
      engine::ScaleTo::create(kBubbleOpen, 1.0f), engine::DelayTime::create(kNachosWindow),
      engine::ScaleTo::create(kBubbleOpen, 0.0f), engine::CallFunc::create([this]() {
        for (engine::Sprite* icon : {bubbleChipsIcon, bubbleSauceIcon}) {
          icon->setVisible(false);
          icon->setOpacity(kOrderedOpacity);
        }
      })));
}

Phase2::TapResult Phase2::tapNachosPart(int code) {
  const bool chips = code == P2_CHIPS;
  engine::Sprite* source = chips ? chipsSource : (code == P2_RED_SAUCE ? redSauce : greenSauce);
  engine::Sprite* icon = chips ? bubbleChipsIcon : bubbleSauceIcon;
  // A pending part blocks its source; a pending sauce blocks both sauces.
  if (!hit(source, false) || icon->isVisible() || !isWhite(source)) return TapResult::Miss;
  feedback();
  if (!chips) icon->setSpriteFrame(code == P2_RED_SAUCE ? "P2_Food_3.png" : "P2_Food_1.png");
  icon->setVisible(true);
  icon->setOpacity(kOrderedOpacity);
  openNachosWindow();
  queueServant(code);
  addHintActivity(chips ? P2_SERVING_TABEL : P2_CHIPS);
  hideHint();
  return TapResult::Done;
}

Phase2::TapResult Phase2::tapTools() {
  for (engine::Sprite* tool : {shampooTool, tissueTool, newspaperTool}) {
    if (!hit(tool, false) || !isWhite(tool)) continue;
    const int code = tool->getTag();
    feedback();
    if (tools.take(code, topPanel) == RestockShelf::Take::Taken) {
      queueServant(code);
      addHintActivity(code == P2_NEWSPAPER ? P2_WAITING_CHAIR_1 : P2_WASHBESIN);
      hideHint();
    }
    return TapResult::Done;
  }
  return TapResult::Miss;
}

bool Phase2::diningTableHit() const {
  const Vec2 p = convertToWorldSpace(touchPoint);
  const Vec2 origin = convertToWorldSpace(kDiningRectOrigin);
  const engine::Rect rect(origin.x, origin.y, kDiningRectWidth, kDiningRectHeight);
  return hit(diningTable, false) || rect.containsPoint(p);
}

Phase2::TapResult Phase2::tapOutsideChair(int code, Vec2 noSpace) {
  engine::Sprite* chair = station(code);
  if (!hit(chair, false)) return TapResult::Miss;
  ItemDetails* table = stationTable(code);
  feedback();
  if (selectedCustomer) {
    // A customer whose step is an outside chair takes either pair.
    if (selectedCustomer->getActivity() != P2_WAITING_CHAIR_1) {
      deselect();
    } else if (table->isEmptyAtIndex(0)) {
      sendSelectedTo(code, chair, 0, code == P2_WAITING_CHAIR_1);
    } else {
      if (topPanel) topPanel->addNoSpace(noSpace);
      deselect();
    }
    return TapResult::Done;
  }
  if (table->isEmptyAtIndex(0) || !isSelectedActivity(table->getCharacter(0))) {
    queueServant(code);
    if (code == P2_WAITING_CHAIR_1) hideHint();
    return TapResult::Done;
  }
  return TapResult::Diners;
}

bool Phase2::tapDiners() {
  ItemDetails* table = stationTable(P2_SERVING_TABEL);
  for (int seat = 0; seat < kP2DiningSeats; ++seat) {
    Character* diner = table->getCharacter(seat);
    if (!diner || !diner->isTappedCharacter()) continue;
    PlayareaTapSound();
    diner->TapEffectCharacter();
    queueServant(P2_SERVING_TABEL, seat);
    hideHint();
    return true;
  }
  return false;
}
