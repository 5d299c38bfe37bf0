// The servant's service at the stations: items from the stock, help in person, the mini-games and the
// newspaper at the reading chair.
#include "characters/Character.h"
#include "rules/GameGlobals.h"
#include "characters/ItemDetails.h"
#include "hall/Phase1.h"
#include "hall/Phase1Codes.h"
#include "playarea/ServantAnimation.h"
#include "display/TopPanel.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Actions.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/Phase1SeatSelectPopup.h"
#include "minigames/Phase1TicketBookPopup.h"
#include "minigames/Phase1TicketPopup.h"
#include "minigames/Phase1VipStamp.h"

namespace {
using engine::Vec2;

// These are hall coordinates for the servant at the ticket machines: the Aside pair serves moveOn
// and the P1_CHARACTER service, while the Serving and After points belong to the plain item
// hand-over in machineServe.
constexpr Vec2 kMachineOneAside(483, 379);
constexpr Vec2 kMachineTwoAside(757, 386);
constexpr Vec2 kMachineOneServing(490, 395);
constexpr Vec2 kMachineOneAfter(478, 356);
constexpr Vec2 kMachineTwoAfter(763, 364);
// Counted twice in a row at the machines: the servant is released after 1 s, and the customer
// turns round with the next wish another 1 s later, so 2 s after the start.
constexpr float kItemHandOver = 1.0f;
// Feeds both the number of plays of the reading animation and the wait before the newspaper counts
// as read, so the two change together.
constexpr int kReadingPlays = 3;

// True when the wish is to walk to a station rather than to receive something there. The second
// machine and the second counter are absent because customers wish for the first code and either
// twin satisfies it.
bool isMove(int activity) {
  return activity == P1_TICKET_MACHINE || activity == P1_TICKET_COUNTER || activity == P1_READING_CHAIR;
}
bool needsMiniGame(int wish) { return wish == P1_CARD || wish == P1_VIP_STAMP || wish == P1_TICKET_PRINT; }
}  // namespace

// Ends a visit that serves nobody. At a machine the servant is first put at its side point, and
// then ServantAction(0) lets the queue go on; without that call the servant would stay idle with
// tasks still waiting.
void Phase1::moveOn(int code) {
  if (code == P1_TICKET_MACHINE) servant->setPosition(kMachineOneAside);
  if (code == P1_TICKET_MACHINE_2) servant->setPosition(kMachineTwoAside);
  ServantAction(0);
}

// Uses nothing up: neither the stock nor the customer changes, the panel just shakes and the queue
// goes on.
void Phase1::refuse(int code) {
  if (topPanel) topPanel->PanelVibrateEffect();
  moveOn(code);
}

// Decides what a visit to a station comes to: serve, refuse with a shake, or silently move on.
// Each path either hands over to a serve method or reaches ServantAction(0) through moveOn, apart
// from a code that is no station, which does nothing.
void Phase1::servantAtStation(int code) {
  ItemDetails* table = stationTable(code);
  // A station holds its customer in slot 0, and a missing table is treated like an empty one.
  Character* o = table && !table->isEmptyAtIndex(0) ? table->getCharacter(0) : nullptr;
  if (!o) {
    moveOn(code);
    return;
  }
  const int w = o->getActivity();
  const bool walking = o->hasWalkLeft();
  // Without a top panel nothing counts as in stock, so a customer who is ready to be served gets a
  // refusal.
  const bool inStock = topPanel && topPanel->isItemExist(w);
  switch (code) {
    case P1_TICKET_MACHINE:
      if (walking || isMove(w)) return moveOn(code);
      // A busy customer at this machine causes a shake, whereas at the second machine and at the
      // counters the servant passes a busy customer without one.
      if (!inStock || o->isBusyCharacter()) return refuse(code);
      return machineServe(code, o, w);
    case P1_TICKET_MACHINE_2:
      if (walking || o->isBusyCharacter() || isMove(w)) return moveOn(code);
      if (!inStock) return refuse(code);
      return machineServe(code, o, w);
    case P1_TICKET_COUNTER:
    case P1_TICKET_COUNTER_2:
      if (walking || o->isBusyCharacter() || isMove(w)) return moveOn(code);
      if (!inStock) return refuse(code);
      return counterServe(code, o, w);
    case P1_READING_CHAIR:
      if (isMove(w)) return moveOn(code);
      // The chair takes newspapers alone: another wish is refused even when its item is in stock.
      // The busy check also turns away a second visit while the customer is still reading, since
      // the wish stays P1_NEWSPAPER until the reading ends.
      if (!(topPanel && topPanel->isItemExist(P1_NEWSPAPER)) || walking || w != P1_NEWSPAPER || o->isBusyCharacter())
        return refuse(code);
      return newspaperServe(o);
    default: return;
  }
}

// Serves wish w in one of three ways: the timed P1_CHARACTER service, a mini-game, or a plain
// hand-over. The item leaves the stock before the choice, so each way has already paid for it.
// Delayed steps hold the customer's tag and look it up again with stillAtStation, because the
// customer may be gone by then and a kept pointer would dangle.
void Phase1::machineServe(int code, Character* o, int w) {
  const bool one = code == P1_TICKET_MACHINE;
  const int tag = o->getTag();
  // The second machine marks its customer busy here for all three ways; for the first machine each
  // branch below does it itself.
  if (!one) o->setBusyCharacter(true);
  if (topPanel) topPanel->RemoveItemFromStock(w, o->getPositionPopup());

  if (w == P1_CHARACTER) {
    o->setBusyCharacter(true);
    o->setLocalZOrder(servant->getLocalZOrder() + 1);
    o->DoneActivity();
    o->PauseHeart();
    if (!one) o->checkQuickAction();
    o->HideThinkingPopup();
    o->ShowBackCharacter(Vec2(0, 0));
    servant->setBusyCharacter(true);
    playOnce(o, Character::BACK_STAND, "Work", one ? 3 : 2);
    playOnce(servant, Character::SIDE_STAND, "Work", 2);
    // The side pose is mirrored at the second machine, so that one drawing serves both sides.
    if (engine::Node* side = servant->getPose(Character::SIDE_STAND)) side->setScaleX(one ? 1.0f : -1.0f);
    servant->ShowSideCharacter(Vec2(0, 0));
    if (one) servant->setPosition(kMachineOneAside);
    // Covers the servant's two plays of the clip: a clip of 1.5 s gives a wait of 3 s. The
    // customer's own play count, 3 at the first machine, does not lengthen it.
    const float wait = 2 * durationOn(servant, Character::SIDE_STAND, "Work");
    servant->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::CallFunc::create([this, code, tag]() {
      // The servant is freed whatever became of the customer (auto serve may have taken it away).
      if (Character* c = stillAtStation(code, tag); c && c->getActivity() != -1) {
        c->ShowFrontCharacter(Vec2(0, 0));
        c->setBusyCharacter(false);
        c->ShowThinkingPopup(c->getActivity(), false, 1.0f);
        c->ResumeHeart();
      }
      servant->setBusyCharacter(false);
      ServantAction(0);
      if (isHintAvailable) showHint();
    })));
    return;
  }

  // No timer frees anyone here and DoneActivity is not called: the customer goes to the mini-game
  // with the wish still open, and the servant stays busy when this method returns.
  if (needsMiniGame(w)) {
    o->setBusyCharacter(true);
    o->setLocalZOrder(servant->getLocalZOrder() + 1);
    servant->setBusyCharacter(true);
    servant->ShowSideCharacter(Vec2(0, 0));
    o->ShowBackCharacter(Vec2(0, 0));
    if (!one) playOnce(servant, Character::SIDE_STAND, "Work", 1);
    o->HideThinkingPopup();
    PopupOpen(w, o);
    return;
  }

  if (one) {
    o->setBusyCharacter(true);
    servant->setPosition(kMachineOneServing);
    o->checkQuickAction();
    o->PauseHeart();
    o->DoneActivity();
    o->HideThinkingPopup();
    o->ShowBackCharacter(Vec2(0, 0));
    playOnce(servant, Character::SIDE_STAND, "Work", 1);
  } else {
    o->checkQuickAction();
    servant->ShowSideCharacter(Vec2(0, 0));
    playOnce(servant, Character::SIDE_STAND, "Work", 1);
  }
  // Puts the customer one layer above the servant, so the servant does not cover the customer
  // while both stand at the machine.
  o->setLocalZOrder(servant->getLocalZOrder() + 1);
  servant->setBusyCharacter(true);
  if (!one) {
    o->PauseHeart();
    o->DoneActivity();
    o->HideThinkingPopup();
    o->ShowBackCharacter(Vec2(0, 0));
  }
  // The hand-over runs on the servant, so an auto serve that stops the customer's actions cannot
  // leave the servant busy; the customer's part checks that it is still at the machine.
  servant->runAction(engine::Sequence::create(
      engine::DelayTime::create(kItemHandOver), engine::CallFunc::create([this, code, tag, one]() {
        servant->setBusyCharacter(false);
        // May start the next queued task at once, which is why the servant's state is checked
        // again further down before he is moved.
        ServantAction(0);
        if (Character* c = stillAtStation(code, tag)) {
          c->ShowBackCharacter(Vec2(0, 0));
          c->runAction(engine::Sequence::create(engine::DelayTime::create(kItemHandOver),
                                                engine::CallFunc::create([this, code, tag]() {
                                                  Character* again = stillAtStation(code, tag);
                                                  // A customer with wishes left stays at the machine,
                                                  // turns to the front and shows the next one. When
                                                  // all are done, slot 0 is emptied instead, so that
                                                  // the next customer can be sent here.
                                                  if (again && !again->isAllActivityDone()) {
                                                    again->setBusyCharacter(false);
                                                    if (isHintAvailable) showHint();
                                                    again->ShowFrontCharacter(Vec2(0, 0));
                                                    again->ShowThinkingPopup(again->getActivity(), false, 1.0f);
                                                  } else if (ItemDetails* table = stationTable(code)) {
                                                    if (!again || table->getCharacter(0) == again) table->setEmptyAtIndex(0, true);
                                                  }
                                                })));
        }
        // Holds only if ServantAction(0) above gave the servant nothing to do. Moving him while he
        // walks or serves would pull him away from the new task.
        if (!servant->hasWalkLeft() && !servant->isBusyCharacter()) {
          servant->setPosition(one ? kMachineOneAfter : kMachineTwoAfter);
          if (servantQueue.empty())
            servant->ShowFrontCharacter(Vec2(0, 0));
          else
            ServantAction(0);
        }
      })));
}

// Serves the counters, where the seat choice goes to a mini-game and other wishes are handed over
// on a timer. The timer runs on the servant and finds the customer again by tag, so he is freed
// even if the customer has left.
void Phase1::counterServe(int code, Character* o, int w) {
  const int tag = o->getTag();
  if (topPanel) topPanel->RemoveItemFromStock(w, o->getPositionPopup());
  o->HideThinkingPopup();
  o->setBusyCharacter(true);
  if (w == P1_SEAT_SELECT) {
    servant->setBusyCharacter(true);
    servant->ShowBackCharacter(Vec2(0, 0));
    PopupOpen(P1_SEAT_SELECT, o);
    return;
  }
  o->checkQuickAction();
  servant->ShowBackCharacter(Vec2(0, 0));
  o->DoneActivity();
  TopPanel::ResumeGame(servant);
  playOnce(servant, Character::BACK_STAND, "Work", 2);
  servant->setBusyCharacter(true);
  servant->runAction(engine::Sequence::create(
      engine::DelayTime::create(durationOn(servant, Character::BACK_STAND, "Work")),
      engine::CallFunc::create([this, code, tag]() {
        servant->setBusyCharacter(false);
        ServantAction(0);
        Character* c = stillAtStation(code, tag);
        if (!c) return;
        // With no wish left the slot is emptied and no further popup is shown; otherwise the
        // customer is made free again for the next visit.
        if (c->isAllActivityDone()) {
          if (ItemDetails* table = stationTable(code)) table->setEmptyAtIndex(0, true);
          return;
        }
        c->setBusyCharacter(false);
        if (isHintAvailable) showHint();
        c->ShowFrontCharacter(Vec2(0, 0));
        c->ShowThinkingPopup(c->getActivity(), true, 1.0f);
      })));
}

// Starts two timers at the same moment. The servant's lasts one hand-over clip, then frees him and
// starts the reading animation; the customer's own closes the wish. If the customer's actions are
// stopped, the second one never fires.
void Phase1::newspaperServe(Character* o) {
  const int tag = o->getTag();
  o->setBusyCharacter(true);
  o->checkQuickAction();
  if (topPanel) topPanel->RemoveItemFromStock(P1_NEWSPAPER, o->getPositionPopup());
  o->HideThinkingPopup();
  servant->ShowSideCharacter(Vec2(0, 0));
  servant->setLocalZOrder(o->getLocalZOrder());
  servant->setBusyCharacter(true);
  // Undoes the mirroring that a P1_CHARACTER service at the second machine leaves on this shared
  // pose.
  if (engine::Node* side = servant->getPose(Character::SIDE_STAND)) side->setScaleX(1.0f);
  playOnce(servant, Character::SIDE_STAND, "NewsPaper", 1);
  servant->runAction(engine::Sequence::create(
      engine::DelayTime::create(durationOn(servant, Character::SIDE_STAND, "NewsPaper")),
      engine::CallFunc::create([this, tag]() {
        servant->setBusyCharacter(false);
        ServantAction(0);
        if (Character* c = stillAtStation(P1_READING_CHAIR, tag)) {
          // Drops whatever the seated pose is still playing, so the reading animation does not mix
          // with it.
          if (engine::SkeletonAnimation* seated = c->getPose(Character::FRONT_SIT)) seated->clearTracks();
          playOnce(c, Character::FRONT_SIT, "ReadMagazin", kReadingPlays);
        }
      })));
  // Counted from the start of the hand-over, not from its end: with a reading clip of 2 s the wish
  // closes 6 s from now.
  const float reading = kReadingPlays * durationOn(o, Character::FRONT_SIT, "ReadMagazin");
  o->runAction(engine::Sequence::create(engine::DelayTime::create(reading), engine::CallFunc::create([this, tag]() {
    Character* c = stillAtStation(P1_READING_CHAIR, tag);
    if (!c) return;
    c->DoneActivity();
    c->setBusyCharacter(false);
    if (c->isAllActivityDone()) {
      if (ItemDetails* table = stationTable(P1_READING_CHAIR)) table->setEmptyAtIndex(0, true);
      return;
    }
    if (isHintAvailable) showHint();
    c->ShowThinkingPopup(c->getActivity(), true, 1.0f);
  })));
}

// Callers mark the servant busy before they come here, so an activity without a mini-game has to
// release him again or he would take no further task.
void Phase1::PopupOpen(int activity, Character* customer) {
  switch (activity) {
    case P1_CARD: MiniGameFrame::open<Phase1TicketBookPopup>(this, customer); return;
    case P1_VIP_STAMP: MiniGameFrame::open<Phase1VipStamp>(this, customer); return;
    case P1_SEAT_SELECT: MiniGameFrame::open<Phase1SeatSelectPopup>(this, customer); return;
    case P1_TICKET_PRINT: MiniGameFrame::open<Phase1TicketPopup>(this, customer); return;
    default:
      if (servant) servant->setBusyCharacter(false);
      return;
  }
}
