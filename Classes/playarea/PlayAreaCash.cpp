// The cash queue shared by the play areas: the first free place, the list of customers waiting for one,
// and auto serve.
#include <algorithm>

#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/platform/Log.h"
#include "playarea/PlayArea.h"
#include "rules/ActivityCodes.h"
#include "rules/GameGlobals.h"

bool PlayArea::holdsQueuePlace(const Character* c) const {
  if (!cashQueueSlots) return false;
  for (int i = 1; i < rules.cashQueuePlaces; ++i)
    if (cashQueueSlots->getCharacter(i) == c) return true;
  return false;
}

void PlayArea::GoToCashCounter(Character* customer) {
  if (!customer || !cashQueueSlots) return;
  // A customer waits for payment in one place only.
  if (holdsQueuePlace(customer)) return;
  if (CurrentLevel != 1 && isHintAvailable) endTutorial();
  if (rules.resumeHeartsBeforeQueueing) customer->ResumeHeart();
  for (int i = 1; i < rules.cashQueuePlaces; ++i) {
    if (!cashQueueSlots->isEmptyAtIndex(i)) continue;
    engine::log("Index:: %d", i);
    customer->ChangeHeart();
    customer->moveToward(getPositionUsingTag(rules.cashCounterCode, false, i), rules.cashCounterCode + i, nullptr);
    cashQueueSlots->setCharacter(i, customer);
    customer->setInfo(cashQueueNode, i);
    return;
  }
  // Every place is taken: the customer waits where it is and is sent when a place frees.
  const int tag = customer->getTag();
  if (std::find(waitingForQueueTags.begin(), waitingForQueueTags.end(), tag) == waitingForQueueTags.end())
    waitingForQueueTags.push_back(tag);
}

void PlayArea::sendWaitingToQueue() {
  while (!waitingForQueueTags.empty()) {
    const int tag = waitingForQueueTags.front();
    Character* c = customerWithTag(tag);
    if (c && !holdsQueuePlace(c)) {
      bool free = false;
      for (int i = 1; i < rules.cashQueuePlaces && !free; ++i) free = cashQueueSlots->isEmptyAtIndex(i);
      if (!free) return;
    }
    waitingForQueueTags.erase(waitingForQueueTags.begin());
    if (c) GoToCashCounter(c);
  }
}

bool PlayArea::keepsGoingUnderAutoServe(const Character* c) const { return c->getActivity() == -1; }

void PlayArea::PowerAction(int code) {
  if (code != POWER_AUTO_SERVE) return;
  for (Character* c : customersInHall()) {
    if (keepsGoingUnderAutoServe(c)) continue;
    c->stopAllActions();
    c->walkCancelled = true;
    while (c->getActivity() != -1) c->DoneActivity();
    c->HideThinkingPopup();
    GoToCashCounter(c);
  }
}
