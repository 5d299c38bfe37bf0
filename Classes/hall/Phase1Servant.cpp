// The servant's task queue, the taps on item sources and the servant's work there: fetching items into
// the stock, the stamped tickets and the restock of the right table.
#include <algorithm>

#include "characters/Character.h"
#include "rules/GameGlobals.h"
#include "hall/Phase1.h"
#include "hall/Phase1Codes.h"
#include "services/SkeletonServices.h"
#include "services/Sounds.h"
#include "display/TopPanel.h"
#include "services/VisualEffects.h"
#include "display/WalkThroughHint.h"
#include "engine/core/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Actions.h"

namespace {
using engine::Vec2;

constexpr float kStampBubbleOpen = 0.2f;
constexpr float kStampBubbleShown = 10.0f;
constexpr std::uint8_t kOrderedOpacity = 150;
constexpr std::uint8_t kFetchedOpacity = 255;
constexpr std::uint8_t kEmptyItemOpacity = 100;
constexpr int kArrowBobs = 20;
constexpr float kArrowBobSeconds = 0.3f;
constexpr float kArrowBob = 10.0f;
constexpr float kCopyStagger = 0.2f;
constexpr float kCopyFlight = 0.5f;
constexpr float kCopyJumpHeight = 100.0f;
constexpr int kCopyZ = 100;
constexpr int kRestockActionTag = 9009;

bool usable(const engine::Node* node) { return node && node->getColor().r == 255; }

struct TicketColour {
  int code;
  int iconTag;
  const char* frame;
};
constexpr TicketColour kTicketColours[] = {{P1_TICKET_RED, P1_STAMP_ICON_RED, "P1_Stock_ticketred.png"},
                                           {P1_TICKET_BLUE, P1_STAMP_ICON_BLUE, "P1_Stock_ticketblue.png"},
                                           {P1_TICKET_GREEN, P1_STAMP_ICON_GREEN, "P1_Stock_ticketgreen.png"}};
}  // namespace

void Phase1::ServantAction(int index) {
  if (!servant) return;
  if (servant->hasWalkLeft() || servant->isBusyCharacter()) return;
  if (servantQueue.empty()) {
    servant->ShowCrossCharacter(Vec2(0, 0));
    return;
  }
  const int code = servantQueue.front();
  servantQueue.erase(servantQueue.begin());
  if (servant->getDestination() == code)
    CharacterReachedAtDesination(CHARACTER_SERVANT, servant, code);
  else
    servant->moveToward(getPositionUsingTag(code, true, index), code, servant);
}

void Phase1::queueServant(int code) {
  servantQueue.push_back(code);
  ServantAction(0);
}

int Phase1::rightTableCount(int code) const {
  for (const RightTableItem& it : rightItems)
    if (it.code == code && it.count) return it.count->getTag();
  return -1;
}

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
      default: tapStampOrTicket(code); break;
    }
    return true;
  }
  return false;
}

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

void Phase1::tapRightTableItem(int slot) {
  RightTableItem& it = rightItems[slot];
  PlayareaTapSound();
  TapEffect(it.item);
  TapParticle(it.item, Vec2(0, 0));
  const int count = it.count ? it.count->getTag() : 0;
  if (count <= 0) {
    bobArrow();
    return;
  }
  if (!topPanel || !topPanel->addItemToStock(it.item, it.code)) {
    fullStock();
    return;
  }
  if (isHintAvailable) {
    addHintActivity(it.code == P1_NEWSPAPER ? P1_READING_CHAIR : P1_TICKET_MACHINE);
    hideHint();
  }
  queueServant(it.code);
  const int left = count - 1;
  it.count->setTag(left);
  if (auto* label = dynamic_cast<engine::Label*>(it.count)) label->setString(std::to_string(left));
  if (left == 0) it.item->setOpacity(kEmptyItemOpacity);
}

void Phase1::bobArrow() {
  arrow->stopAllActions();
  auto* bob = engine::Sequence::create(engine::MoveBy::create(kArrowBobSeconds, Vec2(0, kArrowBob)),
                                       engine::MoveBy::create(kArrowBobSeconds, Vec2(0, -kArrowBob)));
  arrow->runAction(engine::Sequence::create(engine::Show::create(), engine::Repeat::create(bob, kArrowBobs),
                                            engine::Hide::create()));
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
    for (const TicketColour& colour : kTicketColours) {
      if (colour.code != code) continue;
      ticketIcon->setVisible(true);
      ticketIcon->setTag(colour.iconTag);
      ticketIcon->setOpacity(kOrderedOpacity);
      ticketIcon->setSpriteFrame(colour.frame);
    }
  }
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

void Phase1::endTutorial() {
  if (tutorialEnded) return;
  tutorialEnded = true;
  if (hint) {
    hint->removeFromParent();
    hint = nullptr;
  }
  isHintAvailable = false;
  TopPanel::ResumeGame(topPanel);
  if (topPanel) topPanel->ResumeTimer();
  CharacterEntry();
  startEntrySchedule();
}

float Phase1::durationOn(Character* who, int pose, const char* animation) const {
  return GetAnimationDuration(who->getPose(static_cast<Character::Pose>(pose)), animation);
}

void Phase1::playOnce(Character* who, int pose, const char* animation, int times) {
  engine::SkeletonAnimation* skeleton = who->getPose(static_cast<Character::Pose>(pose));
  if (!skeleton) return;
  skeleton->setAnimation(Character::kTrack, animation, false);
  for (int k = 1; k < times; ++k) skeleton->addAnimation(Character::kTrack, animation, false);
}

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
      applyStampingRule();
      return;
    case P1_BOX: restock(); return;
    default: return;
  }
}

void Phase1::applyStampingRule() {
  if (!ticketIcon->isVisible() || !stampIcon->isVisible()) return;
  if (ticketIcon->getOpacity() != kFetchedOpacity || stampIcon->getOpacity() != kFetchedOpacity) return;
  for (const TicketColour& colour : kTicketColours) {
    if (colour.iconTag != ticketIcon->getTag()) continue;
    // A full stock loses the stamped ticket.
    if (topPanel && topPanel->addItemToStock(getChildByTag(colour.code), colour.code)) topPanel->UnlockItem(colour.code);
  }
  ticketIcon->setVisible(false);
  stampIcon->setVisible(false);
  stampBubble->stopAllActions();
  stampBubble->runAction(engine::ScaleTo::create(kStampBubbleOpen, 0.0f));
}

void Phase1::restock() {
  if (restockBox->getActionByTag(kRestockActionTag)) {
    // A restock is still sending its copies: this one has nothing to do and ends like any finished
    // source, so the servant goes on with its queue.
    sourceDone();
    return;
  }
  float t = 0;
  for (RightTableItem& it : rightItems) {
    // Copies still flying from an earlier restock count as present, so no count passes 5.
    const int missing = kRightTableFull - it.count->getTag() - it.inFlight;
    for (int k = 0; k < missing; ++k) {
      engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(it.item->getSpriteFrame());
      if (!copy) continue;
      copy->setPosition(restockBox->getPosition());
      copy->setVisible(false);
      restockBox->getParent()->addChild(copy, kCopyZ);
      ++copiesInFlight;
      ++it.inFlight;
      RightTableItem* target = &it;
      auto land = engine::CallFunc::create([this, target]() {
        --copiesInFlight;
        --target->inFlight;
        engine::Node* count = target->count;
        const int now = std::min(kRightTableFull, count->getTag() + 1);
        count->setTag(now);
        if (auto* label = dynamic_cast<engine::Label*>(count)) label->setString(std::to_string(now));
      });
      auto woosh = engine::CallFunc::create([]() { playSFX("object go woosh.mp3"); });
      const bool glass = it.code == P1_GLASS;
      copy->runAction(engine::Sequence::create(
          {engine::DelayTime::create(t), glass ? static_cast<engine::FiniteTimeAction*>(woosh) : engine::Show::create(),
           glass ? static_cast<engine::FiniteTimeAction*>(engine::Show::create()) : woosh,
           engine::JumpTo::create(kCopyFlight, it.item->getPosition(), kCopyJumpHeight, 1), land,
           engine::RemoveSelf::create()}));
      t += kCopyStagger;
    }
  }
  // The box is busy while the copies leave it, 0.2 s per copy.
  engine::Action* sending = engine::DelayTime::create(t);
  sending->setTag(kRestockActionTag);
  restockBox->runAction(sending);
  for (RightTableItem& it : rightItems) it.item->setOpacity(255);
  servant->setBusyCharacter(true);
  playOnce(servant, Character::SIDE_STAND, "Work", 1);
  servant->runAction(engine::Sequence::create(engine::DelayTime::create(durationOn(servant, Character::SIDE_STAND, "Work")),
                                              engine::CallFunc::create([this]() { sourceDone(); })));
}

void Phase1::sourceDone() {
  servant->setBusyCharacter(false);
  ServantAction(0);
  if (isHintAvailable) showHint();
}

void Phase1::update(float dt) {
  (void)dt;
  if (!restockBox) return;
  bool allFull = true;
  for (const RightTableItem& it : rightItems) allFull = allFull && it.count && it.count->getTag() == kRightTableFull;
  const bool white = restockBox->getColor() == engine::Color3B::WHITE;
  if (!white && !allFull) restockBox->setColor(engine::Color3B::WHITE);
  if (restockBox->getColor() == engine::Color3B::WHITE && allFull) restockBox->setColor(engine::Color3B::GRAY);
}
