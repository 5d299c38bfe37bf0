// The cash computer: the servant takes payment from every customer ready in the queue, one a second,
// each on its own actions.
#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "foodcourt/Phase2.h"
#include "foodcourt/Phase2Codes.h"
#include "rules/Achievements.h"
#include "rules/GameGlobals.h"
#include "services/Sounds.h"

namespace {
using engine::Vec2;

constexpr float kSecondsPerPayer = 1.0f;
// The coins fly from the payer's bubble icon, at this height.
constexpr float kPayPointY = 230.0f;

bool readyToPay(const Character* c) { return c && !c->hasWalkLeft() && c->getBigIcon(); }
}  // namespace

void Phase2::collectPayments() {
  servant->ShowFrontCharacter(Vec2(0, 0));
  int payers = 0;
  float wait = 0;
  for (int place = 1; place < kP2CashQueuePlaces; ++place) {
    Character* c = cashQueueSlots->getCharacter(place);
    if (!readyToPay(c)) continue;
    engine::Sprite* icon = c->getBigIcon();
    const Vec2 payPoint(icon->getParent()->convertToWorldSpace(icon->getPosition()).x, kPayPointY);
    servant->setBusyCharacter(true);
    const int tag = c->getTag();
    c->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::CallFunc::create([this, place, tag, payPoint]() {
      pay(place, tag, payPoint);
    })));
    ++payers;
    wait += kSecondsPerPayer;
  }
  if (payers > 1) TotalCombo += 1;
  servant->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(payers) * kSecondsPerPayer),
                                              engine::CallFunc::create([this]() {
                                                servant->setBusyCharacter(false);
                                                ServantAction(0);
                                              })));
  // Once for each started pair of payers.
  for (int pair = 0; pair < (payers + 1) / 2; ++pair) addCashOutCombo();
}

void Phase2::pay(int place, int customerTag, Vec2 payPoint) {
  playSFX("enter key press.mp3");
  Character* c = cashQueueSlots->getCharacter(place);
  // Only the customer still waiting in this place pays, and only once.
  if (!c || c->getTag() != customerTag) return;
  c->giveAppriciationCoin();
  if (topPanel) topPanel->CoinCollect(payPoint, c->getTotalCoins());
  c->HideThinkingPopup();
  c->moveToward(getPositionUsingTag(P2_EXIT, false, 0), P2_EXIT, c);
  cashQueueSlots->setCharacter(place, nullptr);
  cashQueueSlots->setEmptyAtIndex(place, true);
  if (topPanel) topPanel->servedCustomer();
  sendWaitingToQueue();
}
