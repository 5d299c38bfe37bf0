// What happens where the characters arrive in the screening hall: customers at their entry place, seat
// or the exit; the servant at a station, the refill point or a seat, where it serves and the customer
// eats and pays. Also the ways out: served, out of patience, auto serve.
#include <algorithm>

#include "characters/Character.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Actions.h"
#include "rules/GameGlobals.h"
#include "rules/Goals.h"
#include "screening/Phase3.h"
#include "playarea/ServantAnimation.h"
#include "services/NodeBuilders.h"
#include "services/SkeletonServices.h"
#include "services/Sounds.h"
#include "services/VisualEffects.h"

namespace {
using engine::Vec2;

constexpr const char* kCustomerVoice = "female character expression.mp3";
constexpr const char* kWork = "Work";
constexpr int kEatRuns = 3;
constexpr int kRefillWorkRuns = 2;
// The bubble's coins fly from this height.
constexpr float kCoinPointY = 200.0f;
// A station's work ending after a serve has begun must not free the serving servant.
constexpr int kWorkEndTag = 7301;

// Tissue: the sprite pulses while it wiggles five times through four short moves.
constexpr Vec2 kTissueAt(2, 120);
// One wiggle adds up to (0, 1), so after five the tissue has climbed from y 120 to 125 with x
// unchanged.
constexpr Vec2 kWiggle[] = {{1, 2}, {-4, -2}, {2, 0}, {1, 1}};
constexpr float kWiggleStep = 0.2f;
constexpr int kWiggles = 5;

// Pairs an item with the animations played for it. The names must match the skeletons letter for
// letter, and the two sides can differ, as they do for the fries, so one cannot be derived from
// the other.
struct ServeLook {
  int code;
  const char* serve;  // the servant's animation
  const char* eat;    // the customer's; null for the tissue
};
constexpr ServeLook kServeLooks[] = {
    {P3_BURGER, "Burger", "Burger"},       {P3_COLD_DRINK, "Coke", "Coke"}, {P3_FRENCH_FRIES, "FrenchFries", "FrenchFrise"},
    {P3_POPCORN, "Popcorn", "Popcorn"},    {P3_TISSUE, "Tissue", nullptr},  {P3_WATER, "Water", "Water"},
};

// Null for a code that is no item; serveSeat and eat both handle that.
const ServeLook* serveLookOf(int code) {
  for (const ServeLook& look : kServeLooks)
    if (look.code == code) return &look;
  return nullptr;
}

}  // namespace

// The servant's branch passes on only the tag, as the servant's methods use the scene's own
// servant.
void Phase3::CharacterReachedAtDesination(int who, Character* character, int tag) {
  if (!character) return;
  if (who == CHARACTER_CUSTOMER)
    customerArrived(character, tag);
  else if (who == CHARACTER_SERVANT)
    servantArrived(tag);
}

// The tag a walk was started with decides what its end means: leave, sit down or wait to be led to
// a seat.
void Phase3::customerArrived(Character* c, int tag) {
  c->checkQuickAction();
  if (tag == P3_EXIT) {
    leaveThroughExit(c);
  } else if (isSeat(tag)) {
    if (engine::Sprite* chair = getChair(tag)) chair->removeChildByTag(TAG_EFFECT);
    // Two neighbouring seats at the right end of row A need another sitting offset for this one
    // character; all other pairs use the common one.
    const bool corner = c->getCharacterName() == "Dedude" && (tag == P3_SEAT_A6 || tag == P3_SEAT_A7);
    c->ShowSittingCharacter(corner ? kCornerSeatedOffset : kSeatedOffset);
    // Drops the seat that CharacterEntry put at the front of the order list. It has to come before
    // the popup, which would otherwise ask for the seat again and not for the first item.
    c->DoneActivity();
    c->ShowThinkingPopup(c->getActivity(), true, 1.0f);
  } else if (isEntryPlace(tag)) {
    c->ShowFrontCharacter(Vec2(0, 0));
    // The front of the list is still the seat here, so the bubble shows where the customer wants
    // to sit.
    c->ShowThinkingPopup(c->getActivity(), false, 1.0f);
    // CharacterEntry arms the voice for every third customer, and the next arrival at an entry
    // place uses it up.
    if (voiceArmed) {
      playSFX(kCustomerVoice);
      voiceArmed = false;
    }
  }
}

void Phase3::servantArrived(int tag) {
  // Stations, the refill point and chairs are tagged with their codes, so one lookup takes the
  // glow off whichever was the target.
  if (engine::Node* node = getChildByTag(tag)) node->removeChildByTag(TAG_EFFECT);
  if (isP3Station(tag))
    workAtStation(tag);
  else if (tag == P3_REFILL)
    refill();
  else if (isSeat(tag))
    serveSeat(tag);
}

// Plays the work animation once and asks for the next task when it ends. Only the fries are worked
// at from the side; the other stations are behind the servant's back pose.
void Phase3::workAtStation(int code) {
  if (topPanel) topPanel->UnlockItem(code);
  // The servant stays free while it works: a task queued meanwhile starts at once.
  const int pose = code == P3_FRENCH_FRIES ? Character::SIDE_STAND : Character::BACK_STAND;
  if (pose == Character::SIDE_STAND)
    servant->ShowSideCharacter(Vec2(0, 0));
  else
    servant->ShowBackCharacter(Vec2(0, 0));
  playOnce(servant, pose, kWork, 1);
  engine::Action* end = engine::Sequence::create(engine::DelayTime::create(durationOn(servant, pose, kWork)),
                                                 engine::CallFunc::create([this]() {
                                                   servant->setBusyCharacter(false);
                                                   ServantAction();
                                                 }));
  // The tag lets serveSeat cancel this end if a serve starts first.
  end->setTag(kWorkEndTag);
  servant->runAction(end);
}

void Phase3::refill() {
  // The copies fly 0.2 s apart across the four counters; copies already flying count as present.
  shelf.restock();
  servant->ShowBackCharacter(Vec2(0, 0));
  playOnce(servant, Character::BACK_STAND, kWork, kRefillWorkRuns);
  engine::Action* end = engine::Sequence::create(
      engine::DelayTime::create(kRefillWorkRuns * durationOn(servant, Character::BACK_STAND, kWork)),
      engine::CallFunc::create([this]() {
        servant->setBusyCharacter(false);
        ServantAction();
      }));
  end->setTag(kWorkEndTag);
  servant->runAction(end);
}

// Ends in one of three ways: nobody is seated yet, so the servant goes on; the order is not at
// hand or the customer is busy, so the panel shakes and the servant goes on; or the serve starts
// and the servant is held until serveEnd.
void Phase3::serveSeat(int seat) {
  const bool left = servedFacingLeft(seat);
  engine::log(left ? "Enter----------------------2" : "Enter----------------------1");
  // The side pose is drawn facing right, and a negative x scale mirrors it. It is set on each
  // serve, as the last one may have left it mirrored.
  if (engine::Node* side = servant->getPose(Character::SIDE_STAND)) side->setScaleX(left ? -1.0f : 1.0f);
  servant->ShowSideCharacter(Vec2(0, 0));

  ItemDetails* table = seatTable(seat);
  Character* c = table ? table->getCharacter(0) : nullptr;
  if (!c || c->hasWalkLeft()) {
    engine::log("Enter----------------------7");
    ServantAction();
    return;
  }
  // Read once and kept, because the item taken from the panel, the serve and the eating must all
  // be for the same order.
  const int order = c->getActivity();
  if (!topPanel || !topPanel->isItemExist(order) || c->isBusyCharacter()) {
    engine::log("Enter----------------------6");
    if (topPanel) topPanel->PanelVibrateEffect();
    ServantAction();
    return;
  }
  engine::log("Enter----------------------3");
  c->checkQuickAction();
  topPanel->RemoveItemFromStock(order, Vec2(0, 0));
  c->HideThinkingPopup();
  // Stays set until eatEnd, so a second visit to the seat in the meantime fails the check above
  // and cannot serve or charge the same order twice.
  c->setBusyCharacter(true);
  servant->setLocalZOrder(c->getLocalZOrder());
  while (servant->getActionByTag(kWorkEndTag)) servant->stopActionByTag(kWorkEndTag);
  const ServeLook* look = serveLookOf(order);
  const char* animation = look ? look->serve : "";
  playOnce(servant, Character::SIDE_STAND, animation, 1);
  servant->setBusyCharacter(true);
  c->giveAppriciationCoin();
  Vec2 coinPoint(0, kCoinPointY);
  if (engine::Sprite* icon = c->getBigIcon(); icon && icon->getParent()) {
    // Only x comes from the bubble; the height is replaced by 200. Without an icon the coins start
    // at (0, 200).
    coinPoint = icon->getParent()->convertToWorldSpace(icon->getPosition());
    coinPoint.y = kCoinPointY;
  }
  // The delayed step keeps the tag and not the pointer, since the customer may be gone by then. It
  // is looked up again together with the seat.
  const int customerTag = c->getTag();
  const float serveEnds = durationOn(servant, Character::BACK_STAND, animation) + kServeTail;
  servant->runAction(engine::Sequence::create(
      engine::DelayTime::create(serveEnds), engine::CallFunc::create([this, seat, customerTag, order, coinPoint]() {
        // The customer may have gone meanwhile (auto serve sends everyone out).
        if (Character* eater = stillAtStation(seat, customerTag)) eat(eater, order, coinPoint);
        // Runs whether or not the customer is still there; otherwise the servant would stay busy
        // and take no further task.
        serveEnd();
      })));
}

// The front pose is set before ServantAction, so that it does not replace a pose the next task
// chooses.
void Phase3::serveEnd() {
  servant->setBusyCharacter(false);
  servant->ShowFrontCharacter(Vec2(0, 0));
  ServantAction();
}

// Plays the eating or the tissue and calls eatEnd when it is over. An item without a look takes no
// time and goes to eatEnd with zero delay.
void Phase3::eat(Character* c, int order, Vec2 coinPoint) {
  engine::SkeletonAnimation* sitting = c->getPose(Character::FRONT_SIT);
  if (sitting) sitting->clearTracks();
  float seconds = 0;
  const ServeLook* look = serveLookOf(order);
  if (look && look->eat) {
    playOnce(c, Character::FRONT_SIT, look->eat, kEatRuns);
    seconds = kEatRuns * durationOn(c, Character::FRONT_SIT, look->eat);
  } else if (look && sitting) {
    engine::Sprite* tissue = addFrameSprite(sitting, "P3_Character_Tissue.png", kTissueAt);
    const engine::Size size = tissue->getContentSize();
    if (engine::ParticleSystem* dust = AddParticle(tissue, "P3_Character_TissueParticle.plist",
                                                   Vec2(size.width / 2, size.height / 2), false, false, 0))
      dust->resetSystem();
    // This pulse never ends by itself; it stops when the last wiggle step removes the tissue.
    tissue->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.15f, 0.9f), engine::ScaleTo::create(0.2f, 1.0f))));
    std::vector<engine::FiniteTimeAction*> steps;
    for (int k = 0; k < kWiggles; ++k)
      for (Vec2 by : kWiggle) steps.push_back(engine::MoveBy::create(kWiggleStep, by));
    steps.push_back(engine::RemoveSelf::create());
    tissue->runAction(engine::Sequence::create(steps));
    // 5 wiggles of 4 moves of 0.2 s make 4 s, so eating ends as the tissue disappears. The 4 is
    // the length of kWiggle and has to change with it.
    seconds = kWiggles * 4 * kWiggleStep;
  }
  const int tag = c->getTag();
  c->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                        engine::CallFunc::create([this, tag, coinPoint]() { eatEnd(tag, coinPoint); })));
}

// Closes one order. The customer is looked up by tag and nothing is paid if it has gone.
void Phase3::eatEnd(int customerTag, Vec2 coinPoint) {
  Character* c = customerWithTag(customerTag);
  if (!c) return;
  c->setBusyCharacter(false);
  // Moves the list on to the next order; the test for being done and the popup below both depend
  // on it having happened.
  c->DoneActivity();
  // Every eat end pays the customer's running total, the seat included.
  if (topPanel) topPanel->CoinCollect(coinPoint, c->getTotalCoins());
  if (!c->isAllActivityDone()) {
    engine::log("Enter----------------------4");
    c->ShowThinkingPopup(c->getActivity(), true, 1.0f);
  } else {
    engine::log("Enter----------------------5");
    // Counted only after the last order, so a customer with several orders counts once. The walk
    // out is not started here but in GoToCashCounter.
    if (topPanel) topPanel->servedCustomer();
  }
}

void Phase3::GoToCashCounter(Character* customer) {
  if (!customer) return;
  customer->ChangeHeart();
  customer->ResumeHeart();
  // Both ways out send the customer to P3_EXIT, and customerArrived finishes the departure when
  // the walk ends there.
  customer->moveToward(getPositionUsingTag(P3_EXIT, false, 0), P3_EXIT, customer);
}

void Phase3::TimeOverExit(Character* customer) {
  if (!customer) return;
  // Without this, the selection would still point at a customer who is on the way out.
  if (customer->getTag() == selectedCustomerTag) clearSelection();
  customer->HideThinkingPopup();
  customer->moveToward(getPositionUsingTag(P3_EXIT, false, 0), P3_EXIT, customer);
}

bool Phase3::keepsGoingUnderAutoServe(const Character* c) const {
  (void)c;
  return false;
}
