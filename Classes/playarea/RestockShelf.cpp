/*
 * Keeps the use counts of a set of items and animates their refills. take() spends a use once the
 * stock panel has accepted the item, and restock() launches copies whose landing callbacks add the
 * uses back one at a time. The count label's tag is the shared state both work on, while inFlight
 * records uses already on their way. The landing callbacks hold this object, so it has to outlive
 * the flying copies.
 */
#include "playarea/RestockShelf.h"

#include <algorithm>
#include <string>

#include "display/TopPanel.h"
#include "engine/core/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "services/Sounds.h"

namespace {
using engine::Vec2;

constexpr std::uint8_t kEmptyItemOpacity = 100;
constexpr int kArrowBobs = 20;
constexpr float kArrowBobSeconds = 0.3f;
constexpr float kArrowBob = 10.0f;
constexpr float kCopyStagger = 0.2f;
constexpr float kCopyFlight = 0.5f;
constexpr float kCopyJumpHeight = 100.0f;
constexpr int kCopyZ = 100;
constexpr int kSendingActionTag = 9009;
}  // namespace

void RestockShelf::setSource(engine::Sprite* source, engine::Sprite* bobbingArrow) {
  sourceSprite = source;
  arrow = bobbingArrow;
}

void RestockShelf::addItem(int code, engine::Sprite* item, engine::Node* countLabel, bool wooshFirst) {
  items.push_back({code, item, countLabel, wooshFirst, 0});
}

// Returns the first item with this code. The pointer leads into the vector, so a later addItem()
// may invalidate it.
const RestockShelf::Item* RestockShelf::find(int code) const {
  for (const Item& it : items)
    if (it.code == code) return &it;
  return nullptr;
}

int RestockShelf::count(int code) const {
  const Item* it = find(code);
  return it && it->count ? it->count->getTag() : -1;
}

void RestockShelf::setCount(engine::Node* label, int n) {
  label->setTag(n);
  if (auto* text = dynamic_cast<engine::Label*>(label)) text->setString(std::to_string(n));
}

RestockShelf::Take RestockShelf::take(int code, TopPanel* panel) {
  const Item* it = find(code);
  const int left = it && it->count ? it->count->getTag() : 0;
  if (!it || left <= 0) {
    bobArrow();
    return Take::Empty;
  }
  // The panel is asked first, so a refusal leaves the count untouched.
  if (!panel || !panel->addItemToStock(it->sprite, code)) return Take::Refused;
  setCount(it->count, left - 1);
  if (left - 1 == 0) it->sprite->setOpacity(kEmptyItemOpacity);
  return Take::Taken;
}

void RestockShelf::bobArrow() {
  if (!arrow) return;
  arrow->stopAllActions();
  auto* bob = engine::Sequence::create(engine::MoveBy::create(kArrowBobSeconds, Vec2(0, kArrowBob)),
                                       engine::MoveBy::create(kArrowBobSeconds, Vec2(0, -kArrowBob)));
  arrow->runAction(engine::Sequence::create(engine::Show::create(), engine::Repeat::create(bob, kArrowBobs),
                                            engine::Hide::create()));
}

bool RestockShelf::restock() {
  if (!sourceSprite || sourceSprite->getActionByTag(kSendingActionTag)) return false;
  float t = 0;
  for (Item& it : items) {
    if (!it.count) continue;
    // Copies can outlast the busy time, so those still flying are subtracted: a count of 2 with 1
    // in flight sends 2 more.
    const int missing = kFull - it.count->getTag() - it.inFlight;
    for (int k = 0; k < missing; ++k) {
      engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(it.sprite->getSpriteFrame());
      if (!copy) continue;
      copy->setPosition(sourceSprite->getPosition());
      copy->setVisible(false);
      sourceSprite->getParent()->addChild(copy, kCopyZ);
      ++flying;
      ++it.inFlight;
      // The callback keeps an index because a pointer would dangle if the vector grew before the
      // landing.
      const std::size_t index = static_cast<std::size_t>(&it - items.data());
      auto land = engine::CallFunc::create([this, index]() {
        Item& target = items[index];
        --flying;
        --target.inFlight;
        setCount(target.count, std::min(kFull, target.count->getTag() + 1));
      });
      auto woosh = engine::CallFunc::create([]() { playSFX("object go woosh.mp3"); });
      engine::FiniteTimeAction* show = engine::Show::create();
      copy->runAction(engine::Sequence::create(
          {engine::DelayTime::create(t), it.wooshFirst ? static_cast<engine::FiniteTimeAction*>(woosh) : show,
           it.wooshFirst ? show : static_cast<engine::FiniteTimeAction*>(woosh),
           engine::JumpTo::create(kCopyFlight, it.sprite->getPosition(), kCopyJumpHeight, 1), land,
           engine::RemoveSelf::create()}));
      t += kCopyStagger;
    }
  }
  // The delay does nothing but mark the source busy for 0.2 s per copy. Three copies keep it busy
  // for 0.6 s, while the last one leaves at 0.4 s and lands at 0.9 s.
  engine::Action* sending = engine::DelayTime::create(t);
  sending->setTag(kSendingActionTag);
  sourceSprite->runAction(sending);
  // Opacity returns at once, but take() still answers Empty for an item at 0 until a copy lands.
  for (Item& it : items) it.sprite->setOpacity(255);
  return true;
}

void RestockShelf::updateSourceColour() {
  if (!sourceSprite) return;
  bool allFull = true;
  // Copies in flight don't count here, and an item without a label keeps the source from turning
  // grey.
  for (const Item& it : items) allFull = allFull && it.count && it.count->getTag() == kFull;
  const bool white = sourceSprite->getColor() == engine::Color3B::WHITE;
  if (!white && !allFull) sourceSprite->setColor(engine::Color3B::WHITE);
  if (sourceSprite->getColor() == engine::Color3B::WHITE && allFull) sourceSprite->setColor(engine::Color3B::GRAY);
}
