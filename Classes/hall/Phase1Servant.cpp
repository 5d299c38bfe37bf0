// The servant's task queue, the taps on item sources and the servant's work there: fetching items into
// the stock, the stamped tickets and the restock of the right table.

#include "characters/Character.h"
#include "rules/GameGlobals.h"
#include "hall/Phase1.h"
#include "hall/Phase1Codes.h"
#include "playarea/ServantAnimation.h"
#include "services/SkeletonServices.h"
#include "services/Sounds.h"
#include "display/TopPanel.h"
#include "services/VisualEffects.h"
#include "display/WalkThroughHint.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"

namespace {
using engine::Vec2;

constexpr float kStampBubbleOpen = 0.2f;
constexpr float kStampBubbleShown = 10.0f;
// The opacity of an icon is also its state: 150 while the servant is still to fetch it, 255 once
// fetched. The two values must stay different.
constexpr std::uint8_t kOrderedOpacity = 150;
constexpr std::uint8_t kFetchedOpacity = 255;

// Unlike isWhite in the layout, this looks at the colour alone and not at visibility.
bool usable(const engine::Node* node) { return node && node->getColor().r == 255; }

// Ties a ticket's code to the tag and picture of its icon. The tag is how the shared ticket icon
// remembers which colour was ordered.
struct TicketColour {
  int code;
  int iconTag;
  const char* frame;
};
constexpr TicketColour kTicketColours[] = {{P1_TICKET_RED, P1_STAMP_ICON_RED, "P1_Stock_ticketred.png"},
                                           {P1_TICKET_BLUE, P1_STAMP_ICON_BLUE, "P1_Stock_ticketblue.png"},
                                           {P1_TICKET_GREEN, P1_STAMP_ICON_GREEN, "P1_Stock_ticketgreen.png"}};
}  // namespace

// Starts the next task, if one can be taken. A servant already at the place does not walk: the
// arrival is handled inside this very call, so callers must have their state ready before it.
void Phase1::ServantAction(int index) {
  int code = 0;
  if (!takeServantTask(code)) return;
  if (servant->getDestination() == code)
    CharacterReachedAtDesination(CHARACTER_SERVANT, servant, code);
  else
    servant->moveToward(getPositionUsingTag(code, true, index), code, servant);
}

// The task is stored first and then tried at once. If it cannot start yet, it stays in the queue
// until sourceDone asks again.
void Phase1::queueServant(int code) {
  servantQueue.push_back(code);
  ServantAction(0);
}

// Handles at most one source per tap: the first hit in kOrder wins where sources overlap, and the
// result tells whether the tap was used.
bool Phase1::tapSources() {
  auto feedback = [this](engine::Node* source) {
    PlayareaTapSound();
    TapEffect(source);
    TapParticle(source, Vec2(0, 0));
  };
  static constexpr int kOrder[] = {P1_VIP_STAMP, P1_RING,     P1_CASH_COUNTER, P1_BOX,         P1_GLASS,       P1_NEWSPAPER,
                                   P1_CARD,      P1_STAMP,    P1_TICKET_RED,   P1_TICKET_BLUE, P1_TICKET_GREEN};
  for (int code : kOrder) {
    engine::Node* source = getChildByTag(code);
    if (!source || !tappedNode(source)) continue;
    // Grey sources are passed over and the search goes on. The cash counter is exempt from the
    // colour test.
    if (code != P1_CASH_COUNTER && !usable(source)) continue;
    switch (code) {
      case P1_VIP_STAMP:
      case P1_RING: tapTool(source, code); break;
      case P1_CASH_COUNTER:
      case P1_BOX:
        feedback(source);
        queueServant(code);
        if (isHintAvailable) hideHint();
        break;
      case P1_NEWSPAPER: tapRightTableItem(0); break;
      case P1_CARD: tapRightTableItem(1); break;
      case P1_GLASS: tapRightTableItem(2); break;
      // Only the stamp and the three tickets are left for this case, given the codes in kOrder.
      default: tapStampOrTicket(code); break;
    }
    return true;
  }
  return false;
}

// The item is put in the stock at the tap, before the servant moves; servantArrived unlocks it
// there later. A refused item gives no feedback and queues no task.
void Phase1::tapTool(engine::Node* tool, int code) {
  if (!topPanel || !topPanel->addItemToStock(tool, code)) {
    fullStock();
    return;
  }
  PlayareaTapSound();
  TapEffect(tool);
  TapParticle(tool, Vec2(0, 0));
  queueServant(code);
  if (isHintAvailable) {
    addHintActivity(code == P1_VIP_STAMP ? P1_TICKET_MACHINE : P1_TICKET_COUNTER);
    hideHint();
  }
}

// Slots 0, 1 and 2 are newspaper, card and glass. The tap feedback comes before the take, so it
// also plays when the item is empty or refused, but only a successful take sends the servant.
void Phase1::tapRightTableItem(int slot) {
  static constexpr int kCodes[] = {P1_NEWSPAPER, P1_CARD, P1_GLASS};
  const int code = kCodes[slot];
  engine::Node* item = getChildByTag(code);
  PlayareaTapSound();
  TapEffect(item);
  TapParticle(item, Vec2(0, 0));
  switch (rightTable.take(code, topPanel)) {
    case RestockShelf::Take::Empty: return;
    case RestockShelf::Take::Refused: fullStock(); return;
    case RestockShelf::Take::Taken: break;
  }
  if (isHintAvailable) {
    addHintActivity(code == P1_NEWSPAPER ? P1_READING_CHAIR : P1_TICKET_MACHINE);
    hideHint();
  }
  queueServant(code);
}

void Phase1::tapStampOrTicket(int code) {
  engine::Node* source = getChildByTag(code);
  PlayareaTapSound();
  TapEffect(source);
  TapParticle(source, Vec2(0, 0));
  // The icon is marked as ordered before the servant is queued: a servant already standing at this
  // source completes the order at once, and must find it ordered.
  if (code == P1_STAMP) {
    stampIcon->setVisible(true);
    stampIcon->setOpacity(kOrderedOpacity);
  } else {
    // There is a single ticket icon, so tapping another colour replaces the earlier one and sets
    // it back to ordered.
    for (const TicketColour& colour : kTicketColours) {
      if (colour.code != code) continue;
      ticketIcon->setVisible(true);
      ticketIcon->setTag(colour.iconTag);
      ticketIcon->setOpacity(kOrderedOpacity);
      ticketIcon->setSpriteFrame(colour.frame);
    }
  }
  // Stopping the earlier sequence keeps its closing step from shrinking the bubble just reopened.
  // A full run lasts 0.2 + 10 + 0.2 = 10.4 s; when it closes by itself, the icons keep their
  // state.
  stampBubble->stopAllActions();
  stampBubble->runAction(engine::Sequence::create(engine::ScaleTo::create(kStampBubbleOpen, 1.0f),
                                                  engine::DelayTime::create(kStampBubbleShown),
                                                  engine::ScaleTo::create(kStampBubbleOpen, 0.0f)));
  queueServant(code);
  if (isHintAvailable) {
    addHintActivity(code == P1_STAMP ? P1_TICKET_COUNTER : P1_STAMP);
    hideHint();
  }
}

void Phase1::fullStock() {
  if (!isHintAvailable || !hint || !hint->isVisible()) return;  // the display's refusal shake is all
  // The overlay, told to hide with nothing left to teach, ends the tutorial (CharacterEntryAfterHint);
  // endTutorial then finds it ended and does not let a second customer in.
  hint->clearHintList();
  hint->HideHint();
  endTutorial();
}

// Does the servant's work at an item source. Fetching keeps the servant busy for the length of the
// work animation, and sourceDone then frees it. Codes not listed here, such as the cash counter,
// do nothing in this method.
void Phase1::servantArrived(int code) {
  auto doneAfter = [this](float seconds) {
    servant->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                                engine::CallFunc::create([this]() { sourceDone(); })));
  };
  switch (code) {
    case P1_GLASS:
    case P1_CARD:
    case P1_NEWSPAPER:
      if (topPanel) topPanel->UnlockItem(code);
      servant->setBusyCharacter(true);
      playOnce(servant, Character::FRONT_STAND, "Front_Work", 1);
      doneAfter(durationOn(servant, Character::FRONT_STAND, "Front_Work"));
      return;
    case P1_VIP_STAMP:
    case P1_RING:
      if (topPanel) topPanel->UnlockItem(code);
      servant->setBusyCharacter(true);
      servant->ShowSideCharacter(Vec2(0, 0));
      playOnce(servant, Character::SIDE_STAND, "Work", 1);
      doneAfter(durationOn(servant, Character::SIDE_STAND, "Work"));
      return;
    case P1_TICKET_RED:
    case P1_TICKET_BLUE:
    case P1_TICKET_GREEN:
    case P1_STAMP:
      (code == P1_STAMP ? stampIcon : ticketIcon)->setOpacity(kFetchedOpacity);
      servant->setBusyCharacter(true);
      playOnce(servant, Character::FRONT_STAND, "Front_Work", 1);
      doneAfter(durationOn(servant, Character::FRONT_STAND, "Front_Work"));
      // Called after the icon's opacity is set, on every stamp or ticket fetched, so it does not
      // matter which of the two arrives first.
      applyStampingRule();
      return;
    case P1_BOX: restock(); return;
    default: return;
  }
}

void Phase1::applyStampingRule() {
  if (!ticketIcon->isVisible() || !stampIcon->isVisible()) return;
  // Visible is not enough: an icon at 150 is still waiting for the servant, so the rule applies
  // only when both are at 255.
  if (ticketIcon->getOpacity() != kFetchedOpacity || stampIcon->getOpacity() != kFetchedOpacity) return;
  for (const TicketColour& colour : kTicketColours) {
    if (colour.iconTag != ticketIcon->getTag()) continue;
    // A full stock loses the stamped ticket.
    if (topPanel && topPanel->addItemToStock(getChildByTag(colour.code), colour.code)) topPanel->UnlockItem(colour.code);
  }
  // Both icons are used up together, so the next ticket needs a new stamp as well.
  ticketIcon->setVisible(false);
  stampIcon->setVisible(false);
  stampBubble->stopAllActions();
  stampBubble->runAction(engine::ScaleTo::create(kStampBubbleOpen, 0.0f));
}

void Phase1::restock() {
  // A restock still sending its copies leaves this one nothing to do: it ends like any finished source,
  // so the servant goes on with its queue.
  if (!rightTable.restock()) {
    sourceDone();
    return;
  }
  // Reached only when a restock has really started; the servant stays busy for one run of the
  // animation.
  servant->setBusyCharacter(true);
  playOnce(servant, Character::SIDE_STAND, "Work", 1);
  servant->runAction(engine::Sequence::create(engine::DelayTime::create(durationOn(servant, Character::SIDE_STAND, "Work")),
                                              engine::CallFunc::create([this]() { sourceDone(); })));
}

// The common end of work at a source. Busy is cleared before the next task is asked for, so that
// the servant counts as free for it.
void Phase1::sourceDone() {
  servant->setBusyCharacter(false);
  ServantAction(0);
  if (isHintAvailable) showHint();
}

void Phase1::update(float dt) {
  (void)dt;
  // Checked on each frame, so the box's colour, which decides whether it can be tapped, follows
  // the state of the right table.
  rightTable.updateSourceColour();
}
