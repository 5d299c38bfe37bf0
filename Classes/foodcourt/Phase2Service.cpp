// The servant's work in the food court: fetching foods, tools and nachos parts into the stock, the
// machines' mini-games and hand-overs, serving diners, the outside chairs and the wash basin, and
// refilling the tools.
#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Actions.h"
#include "foodcourt/Phase2.h"
#include "foodcourt/Phase2Codes.h"
#include "playarea/ServantAnimation.h"
#include "rules/GameGlobals.h"

namespace {
using engine::Vec2;

// Full opacity on a bubble icon is the mark that this part of the nachos has been fetched.
constexpr std::uint8_t kFetchedOpacity = 255;
constexpr float kBubbleClose = 0.2f;
constexpr Vec2 kChairIdle(1015, 347);
constexpr Vec2 kChairTwoIdle(1015, 346);
constexpr Vec2 kBasinIdle(115, 266);
// How long a customer uses the basin after the servant's own work there has ended.
constexpr float kBasinWait = 3.0f;
constexpr int kEatingRuns = 3;

// Null means the dish has no eating animation; serveDiner then goes on without an eating time.
const char* eatingAnimation(int dish) {
  switch (dish) {
    case P2_PIZZA: return "Pizza";
    case P2_BURGER: return "Burger";
    case P2_GREEN_SAUCE:
    case P2_RED_SAUCE: return "Nachos";
    default: return nullptr;
  }
}
}  // namespace

// The busy mark is cleared before ServantAction continues with the queue, so the servant is free
// when the next job is considered.
void Phase2::finishTask(bool withHint) {
  servant->setBusyCharacter(false);
  ServantAction(0);
  if (withHint) showHint();
}

// The wait runs as an action on the servant. Callers set the busy mark themselves and pass the
// length of the animation they just started.
void Phase2::finishAfter(float seconds, bool withHint) {
  servant->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([this, withHint]() {
    finishTask(withHint);
  })));
}

// Accepts null, so callers can pass the result of stillAtStation straight in. A customer with
// nothing left to do gets no bubble.
void Phase2::nextBubble(Character* c) {
  if (!c || c->isAllActivityDone()) return;
  c->ShowThinkingPopup(c->getActivity(), true, 1.0f);
  showHint();
}

// Each job started from here has to end by continuing the queue or leaving the servant idle,
// either at once or in a delayed callback.
void Phase2::servantArrived(int code) {
  switch (code) {
    case P2_PIZZA:
    case P2_BURGER:
    case P2_BOTTLE:
    case P2_CUP:
    case P2_TISSUE:
    case P2_SHAMPOO:
    case P2_NEWSPAPER: fetchItem(code); return;
    case P2_GREEN_SAUCE:
    case P2_RED_SAUCE:
    case P2_CHIPS: fetchNachosPart(code); return;
    case P2_POPCORN:
    case P2_POPCORN_FLAVOUR: machineArrived(code); return;
    case P2_SERVING_TABEL: serveDiner(); return;
    case P2_WAITING_CHAIR_1:
    case P2_WAITING_CHAIR_2: serveOutsideChair(code); return;
    case P2_WASHBESIN: serveWashBasin(); return;
    case P2_REFILL: refill(); return;
    case P2_CASH_COUNTER: collectPayments(); return;
    default: return;
  }
}

// The item is unlocked in the stock display on arrival, while the servant stays busy until the
// work animation has played once.
void Phase2::fetchItem(int code) {
  // The pizza becomes available before the servant stands at its source, the others after.
  if (code == P2_PIZZA && topPanel) topPanel->UnlockItem(code);
  servant->setPosition(getPositionUsingTag(code, true, 0));
  if (code != P2_PIZZA && topPanel) topPanel->UnlockItem(code);
  servant->setBusyCharacter(true);
  // Back-table foods are fetched with the back turned to the player, counter tools facing the
  // front.
  const bool backTable = code == P2_PIZZA || code == P2_BURGER || code == P2_BOTTLE || code == P2_CUP;
  if (backTable) {
    playOnce(servant, Character::BACK_STAND, "Work", 1);
    finishAfter(durationOn(servant, Character::BACK_STAND, "Work"), true);
  } else {
    playOnce(servant, Character::FRONT_STAND, "Front_Work", 1);
    finishAfter(durationOn(servant, Character::FRONT_STAND, "Front_Work"), true);
  }
}

// Collects chips and sauce in either order. Each visit marks one icon; the visit that completes
// the pair puts the nachos into the stock and closes the bubble.
void Phase2::fetchNachosPart(int code) {
  servant->setPosition(getPositionUsingTag(code, true, 0));
  if (code == P2_CHIPS) {
    bubbleChipsIcon->setOpacity(kFetchedOpacity);
  } else {
    bubbleSauceIcon->setOpacity(kFetchedOpacity);
    // The tag remembers which sauce was taken. Fetching the other sauce before the chips replaces
    // it, so the last one decides the nachos.
    bubbleSauceIcon->setTag(code);
  }
  // Visibility is tested too, because fetching without an open order also sets the opacity. With
  // both icons showing, chips alone leave the sauce below 255; a red sauce fetched next completes
  // the pair.
  const bool complete = bubbleChipsIcon->isVisible() && bubbleSauceIcon->isVisible() &&
                        bubbleChipsIcon->getOpacity() == kFetchedOpacity &&
                        bubbleSauceIcon->getOpacity() == kFetchedOpacity;
  if (complete) {
    const int sauce = bubbleSauceIcon->getTag();
    // With a full stock the nachos are lost (the display shakes); the bubble closes all the same.
    if (topPanel && (sauce == P2_RED_SAUCE || sauce == P2_GREEN_SAUCE)) {
      topPanel->addItemToStock(sauce == P2_RED_SAUCE ? redSauce : greenSauce, sauce);
      topPanel->UnlockItem(sauce);
    }
    // Hiding the icons ends this order: another fetch cannot complete nachos until both are shown
    // again.
    bubbleChipsIcon->setVisible(false);
    bubbleSauceIcon->setVisible(false);
    // Ends a scaling still in progress, which would otherwise work against the closing one.
    orderBubble->stopAllActions();
    orderBubble->runAction(engine::ScaleTo::create(kBubbleClose, 0.0f));
  }
  servant->setBusyCharacter(true);
  playOnce(servant, Character::FRONT_STAND, "Front_Work", 1);
  finishAfter(durationOn(servant, Character::FRONT_STAND, "Front_Work"), true);
}

// A machine needs two visits. The first opens the mini-game for the waiting customer; after the
// game, handOverMachine marks the second, which hands over the result. If neither applies, the
// servant turns to the front and the queue goes on.
void Phase2::machineArrived(int code) {
  ItemDetails* table = stationTable(code);
  Character* o = table ? table->getCharacter(0) : nullptr;
  // Someone still walking towards the machine holds its slot already, but does not count as
  // present.
  const bool present = o && o->getParent() == this && !o->hasWalkLeft();
  if (handOverMachine == code) {
    // The arrival DoneActivityPopup sent the servant on: the hand-over, to the customer the game was for.
    handOverMachine = 0;
    // The slot may hold a different customer by now, so the tag must match. On a mismatch this
    // visit gives no hand-over and starts no game either.
    Character* customer = present && o->getTag() == handOverCustomerTag ? o : nullptr;
    handOverCustomerTag = -1;
    if (customer) {
      handOver(code, customer);
      return;
    }
  } else if (present && o->getActivity() == P2_CHARACTER &&
             servant->getPosition().distance(getPositionUsingTag(code, true, 0)) < kP2AtMachineDistance) {
    // At the machine for a customer waiting for it: its mini-game, the servant busy until it ends.
    servant->setBusyCharacter(true);
    o->HideThinkingPopup();
    o->ShowBackCharacter(Vec2(0, 0));
    playOnce(servant, Character::BACK_STAND, "Work", code == P2_POPCORN ? 3 : 2);
    OpenPopup(o, code);
    return;
  }
  servant->ShowFrontCharacter(Vec2(0, 0));
  ServantAction(0);
}

// The customer's next bubble waits until the servant's animation is over. The tag is carried into
// the callback instead of the pointer, because the customer may have left by then.
void Phase2::handOver(int code, Character* o) {
  const int tag = o->getTag();
  o->checkQuickAction();
  if (code == P2_POPCORN) {
    o->ShowBackCharacter(Vec2(0, 0));
    o->ShowFrontCharacter(Vec2(0, 0));
  }
  playOnce(servant, Character::FRONT_STAND, "Front_Work", 1);
  servant->setBusyCharacter(true);
  servant->runAction(engine::Sequence::create(
      engine::DelayTime::create(durationOn(servant, Character::FRONT_STAND, "Front_Work")),
      engine::CallFunc::create([this, code, tag]() {
        Character* c = stillAtStation(code, tag);
        // For popcorn the bubble comes first and brings the hint, so finishTask is told not to
        // show one. For the other machine the servant is freed first.
        if (code == P2_POPCORN) {
          if (c) c->ShowFrontCharacter(Vec2(0, 0));
          nextBubble(c);
          finishTask(false);
          return;
        }
        finishTask(true);
        if (c && !c->isAllActivityDone()) {
          c->ShowThinkingPopup(c->getActivity(), true, 1.0f);
          c->ShowFrontCharacter(Vec2(0, 0));
          showHint();
        }
      })));
}

// The seat comes from the servant's index, set when the job was given. Servant and diner then run
// on separate timers, so the servant can leave while the diner still eats.
void Phase2::serveDiner() {
  const int seat = servant->getIndex();
  ItemDetails* table = stationTable(P2_SERVING_TABEL);
  Character* o = seat >= 0 && seat < kP2DiningSeats && table ? table->getCharacter(seat) : nullptr;
  // A diner who has left or is still walking is not served; the servant moves on with the queue.
  if (!o || o->hasWalkLeft()) {
    ServantAction(0);
    return;
  }
  // Read before DoneActivity, since the same dish is still needed for the stock, the plate and the
  // animation.
  const int dish = o->getActivity();
  if (!topPanel || !topPanel->isItemExist(dish)) {
    // A missing dish shakes the stock display; the order stays open for another visit.
    if (topPanel) topPanel->PanelVibrateEffect();
    ServantAction(0);
    return;
  }
  const int tag = o->getTag();
  o->checkQuickAction();
  topPanel->RemoveItemFromStock(dish, Vec2(0, 0));
  o->HideThinkingPopup();
  o->DoneActivity();
  setDishTexture(dish, seat);
  const char* eating = eatingAnimation(dish);
  servant->setBusyCharacter(true);
  // At seats 0 and 1 the servant stands in front of the table and turns the back to the player; at
  // seats 2 and 3 he stands behind it and faces front.
  if (seat < 2) {
    servant->ShowBackCharacter(Vec2(0, 0));
    playOnce(servant, Character::BACK_STAND, "Work", 1);
    finishAfter(durationOn(servant, Character::BACK_STAND, "Work"), false);
  } else {
    servant->ShowFrontCharacter(Vec2(0, 0));
    playOnce(servant, Character::FRONT_STAND, "Front_Work", 1);
    finishAfter(durationOn(servant, Character::FRONT_STAND, "Front_Work"), false);
  }
  float eatingSeconds = 0;
  if (eating) {
    playOnce(o, Character::SIDE_SIT, eating, kEatingRuns);
    // Covers all runs: an animation of 2 seconds gives 6 seconds of eating. Without an animation
    // it stays 0 and the callback follows with no real wait.
    eatingSeconds = kEatingRuns * durationOn(o, Character::SIDE_SIT, eating);
  }
  o->runAction(engine::Sequence::create(engine::DelayTime::create(eatingSeconds), engine::CallFunc::create([this, tag, seat]() {
    Character* c = stillAtStation(P2_SERVING_TABEL, tag, seat);
    nextBubble(c);
    // The plate is cleared when the diner is gone or has no further activity. With another order
    // pending it stays on the table.
    if (!c || c->getActivity() == -1) {
      engine::Sprite* plate = plates[static_cast<std::size_t>(seat)];
      plate->setTexture("EmptyPlate.png");
      plate->setVisible(false);
    }
  })));
}

// Serves the first or second chair pair from the stock. The servant works for two runs, and the
// customer uses the item on a timer of its own.
void Phase2::serveOutsideChair(int code) {
  const bool first = code == P2_WAITING_CHAIR_1;
  const Vec2 idle = first ? kChairIdle : kChairTwoIdle;
  ItemDetails* table = stationTable(code);
  Character* o = table ? table->getCharacter(0) : nullptr;
  const bool inStock = o && topPanel && topPanel->isItemExist(o->getActivity());
  if (!inStock) {
    if (o && topPanel) topPanel->PanelVibrateEffect();
    // At the first pair a waiting job is started without stopping; with an empty queue the servant
    // rests beside the chairs.
    if (first && !servantQueue.empty()) {
      ServantAction(0);
      return;
    }
    // The servant stops at the chairs (the second pair goes on with its queue from there).
    servant->setPosition(kChairIdle);
    servant->ShowFrontCharacter(Vec2(0, 0));
    if (!first) ServantAction(0);
    return;
  }
  const int tag = o->getTag();
  const int item = o->getActivity();
  o->checkQuickAction();
  o->HideThinkingPopup();
  playOnce(servant, Character::BACK_STAND, "Work", 2);
  servant->setBusyCharacter(true);
  topPanel->RemoveItemFromStock(item, Vec2(0, 0));
  servant->runAction(engine::Sequence::create(
      engine::DelayTime::create(2 * durationOn(servant, Character::BACK_STAND, "Work")),
      engine::CallFunc::create([this, idle]() {
        servant->setBusyCharacter(false);
        // Tested when the work ends, so jobs added during the animation are still picked up.
        if (!servantQueue.empty()) {
          ServantAction(0);
        } else {
          servant->setPosition(idle);
          servant->ShowFrontCharacter(Vec2(0, 0));
        }
      })));
  const char* use = nullptr;
  int runs = 0;
  switch (item) {
    case P2_NEWSPAPER: use = "ReadMagazin", runs = 6; break;
    case P2_BOTTLE: use = "Water", runs = 4; break;
    case P2_CUP: use = "Coffee", runs = 4; break;
    default: return;  // only a customer still walking here under the serve-direct booster has another
  }
  o->DoneActivity();
  // The heart rests while the item is in use; the callback below resumes it if the customer is
  // still there.
  o->PauseHeart();
  // Stops the earlier sitting animation before the one for the item starts.
  if (engine::SkeletonAnimation* seated = o->getPose(Character::FRONT_SIT)) seated->clearTracks();
  playOnce(o, Character::FRONT_SIT, use, runs);
  // Must match the runs started above: a bottle with an animation of 1.5 seconds keeps the
  // customer busy for 4 x 1.5 = 6 seconds.
  const float seconds = static_cast<float>(runs) * durationOn(o, Character::FRONT_SIT, use);
  o->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([this, code, tag]() {
    Character* c = stillAtStation(code, tag);
    if (!c) return;
    c->ResumeHeart();
    nextBubble(c);
  })));
}

// Runs in two stages: the servant's work, then the customer's own time at the basin. The customer
// is looked up again by tag after each stage and skipped if no longer there.
void Phase2::serveWashBasin() {
  ItemDetails* table = stationTable(P2_WASHBESIN);
  Character* o = table ? table->getCharacter(0) : nullptr;
  if (!o || !topPanel || !topPanel->isItemExist(o->getActivity())) {
    if (o && topPanel) topPanel->PanelVibrateEffect();
    servant->setPosition(kBasinIdle);
    ServantAction(0);
    return;
  }
  const int tag = o->getTag();
  // Paused across both stages; only the innermost callback resumes it.
  o->PauseHeart();
  // Has to come before DoneActivity, after which getActivity no longer names the item handed over.
  topPanel->RemoveItemFromStock(o->getActivity(), Vec2(0, 0));
  o->checkQuickAction();
  o->DoneActivity();
  o->HideThinkingPopup();
  servant->setBusyCharacter(true);
  servant->ShowBackCharacter(Vec2(0, 0));
  playOnce(servant, Character::BACK_STAND, "Work", 1);
  servant->runAction(engine::Sequence::create(
      engine::DelayTime::create(durationOn(servant, Character::BACK_STAND, "Work")),
      engine::CallFunc::create([this, tag]() {
        // The servant is freed before the customer is looked up, so a customer who has gone cannot
        // hold up the queue.
        servant->setBusyCharacter(false);
        servant->ShowFrontCharacter(Vec2(0, 0));
        if (servantQueue.empty())
          servant->setPosition(kBasinIdle);
        else
          ServantAction(0);
        Character* c = stillAtStation(P2_WASHBESIN, tag);
        if (!c) return;
        c->ShowBackCharacter(Vec2(0, 0));
        playOnce(c, Character::BACK_STAND, "Work", 2);
        // A fixed wait, not taken from the length of the two animation runs; a change to that
        // animation needs a look at kBasinWait.
        c->runAction(engine::Sequence::create(engine::DelayTime::create(kBasinWait), engine::CallFunc::create([this, tag]() {
          Character* again = stillAtStation(P2_WASHBESIN, tag);
          if (!again) return;
          again->ShowFrontCharacter(Vec2(0, 0));
          again->ResumeHeart();
          nextBubble(again);
        })));
      })));
}

void Phase2::refill() {
  // A refill whose copies still leave the station has nothing to do: it ends like a finished task, so
  // the queued work goes on.
  if (!tools.restock()) {
    finishTask(false);
    return;
  }
  // The restock has already been started here; the animation only keeps the servant busy for its
  // length.
  playOnce(servant, Character::BACK_STAND, "Work", 1);
  servant->setBusyCharacter(true);
  finishAfter(durationOn(servant, Character::BACK_STAND, "Work"), false);
}
