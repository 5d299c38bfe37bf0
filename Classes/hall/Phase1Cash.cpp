// The cash counter: the servant takes payment from every customer ready in the queue, one per second.
#include <algorithm>

#include "characters/Character.h"
#include "rules/GameGlobals.h"
#include "characters/ItemDetails.h"
#include "hall/Phase1.h"
#include "hall/Phase1Codes.h"
#include "playarea/ServantAnimation.h"
#include "services/Sounds.h"
#include "display/TopPanel.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"

namespace {
using engine::Vec2;

constexpr float kSecondsPerPayer = 1.0f;
constexpr float kCoinsFromY = 340.0f;
// The servant's poses at the cash computer: it leans over the till while taking payment and stands a
// little lower with crossed arms afterwards. Fixed offsets, so repeated runs do not move it further.
constexpr Vec2 kTakingPaymentOffset(0, -10);
constexpr Vec2 kAfterPaymentOffset(0, -20);

bool readyToPay(const Character* c) {
  return c && c->getPose(Character::FRONT_STAND) && c->getBigIcon() && !c->hasWalkLeft();
}
}  // namespace

void Phase1::paymentRun() {
  if (servant->isBusyCharacter()) return;
  servant->ShowBackCharacter(kTakingPaymentOffset);
  float t = 0;
  int payers = 0;
  for (int i = 1; i < kCashQueuePlaces; ++i) {
    if (cashQueueSlots->isEmptyAtIndex(i)) continue;
    Character* c = cashQueueSlots->getCharacter(i);
    if (!readyToPay(c)) continue;
    c->PauseHeart();
    const Vec2 from(c->getBigIcon()->convertToWorldSpace(Vec2(0, 0)).x, kCoinsFromY - IPAD_CHANGE);
    servant->ShowBackCharacter(Vec2(0, 0));
    servant->setBusyCharacter(true);
    const int tag = c->getTag();
    c->runAction(engine::Sequence::create(engine::DelayTime::create(t),
                                          engine::CallFunc::create([this, i, tag, from]() { pay(i, tag, from); })));
    ++payers;
    t += kSecondsPerPayer;
  }
  if (payers > 1) TotalCombo += 1;
  servant->runAction(
      engine::Sequence::create(engine::DelayTime::create(t), engine::CallFunc::create([this]() { endPaymentRun(); })));
}

void Phase1::pay(int place, int customerTag, Vec2 from) {
  playSFX("enter key press.mp3");
  playOnce(servant, Character::BACK_STAND, "Work", 2);
  Character* c = cashQueueSlots->getCharacter(place);
  // Only the customer still waiting in this place pays, and only once.
  if (!c || c->getTag() != customerTag) return;
  if (topPanel) topPanel->CoinCollect(from, c->getTotalCoins());
  c->HideThinkingPopup();
  c->giveAppriciationCoin();
  int door = 0;
  if (isScreenTwoOpen()) door = (engine::Random::instance().next32() & 1u) ? 0 : 1;
  chosenDoors.emplace_back(customerTag, door);
  c->moveToward(getPositionUsingTag(P1_SCREEN_DOOR, false, door), P1_SCREEN_DOOR, c);
  cashQueueSlots->setEmptyAtIndex(place, true);
  if (topPanel) topPanel->servedCustomer();
  sendWaitingToQueue();
}

void Phase1::endPaymentRun() {
  servant->setBusyCharacter(false);
  servant->ShowFrontCharacter(Vec2(0, 0));
  ServantAction(0);
  // Crossed arms only when the servant stays at the computer with nothing to do.
  if (!servant->hasWalkLeft() && !servant->isBusyCharacter()) servant->ShowCrossCharacter(kAfterPaymentOffset);
}
