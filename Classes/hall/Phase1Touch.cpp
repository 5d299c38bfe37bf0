// The ticket hall's touch order: customers first, then the stations, then the item sources.
#include "characters/Character.h"
#include "rules/GameGlobals.h"
#include "characters/ItemDetails.h"
#include "hall/Phase1.h"
#include "hall/Phase1Codes.h"
#include "services/Sounds.h"
#include "display/TopPanel.h"
#include "services/VisualEffects.h"
#include "engine/input/Touch.h"

namespace {
using engine::Vec2;

// Customers with one of these wishes can be selected by a tap; the others wait to be served where
// they are.
bool isMove(int activity) {
  return activity == P1_TICKET_MACHINE || activity == P1_TICKET_COUNTER || activity == P1_READING_CHAIR;
}

// Ties a station to the wish that lets a selected customer go there. Both counters accept
// P1_TICKET_COUNTER, so a customer with that wish may be sent to P1_TICKET_COUNTER_2 as well.
struct StationTap {
  int tag;
  int acceptedMove;
  Vec2 particle;  // for a counter or a machine
  Vec2 noSpace;
};
// In the order they are tested.
constexpr StationTap kStationTaps[] = {
    {P1_READING_CHAIR, P1_READING_CHAIR, {406, 304}, {403, 355}},
    {P1_TICKET_COUNTER, P1_TICKET_COUNTER, {524, 196}, {523, 171}},
    {P1_TICKET_COUNTER_2, P1_TICKET_COUNTER, {728, 196}, {730, 171}},
    {P1_TICKET_MACHINE, P1_TICKET_MACHINE, {550, 498}, {536, 532}},
    {P1_TICKET_MACHINE_2, P1_TICKET_MACHINE, {712, 512}, {710, 532}},
};

// Where on a hit station's node the tap must fall (the lower edge of the counters is their front panel,
// the lower part of the machines their base).
bool inZone(int tag, Vec2 p) {
  // The caller passes the point in the hall's coordinates, not the station's. At (600, 400) the
  // first machine accepts the tap and the second does not, since x must exceed 658 there.
  switch (tag) {
    case P1_TICKET_COUNTER:
    case P1_TICKET_COUNTER_2: return p.y > 91;
    case P1_TICKET_MACHINE: return p.y > 393 && p.x > 488;
    case P1_TICKET_MACHINE_2: return p.y > 393 && p.x > 658;
    default: return true;
  }
}

// An unknown tag gets the reading chair's entry, so the returned reference is valid for whatever
// tag comes in.
const StationTap& stationTapOf(int tag) {
  for (const StationTap& s : kStationTaps)
    if (s.tag == tag) return s;
  return kStationTaps[0];
}
}  // namespace

bool Phase1::onTouchesBegan(engine::Touch* touch, engine::Event* event) {
  (void)event;
  touchPoint = convertToNodeSpace(touch->getLocation());
  if (tapCustomers()) return true;
  // Looks the selected customer up again by tag, because the node may have been removed since it
  // was selected and the stored pointer would then be stale.
  if (selectedCustomerTag != -1 && getChildByTag(selectedCustomerTag))
    selectedCustomer = getChildByTag<Character>(selectedCustomerTag);
  else
    clearSelection();
  if (tapStations()) return true;
  tapSources();
  return true;
}

// The stored touch point is in the hall's space while the hit test wants world space, hence the
// conversion back.
bool Phase1::tappedNode(engine::Node* node) const { return isTapped(node, convertToWorldSpace(touchPoint), false); }

bool Phase1::tapCustomers() {
  for (int tag = firstCustomerTag; tag < nextCustomerTag; ++tag) {
    Character* c = getChildByTag<Character>(tag);
    if (!c || !c->isTappedCharacter() || !isMove(c->getActivity())) continue;
    // Customers on the move or still running an action cannot be picked, so a selection starts
    // from a customer at rest.
    if (c->isWalking() || c->getNumberOfRunningActions() > 0) continue;
    PlayareaTapSound();
    // A second tap on the selected customer drops the selection. While a hint is on, the tap
    // selects the customer again instead and the hint is rebuilt.
    if (c == selectedCustomer && !isHintAvailable) {
      c->DisableGlow();
      clearSelection();
      return false;  // the same tap may still hit a station
    }
    for (Character* other : customersInHall()) other->DisableGlow();
    selectedCustomerTag = tag;
    c->TapEffectCharacter();
    c->EnableGlow();
    selectedCustomer = c;
    if (isHintAvailable) {
      hideHint();
      showHint();
    }
    return true;
  }
  return false;
}

bool Phase1::tapStations() {
  for (const StationTap& s : kStationTaps) {
    engine::Node* node = getChildByTag(s.tag);
    if (!node || !tappedNode(node) || !inZone(s.tag, touchPoint)) continue;
    // The customer walks only if the wish fits this station and the heart has not run out; in the
    // other cases the same tap becomes a task for the servant.
    if (selectedCustomer && selectedCustomer->getActivity() == s.acceptedMove && selectedCustomer->getHeartProgress() != 0)
      sendSelectedTo(s.tag);
    else
      giveServantStationTask(s.tag);
    return true;
  }
  return false;
}

void Phase1::sendSelectedTo(int station) {
  Character* c = selectedCustomer;
  const StationTap& s = stationTapOf(station);
  ItemDetails* table = stationTable(station);
  // A missing table counts as occupied, so the code after the early return can rely on having one.
  const bool free = table && table->isEmptyAtIndex(0);
  if (station == P1_READING_CHAIR) {
    if (free) {
      if (isHintAvailable) hideHint();
      PlayareaTapSound();
      TapParticle(this, touchPoint);
    }
  } else if (station == P1_TICKET_COUNTER || station == P1_TICKET_COUNTER_2) {
    PlayareaTapSound();
    TapParticle(this, s.particle);
  } else if (free) {
    PlayareaTapSound();
    TapParticle(this, s.particle);
  }
  // At an occupied station the customer keeps the wish and stays put; only the selection is lost,
  // and the panel shows the no-space note.
  if (!free) {
    c->DisableGlow();
    clearSelection();
    if (topPanel) topPanel->addNoSpace(s.noSpace);
    return;
  }
  c->DisableGlow();
  c->HideThinkingPopup();
  c->moveToward(getPositionUsingTag(station, false, 0), station, c);
  c->DoneActivity();
  // The slot is taken when the walk starts, not on arrival. A second customer sent here meanwhile
  // is turned away, and servantAtStation passes over the first one until the walk is over.
  table->setCharacter(0, c);
  c->setInfo(getChildByTag(station), 0);
  clearSelection();
  if (isHintAvailable && station != P1_READING_CHAIR) hideHint();
}

void Phase1::giveServantStationTask(int station) {
  const StationTap& s = stationTapOf(station);
  if (station == P1_READING_CHAIR) {
    TapParticle(this, s.particle);
    if (ItemDetails* table = stationTable(station))
      if (Character* o = table->getCharacter(0)) o->TapEffectCharacter();
    PlayareaTapSound();
  } else {
    PlayareaTapSound();
    TapParticle(this, s.particle);
  }
  servantQueue.push_back(station);
  // The index becomes 1 when the customer at either machine wishes for P1_CHARACTER; for other
  // wishes and stations it stays 0.
  int index = 0;
  if (station == P1_TICKET_MACHINE || station == P1_TICKET_MACHINE_2) {
    ItemDetails* table = stationTable(station);
    Character* o = table ? table->getCharacter(0) : nullptr;
    if (o && o->getActivity() == P1_CHARACTER) index = 1;
  }
  ServantAction(index);
  if (station == P1_TICKET_MACHINE_2) ServantAction(0);
  if (isHintAvailable) hideHint();
}
