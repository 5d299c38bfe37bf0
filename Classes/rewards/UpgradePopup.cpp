/*
 * Sells upgrades from a row of cards, one per item. init builds all the cards, selectPage then
 * hides those outside the saved page, and only after that can the walk-through check whether the
 * first card is usable. A tap on a card runs from ButtonPressed into buy, which raises patience,
 * saves the new level, sends the payment through the map and updates the same card in place. The
 * tags set while building are what buy uses to find the bars, overlays and badge again, so both
 * sides must agree.
 */
#include "rewards/UpgradePopup.h"

#include <cstdlib>

#include "display/WalkThroughHint.h"
#include "rewards/MapRewards.h"
#include "rules/Currency.h"
#include "rules/GameGlobals.h"
#include "rules/ItemConfig.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "services/CreateLabel.h"
#include "services/MultiLanguage.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"
#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "popups/InsufficientPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupNodes.h"
#include "popups/PopupTags.h"

using engine::Color3B;
using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kFont = "ARLRDBD.ttf";
const Color4B kWhite(255, 255, 255, 255);
const Color4B kDescriptionColour(98, 58, 17, 255);
const Color3B kGrey(100, 100, 100);
constexpr const char* kHolderFrame = "UpgradePopup_Holder.png";
constexpr const char* kFillFrame = "UpgradePopup_Fill.png";
constexpr const char* kHintShownKey = "isUpgradeHintShow";
constexpr const char* kWalkThroughKey = "IsWorkThroughUpgrade";
constexpr float kHandWait = 1.2f;
// The hand is parked here after a purchase instead of being removed, so _hand stays a valid
// pointer for later purchases.
const Vec2 kOffScreen(100000, 100000);
const Vec2 kHintAt(138, 295);

// The benefit the next level brings, by the level the item has.
constexpr const char* kDescriptions[] = {"Increase Customer Patience", "Get The Better Design",
                                         "Get More Coins On Serving", "Fully Upgraded"};

engine::Button* frameButton(const char* frame) {
  return engine::Button::create(frame, frame, frame, engine::Widget::TextureResType::PLIST);
}

}  // namespace

UpgradePopup* UpgradePopup::create() { return engine::create<UpgradePopup>(); }

bool UpgradePopup::init() {
  if (!Layer::init()) return false;
  _protocol.build(this, "UpgradePopup", PopupLook{Vec2(0, PopupProtocol::aboveScreen())});
  saveBool("StartPopupUpgradehint", true);

  const Size win = engine::Director::getInstance()->getWinSize();
  // An empty sprite serves as a timer: as long as its delay action runs, onTouchesBegan and
  // ButtonPressed ignore taps.
  _inputBlocker = engine::Sprite::create();
  _inputBlocker->setPosition(Vec2(win.width / 2.0f, win.height / 2.0f));
  addChild(_inputBlocker);
  _inputBlocker->runAction(engine::DelayTime::create(kInputBlock));

  engine::Layer* panel = _protocol.panel();
  engine::Sprite* titlePlate = addFrameSprite(panel, "UpgradePopup_UpgradeStoreTextBg.png", Vec2(581, 516));
  if (engine::Label* title = CreateLabel(titlePlate, "Upgrade Store", kFont, 40, Vec2(143, 37), Size(216, 41), kWhite)) {
    title->enableBold();
  }
  _close = addFrameSprite(panel, "UpgradePopup_ButtonClose.png", Vec2(1082, 567));
  _scroll = engine::ScrollView::create();
  _scroll->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  _scroll->setContentSize(Size(1130, 400));
  _scroll->setScrollBarEnabled(false);
  _scroll->setBounceEnabled(true);
  _scroll->setPosition(Vec2(0, 90));
  panel->addChild(_scroll);
  _scroll->setTouchEnabled(false);

  for (int item = 0; item < kUpgradeItems; ++item) buildCard(item);
  selectPage();
  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  _protocol.setSwallowTouches(true);
  startWalkThroughIfDue();
  return true;
}

// Builds one card from the saved level. The parts are added before CreateUpgradeItem is called,
// because that call greys everything already on the card when the item is locked.
void UpgradePopup::buildCard(int item) {
  Card& card = _cards[at(item)];
  const int level = getUpgradeStats(item);
  card.holder = frameButton(kHolderFrame);
  card.holder->setAnchorPoint(Vec2(0.5f, 0.0f));
  card.holder->setPosition(Vec2(kCardX + kCardStep * static_cast<float>(item), 15));
  // ButtonPressed gets the item index back by subtracting the base from this tag.
  card.holder->setTag(TAG_CARD_BASE + item);
  card.holder->addTouchEventListener(
      [this](engine::Ref* sender, engine::Widget::TouchEventType type) { ButtonPressed(sender, type); });
  _scroll->addChild(card.holder);

  card.line = addFrameSprite(card.holder, "UpgradePopup_Line.png", Vec2(100, 147));
  const char* icon = level == 2 ? "UpgradePopupWorkIcon_0.png" : level >= 3 ? "UpgradePopupWorkIcon_2.png"
                                                                            : "UpgradePopupWorkIcon_1.png";
  card.workIcon = addFrameSprite(card.line, icon, Vec2(85, -1));
  card.description = CreateLabel(card.holder, kDescriptions[0], kFont, 40, Vec2(104, 107), Size(152, 34),
                                 kDescriptionColour);

  card.buy = frameButton("UpgradePopup_Button.png");
  card.buy->setPosition(Vec2(110, 21));
  card.holder->addChild(card.buy);
  addFrameSprite(card.buy, "UpgradePopup_CoinIcon.png", Vec2(25, 35));
  // buy reads the price back from this label's text, so the string must stay a plain number: a
  // currency sign or a thousands separator would change what is charged.
  card.price = CreateLabel(card.buy, formatText("%d", upgradePrice(item, level)), kFont, 40, Vec2(82, 36), Size(80, 40),
                           kWhite);
  if (card.price) card.price->enableBold();

  // A fully upgraded card gets no bars; showFullyUpgraded puts a tick there instead. Below that,
  // as many bars are filled as levels are owned: level 1 fills the first of three.
  if (level < kUpgradeLevels) {
    for (int j = 0; j < kUpgradeLevels; ++j) {
      engine::Sprite* bar = addFrameSprite(card.holder, level > j ? kFillFrame : "UpgradePopup_Blank.png",
                                           Vec2(85.0f + 20.0f * static_cast<float>(j), 65));
      // Tags run from base + 1 to base + 3, so the bar for level n is found at base + n.
      bar->setTag(TAG_BAR_BASE + 1 + j);
    }
  }
  CreateUpgradeItem(item, item);
  if (level >= kUpgradeLevels) {
    showFullyUpgraded(card);
  } else if (level > 0 && card.description) {
    // Levels 1 and 2 replace the text; a card at level 0 keeps the first description it was
    // created with.
    card.description->setString(MultiLanguage(kDescriptions[level]));
  }
}

void UpgradePopup::CreateUpgradeItem(int item, int index) {
  const UpgradeItem& data = upgradeItems().at(at(item));
  Card& card = _cards[at(index)];
  const int level = getUpgradeStats(item);
  card.design = addFrameSprite(card.holder, upgradeDesignFrame(item, 0), data.design);
  if (data.shadow) addFrameSprite(card.design, data.shadow, data.shadowAt, -1);
  // Both overlays are created even when the level does not show them yet, so that a purchase only
  // has to make the right one visible.
  engine::Sprite* first = addFrameSprite(card.design, upgradeDesignFrame(item, 1), centreOf(card.design));
  first->setTag(TAG_OVERLAY_1);
  first->setVisible(level >= 1);
  engine::Sprite* second = addFrameSprite(card.design, upgradeDesignFrame(item, 2), centreOf(card.design));
  second->setTag(TAG_OVERLAY_2);
  second->setVisible(level >= 2);

  const int L = upgradeLevelNumber();
  // A locked card is disabled and greyed and returns here, so it never gets a badge or the hand.
  if (L < getShopUnlockLevel(data.unlockId, 0)) {
    card.holder->setEnabled(false);
    DisabledImage(card.holder);
    return;
  }
  // With tiers 5 and 10, level 7 and one upgrade owned, the first test fails (7 > 5) but the
  // second holds (7 <= 10), so the item is due. Past level 10, or with all three upgrades owned,
  // it is not.
  const bool due = (L <= getShopUnlockLevel(data.unlockId, 1) && level <= 1) ||
                   (L <= getShopUnlockLevel(data.unlockId, 2) && level <= 2);
  if (!due) return;
  engine::Sprite* badge = addFrameSprite(card.holder, "UpgradePopup_RecommendedTxtBg.png", Vec2(77, 291));
  badge->setTag(TAG_BADGE);
  if (engine::Label* text = CreateLabel(badge, "Recommended", "alpha_echo.ttf", 20, Vec2(70, 63), Size(120, 30),
                                        Color4B(0, 62, 60, 255))) {
    text->setRotation(-17.0f);
  }
  // There is one hand for the whole popup: the first due card in building order gets it, and later
  // ones show the badge alone.
  if (_handPlaced) return;
  _hand = frameSprite("HandIndicaiton.png");
  _hand->setAnchorPoint(Vec2(0.22f, 0.95f));
  _hand->setVisible(false);
  if (savedBool(kHintShownKey)) _hand->setOpacity(0);
  _hand->setPosition(centreOf(card.holder));
  card.holder->addChild(_hand, 5);
  _hand->runAction(HandPulse(kHandWait));
  _handPlaced = true;
}

// Works through the whole subtree, so it must run after the children are added; anything attached
// later keeps its own colour.
void UpgradePopup::DisabledImage(engine::Node* node) {
  if (!node) return;
  node->setColor(kGrey);
  for (engine::Node* child : node->getChildren()) DisabledImage(child);
}

void UpgradePopup::selectPage() {
  const auto hideCards = [this](int from, int to) {
    for (int item = from; item <= to; ++item) {
      // Hidden cards are disabled as well, and startWalkThroughIfDue relies on both states to
      // judge the first card.
      _cards[at(item)].holder->setVisible(false);
      _cards[at(item)].holder->setEnabled(false);
    }
  };
  _scroll->setInnerContainerSize(Size(kUpgradeItems * kCardStep + 70, 330));
  // Page 1 keeps cards 0 to 3 where they were built. Page 2 keeps 4 to 6, and any other value
  // keeps card 7 alone. Since the cards were laid out in one long row, those pages move theirs
  // back to the first places.
  const int page = savedInt("UpgradeShow");
  if (page == 1) {
    hideCards(4, 7);
    _scroll->setInnerContainerSize(Size(1170, 330));
  } else if (page == 2) {
    _scroll->setPositionX(176);
    hideCards(0, 3);
    hideCards(7, 7);
    // Card 4 + k takes place k, so card 5 lands one step to the right of kCardX.
    for (int k = 0; k < 3; ++k) _cards[at(4 + k)].holder->setPosition(Vec2(kCardX + kCardStep * static_cast<float>(k), 15));
    _scroll->setInnerContainerSize(Size(895, 330));
  } else {
    hideCards(0, 6);
    _cards[at(7)].holder->setPosition(Vec2(kCardX, 15));
    _scroll->setPositionX(434);
    _scroll->setInnerContainerSize(Size(345, 330));
  }
}

void UpgradePopup::startWalkThroughIfDue() {
  if (CurrentPhase != 1 || savedBool(kWalkThroughKey)) return;
  // The circle lies over the reading chair's card and the overlay swallows every other tap (the close
  // button's too): only a card that is shown and can be bought leads out of it. Otherwise the
  // walk-through waits for a later opening.
  const engine::Button* first = _cards[0].holder;
  if (!first->isVisible() || !first->isEnabled()) return;
  // Saved when the hint is shown and not when something is bought, so leaving without a purchase
  // does not bring it back.
  saveBool(kWalkThroughKey, true);
  _tutorial = WalkThroughHint::create();
  addChild(_tutorial, 999);
  _tutorial->CreateHintFor({});
  _tutorial->ShowSingleHint(1.1f, 1.8f, MultiLanguage("Tap To Upgrade"), kHintAt);
}

void UpgradePopup::ShowPopup() {
  PopupEntry entry;
  entry.rest = Vec2(0, 0);
  // The hint points at a fixed place on the screen, so with a walk-through the popup asks for the
  // immediate entry and leaves out the close button's effect.
  entry.atOnce = _tutorial != nullptr;
  _protocol.show(entry);
  if (!_tutorial) PopupItemEffect(_close, 1.0f, true);
}

void UpgradePopup::HidePopup() {
  _protocol.hideAndRemove(Vec2(0, PopupProtocol::aboveScreen()), [this] {
    // When the start popup opened this one, it is shown again after the hide. The callback asks
    // for the parent, so it has to run while this popup is still attached.
    if (auto* start = dynamic_cast<LevelStartPopup*>(getParent())) start->ShowPopup();
  });
}

void UpgradePopup::onExit() {
  // A popup that goes while its input pause runs (the start popup's reward video starting the level)
  // must not leave the next screen without input.
  if (_holdsInputOff) {
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    _holdsInputOff = false;
  }
  Layer::onExit();
}

void UpgradePopup::EnabledKeyBack() { _protocol.enableBackKey(); }

bool UpgradePopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf() || _inputBlocker->getNumberOfRunningActions() > 0) return true;
  if (isTapped(_close, _protocol.lastTouchWorld())) {
    TapEffect(_close);
    TapSound();
    HidePopup();
  }
  return true;
}

void UpgradePopup::ButtonPressed(engine::Ref* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::ENDED) return;
  if (_inputBlocker->getNumberOfRunningActions() > 0) return;
  auto* holder = dynamic_cast<engine::Button*>(sender);
  if (!holder) return;
  const int item = holder->getTag() - TAG_CARD_BASE;
  if (item < 0 || item >= kUpgradeItems) return;
  // Input goes off before anything is bought, so a quick second tap cannot buy the next level by
  // accident.
  pauseInput();
  TapEffect(holder);
  TapSound();
  // The walk-through ends with the first accepted tap on a card, even if the coins then turn out
  // to be too few.
  if (_tutorial) {
    _tutorial->removeFromParent();
    _tutorial = nullptr;
  }
  buy(item);
}

void UpgradePopup::pauseInput() {
  // This switches off the dispatcher for the whole game, not just for this popup. The action that
  // turns it on again runs on the popup, so _holdsInputOff records the debt for onExit in case the
  // popup leaves first.
  engine::Director::getInstance()->getEventDispatcher()->setEnabled(false);
  _holdsInputOff = true;
  runAction(engine::Sequence::create(engine::DelayTime::create(kInputPause), engine::CallFunc::create([this] {
                                       engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
                                       _holdsInputOff = false;
                                     })));
}

// Nothing is changed until the coin check has passed, so a refused purchase leaves level, patience
// and hand as they were.
void UpgradePopup::buy(int item) {
  Card& card = _cards[at(item)];
  const int price = card.price ? std::atoi(card.price->getString().c_str()) : 0;
  // Having exactly the price is enough: 1000 coins buy an upgrade that costs 1000.
  if (getCoin() < price) {
    if (InsufficientPopup* insufficient = InsufficientPopup::create()) {
      addChild(insufficient, Z_MENU_POPUP, TAG_SUB_POPUP);
      insufficient->ShowPopup(0);
    }
    return;
  }
  saveBool(kHintShownKey, true);
  // Every id of the item gains 3 s on top of its stored value, so three levels add 9 s in total.
  for (int id : upgradeItems()[at(item)].patienceIds) setActivityPatience(id, getActivityPatience(id) + kUpgradePatienceStep);
  if (_handPlaced && _hand) {
    _hand->stopAllActions();
    _hand->setPosition(kOffScreen);
  }
  engine::Sprite* ghost = frameSprite(kHolderFrame);
  ghost->setOpacity(0);
  // The card is anchored at its bottom centre, so half its height is added to put the copy over
  // the card's middle.
  ghost->setPosition(convertToNodeSpace(worldPositionOf(card.holder)) +
                     Vec2(0, card.holder->getContentSize().height / 2.0f));
  addChild(ghost);
  // The copy fades in for 0.2 s, holds for 0.1 s, then grows to three times its size while fading
  // out for 0.5 s, and removes itself after 0.8 s.
  ghost->runAction(engine::Sequence::create(
      engine::FadeTo::create(0.2f, 200), engine::DelayTime::create(0.1f),
      engine::Spawn::create(engine::ScaleTo::create(0.5f, 3.0f), engine::FadeTo::create(0.5f, 0)),
      engine::RemoveSelf::create()));

  const int level = getUpgradeStats(item) + 1;
  setUpgradeStats(item, level);
  card.holder->removeChildByTag(TAG_BADGE);
  if (auto* bar = dynamic_cast<engine::Sprite*>(card.holder->getChildByTag(TAG_BAR_BASE + level))) {
    bar->setSpriteFrame(kFillFrame);
  }
  // The negative amount makes this a charge, starting at the price label. The price was read at
  // the top, so rewriting the label below does not affect it.
  payThroughMap(payingMap(), 0, -price, worldPositionOf(card.price));

  if (level == 1 || level == 2) {
    // The label now holds the cost of the following level, which the next purchase will read: the
    // first item goes from 1000 to 10000 and then to 25000.
    card.price->setString(formatText("%d", upgradePrice(item, level)));
    if (engine::Node* overlay = card.design->getChildByTag(level == 1 ? TAG_OVERLAY_1 : TAG_OVERLAY_2)) {
      overlay->setVisible(true);
    }
    if (card.description) card.description->setString(MultiLanguage(kDescriptions[level]));
    card.workIcon->setSpriteFrame(level == 1 ? "UpgradePopupWorkIcon_2.png" : "UpgradePopupWorkIcon_0.png");
  } else if (level >= kUpgradeLevels) {
    // The bars give way to the tick, matching a card that is built when already at the top level.
    for (int j = 1; j <= kUpgradeLevels; ++j) {
      if (engine::Node* bar = card.holder->getChildByTag(TAG_BAR_BASE + j)) bar->setVisible(false);
    }
    showFullyUpgraded(card);
  }
}

// Must run once per card, because each call lowers the description by another 10 and adds another
// tick. It is reached either while building or on the purchase of level 3, and the disabled holder
// then takes no further taps.
void UpgradePopup::showFullyUpgraded(Card& card) {
  card.tick = addFrameSprite(card.holder, "LevelComplete_SignRight.png", Vec2(103, 45));
  if (card.description) {
    card.description->setDimensions(Size(150, 50));
    card.description->setPositionY(card.description->getPositionY() - 10.0f);
    card.description->setString(MultiLanguage(kDescriptions[3]));
  }
  card.holder->setEnabled(false);
  card.buy->setEnabled(false);
  card.buy->setVisible(false);
}

// The payment needs the map, which is one step further up when the start popup opened this one;
// otherwise the direct parent is taken as it is.
engine::Node* UpgradePopup::payingMap() const {
  engine::Node* parent = getParent();
  if (dynamic_cast<LevelStartPopup*>(parent)) return parent->getParent();
  return parent;
}
