// The display's five-slot stock: a slot's box and icon carry its state (box hidden: locked; icon hidden:
// empty; icon at opacity 150: pending, at 255: filled; the icon's tag: the item code).
#include <cstdint>

#include "rules/ActivityCodes.h"
#include "characters/Character.h"
#include "services/NodeBuilders.h"
#include "services/CreateLabel.h"
#include "services/VisualEffects.h"
#include "rules/GameGlobals.h"
#include "rules/Goals.h"
#include "services/MultiLanguage.h"
#include "PlayScene.h"
#include "PlaySceneOrder.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "services/Sounds.h"
#include "display/StockIcons.h"
#include "services/TextFormat.h"
#include "display/TopPanel.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "popups/LevelFinishPopup.h"
#include "popups/PopupTags.h"

using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

namespace {

// isShown compares opacity for equality, so these two values are the slot state itself. An icon at
// a value between them would count as neither pending nor filled, yet would still block its slot,
// because addItemToStock looks only at visibility.
constexpr std::uint8_t kPendingOpacity = 150;
constexpr std::uint8_t kFilledOpacity = 255;
// Slots 0 to 4 sit at x 790, 850, 910, 970 and 1030, in display space.
constexpr float kFirstBoxX = 790.0f;
constexpr float kBoxSpacing = 60.0f;
constexpr float kBoxY = 612.0f;
const Vec2 kTicketHallIconAt(27, 30);
const Vec2 kIconAt(27, 27);
constexpr float kJumpIn = 0.3f;
constexpr float kJumpOut = 0.4f;
constexpr float kJumpHeight = 100.0f;
constexpr float kBubbleShown = 4.0f;
constexpr float kBubbleSwing = 0.2f;
// Codes served without a stock item.
constexpr int kNoStockCodes[] = {P1_SEAT_SELECT, P1_TICKET_PRINT, P1_CHARACTER};

// With this booster the stock is bypassed: reserving, filling and removing return early and
// isItemExist says yes to any code, so the slots stay empty for the level.
bool serveDirect() { return getSelectedBoosterValueFromStart(BOOSTER_SERVE_DIRECT); }

bool isShown(const engine::Sprite* icon, std::uint8_t opacity) {
  return icon->isVisible() && icon->getOpacity() == opacity;
}

}  // namespace

// The unlock state is read once, while building. The saved keys count from 1, so slot 0 reads
// "StorageSpaceUnlocked1".
void TopPanel::buildStockSlots() {
  const Vec2 iconAt = CurrentPhase == PHASE_TICKET_AREA ? kTicketHallIconAt : kIconAt;
  for (int i = 0; i < kStockSlots; ++i) {
    _stockBoxes[i] = frameSprite("ToolBox.png");
    _stockBoxes[i]->setPosition(Vec2(kFirstBoxX + kBoxSpacing * static_cast<float>(i), kBoxY));
    _stockBoxes[i]->setVisible(savedBool(formatText("StorageSpaceUnlocked%d", i + 1)));
    addChild(_stockBoxes[i]);
    _stockIcons[i] = engine::Sprite::create();
    // The icon is a child of its box, so this point is in box space. It has no picture until
    // addItemToStock sets one from the item code.
    _stockIcons[i]->setPosition(iconAt);
    _stockIcons[i]->setVisible(false);
    _stockBoxes[i]->addChild(_stockIcons[i]);
  }
  if (serveDirect()) {
    for (engine::Sprite* box : _stockBoxes) box->setVisible(false);
    Label* note = CreateLabel(this, MultiLanguage("No Tool Required"), "ARLRDBD.ttf", 30,
                              Vec2(kFirstBoxX - 20.0f, kBoxY), Size::ZERO, Color4B(255, 255, 255, 255), 0, -1,
                              TextHAlignment::CENTER, TextVAlignment::CENTER, Label::Overflow::SHRINK);
    // Anchored at its left edge, the note starts at x 770 and grows to the right, however long the
    // translated text is.
    note->setAnchorPoint(Vec2(0.0f, 0.5f));
  }
}

void TopPanel::buildTapToRemoveBubble() {
  _tapToRemoveBubble = imageSprite("ThinkingPopup.png");
  _tapToRemoveBubble->setPosition(Vec2(790, 595));
  _tapToRemoveBubble->setAnchorPoint(Vec2(0.5f, 1.0f));
  // Scale 0 is the hidden state: TapToDeleteHint swings the bubble up from it and tapStockSlot
  // puts it back.
  _tapToRemoveBubble->setScale(0.0f);
  addChild(_tapToRemoveBubble);
  const Size bubble = _tapToRemoveBubble->getContentSize();
  // The text keeps inside the bubble's border. The lower limit of 0 matters for a small picture: a
  // width of 20 would otherwise give -9.
  Label* text = CreateLabel(_tapToRemoveBubble, "Tap To Remove", "arialbd.ttf", 40,
                            Vec2(bubble.width / 2.0f, bubble.height / 2.0f),
                            Size(std::max(0.0f, bubble.width - 29.0f), std::max(0.0f, bubble.height - 50.0f)),
                            Color4B(0, 0, 0, 255), 0, -1, TextHAlignment::CENTER, TextVAlignment::CENTER,
                            Label::Overflow::SHRINK);
  text->enableBold();
}

engine::Sprite* TopPanel::getStockBox(int slot) const {
  return slot >= 0 && slot < kStockSlots ? _stockBoxes[slot] : nullptr;
}

engine::Sprite* TopPanel::getStockIcon(int slot) const {
  return slot >= 0 && slot < kStockSlots ? _stockIcons[slot] : nullptr;
}

engine::Sprite* TopPanel::getStar(int index) const { return index >= 0 && index < 3 ? _stars[index] : nullptr; }

// This only reserves. The item does not count for isItemExist until UnlockItem has sent the copy
// and fillSlot has run. Codes are not checked for duplicates, so reserving the same code twice
// takes two slots.
bool TopPanel::addItemToStock(engine::Node* source, int code) {
  if (serveDirect()) return true;
  // The loop ends at the first hit, so the lowest usable slot wins. With slot 0 filled, slot 1
  // pending and slot 2 locked, slot 3 is taken.
  int slot = -1;
  for (int i = 0; i < kStockSlots && slot < 0; ++i)
    if (_stockBoxes[i]->isVisible() && !_stockIcons[i]->isVisible()) slot = i;
  if (slot < 0) {
    PanelVibrateEffect();
    if (!savedBool("TapToDeleteHint")) {
      saveBool("TapToDeleteHint", true);
      TapToDeleteHint();
    }
    return false;
  }
  engine::Sprite* icon = _stockIcons[slot];
  icon->setSpriteFrame(getStockNameUsingType(code));
  icon->setVisible(true);
  icon->setOpacity(kPendingOpacity);
  icon->setTag(code);
  ++_slotGenerations[slot];
  getTotalStockItem();

  // A copy left from an earlier reservation of this slot (thrown away while pending) goes now.
  if (engine::Sprite* old = _flyingCopies[slot]) {
    old->removeFromParent();
    engine::assignRetained(_flyingCopies[slot], static_cast<engine::Sprite*>(nullptr));
  }
  engine::Node* scene = getParent();
  // A source that is no sprite, or has no frame, still gets a blank copy, because UnlockItem skips
  // a slot without one and the item would stay pending.
  const auto* sourceSprite = dynamic_cast<const engine::Sprite*>(source);
  engine::Sprite* copy = sourceSprite && sourceSprite->getSpriteFrame()
                             ? engine::Sprite::createWithSpriteFrame(sourceSprite->getSpriteFrame())
                             : engine::Sprite::create();
  if (scene && copy) {
    // The position is taken over unconverted, so the jump starts at the right place only if the
    // source's parent shares the scene's coordinates.
    if (source) copy->setPosition(source->getPosition());
    copy->setVisible(false);
    scene->addChild(copy, Z_ACTIVITY_POPUP);
    engine::assignRetained(_flyingCopies[slot], copy);
  }
  return true;
}

// The box lies in display space but the copy is a child of the scene, so the jump target goes
// through world space.
Vec2 TopPanel::sceneToSlot(int slot) const {
  const Vec2 world = convertToWorldSpace(_stockBoxes[slot]->getPosition());
  return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

void TopPanel::UnlockItem(int code) {
  if (serveDirect()) return;
  for (int i = 0; i < kStockSlots; ++i) {
    engine::Sprite* icon = _stockIcons[i];
    engine::Sprite* copy = _flyingCopies[i];
    // A copy already on its way (a second call for the same code) is not sent again.
    if (!isShown(icon, kPendingOpacity) || icon->getTag() != code || !copy || copy->isVisible()) continue;
    // Being visible also marks the copy as in flight; the test above relies on it to skip a second
    // call.
    copy->setVisible(true);
    playSFX("object go woosh.mp3");
    // Captured by value for the landing. If the reservation made it 5 and a tap raises it to 6,
    // fillSlot arrives with 5 and fills nothing.
    const unsigned generation = _slotGenerations[i];
    // fillSlot comes before RemoveSelf, so the scene still holds the copy as a child when fillSlot
    // drops the retained reference.
    copy->runAction(engine::Sequence::create(engine::JumpTo::create(kJumpIn, sceneToSlot(i), kJumpHeight, 1),
                                             engine::CallFunc::create([this, i, generation] { fillSlot(i, generation); }),
                                             engine::RemoveSelf::create()));
  }
}

void TopPanel::fillSlot(int slot, unsigned generation) {
  engine::assignRetained(_flyingCopies[slot], static_cast<engine::Sprite*>(nullptr));
  // The slot was emptied (and maybe reserved for another item) while the copy was in the air.
  if (generation != _slotGenerations[slot] || !isShown(_stockIcons[slot], kPendingOpacity)) return;
  _stockIcons[slot]->setOpacity(kFilledOpacity);
  // Filling also uses up the generation, so the same landing could not fill the slot twice.
  ++_slotGenerations[slot];
  playSFX("object add in place.mp3");
  getTotalStockItem();
}

// Pending items do not count: an item still in the air cannot be served yet.
bool TopPanel::isItemExist(int code) const {
  if (serveDirect()) return true;
  for (int noStock : kNoStockCodes)
    if (code == noStock) return true;
  for (const engine::Sprite* icon : _stockIcons)
    if (isShown(icon, kFilledOpacity) && icon->getTag() == code) return true;
  return false;
}

// Stops after one match. If slots 1 and 3 both hold the code, slot 1 is emptied and slot 3 keeps
// its item.
void TopPanel::RemoveItemFromStock(int code, Vec2 to) {
  if (serveDirect()) return;
  for (int i = 0; i < kStockSlots; ++i) {
    engine::Sprite* icon = _stockIcons[i];
    if (!isShown(icon, kFilledOpacity) || icon->getTag() != code) continue;
    engine::Node* scene = getParent();
    if (!(to.x == 0.0f && to.y == 0.0f) && scene && icon->getSpriteFrame()) {
      // A separate sprite flies, since the icon itself stays in its box for the next item.
      engine::Sprite* flying = engine::Sprite::createWithSpriteFrame(icon->getSpriteFrame());
      flying->setPosition(scene->convertToNodeSpace(_stockBoxes[i]->convertToWorldSpace(icon->getPosition())));
      scene->addChild(flying, Z_ACTIVITY_POPUP);
      flying->runAction(engine::Sequence::create(engine::JumpTo::create(kJumpOut, to, kJumpHeight, 1),
                                                 engine::RemoveSelf::create()));
    }
    // The slot is free at once, not when the flight ends, so it can be reserved again during those
    // 0.4 s.
    emptySlot(i);
    getTotalStockItem();
    return;
  }
}

// Tag and picture stay behind. That does no harm as long as every lookup tests the shown state
// before the tag, as the ones here do. The flying copy is left to the caller.
void TopPanel::emptySlot(int slot) {
  _stockIcons[slot]->setVisible(false);
  _stockIcons[slot]->setOpacity(0);
  ++_slotGenerations[slot];
}

// More than a count: it also brings the servant's carryingFood up to date and clears its tracks.
// The methods that change a slot therefore call it afterwards and ignore the result. With pending
// items alone the count is 0 and carryingFood becomes false.
int TopPanel::getTotalStockItem() {
  int filled = 0;
  for (const engine::Sprite* icon : _stockIcons)
    if (isShown(icon, kFilledOpacity)) ++filled;
  if (PlayScene* scene = playScene()) {
    const int phase = scene->playPhase();
    Character* servant = scene->getServant();
    if (servant && (phase == PHASE_FOOD_AREA || phase == PHASE_SCREEN_AREA)) {
      servant->carryingFood = filled > 0;
      servant->ClearTracks();
    }
  }
  return filled;
}

void TopPanel::addNoSpace(Vec2 at) {
  engine::Node* scene = getParent();
  if (!scene) return;
  Label* text = CreateLabel(scene, MultiLanguage("No Space"), "Arial Black.ttf", 30, at, Size::ZERO,
                            Color4B(7, 108, 195, 255), Z_TOP_PANEL, TAG_NO_SPACE, TextHAlignment::CENTER,
                            TextVAlignment::CENTER, Label::Overflow::SHRINK);
  text->enableOutline(Color4B(255, 255, 255, 255), 2);
  text->setScale(0.5f);
  text->setGlobalZOrder(5.0f);
  // The bounce (0.5 s) and the rise (1 s) run together, then the fade follows, so the text is gone
  // after 1.2 s.
  text->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::EaseBounceOut::create(engine::ScaleTo::create(0.5f, 1.0f)),
                            engine::MoveBy::create(1.0f, Vec2(0, 50))),
      engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
}

void TopPanel::TapToDeleteHint() {
  // The running sequence serves as the "already showing" flag. It lasts 4.4 s: 0.2 up, 4 shown,
  // 0.2 down.
  if (_tapToRemoveBubble->getNumberOfRunningActions() > 0) return;
  _tapToRemoveBubble->stopAllActions();
  _tapToRemoveBubble->setScale(0.0f);
  _tapToRemoveBubble->runAction(engine::Sequence::create(
      engine::EaseBackOut::create(engine::ScaleTo::create(kBubbleSwing, 1.0f)), engine::DelayTime::create(kBubbleShown),
      engine::EaseBackIn::create(engine::ScaleTo::create(kBubbleSwing, 0.0f))));
}

// Removes a pending item as well as a filled one. Tapping an empty slot changes nothing and gives
// false.
bool TopPanel::tapStockSlot(const Vec2& worldPoint) {
  for (int i = 0; i < kStockSlots; ++i) {
    if (!isTapped(_stockBoxes[i], worldPoint, true) || !_stockIcons[i]->isVisible()) continue;
    // The player has just done what the bubble explains, so it disappears at once.
    _tapToRemoveBubble->stopAllActions();
    _tapToRemoveBubble->setScale(0.0f);
    emptySlot(i);
    // The copy of a pending item will never be used.
    if (engine::Sprite* copy = _flyingCopies[i]) {
      // Taking the copy out of the scene also ends a jump already under way.
      copy->removeFromParent();
      engine::assignRetained(_flyingCopies[i], static_cast<engine::Sprite*>(nullptr));
    }
    getTotalStockItem();
    playSFX("delete tap.mp3");
    AddParticle(_stockBoxes[i], "StockRemove.plist", Vec2(_stockBoxes[i]->getContentSize().width / 2.0f,
                                                                        _stockBoxes[i]->getContentSize().height / 2.0f),
                              false, true, 0);
    // Only a tap ends the level under this goal; items used up through RemoveItemFromStock do not
    // pass here.
    if (getSingleGoal(CurrentLevel) == GOAL_DONT_REMOVE_TOOL) {
      engine::Node* scene = getParent() ? getParent() : this;
      // The scene is paused before the popup joins it. The other way round, PauseGame would reach
      // the popup too and freeze it.
      PauseGame(scene);
      PauseTimer();
      if (LevelFinishPopup* result = LevelFinishPopup::create()) {
        scene->addChild(result, Z_LEVEL_POPUP, TAG_MODAL_POPUP);
        result->ShowPopup(true);
      }
    }
    return true;
  }
  return false;
}
