/*
 * Draws three currency boxes with their counts, keeps the energy countdown, and opens the store
 * from a tap on a box. Coins, diamonds and energy are kinds 0 to 2, and that number indexes the
 * sprites, the labels and the store's panels alike. init builds the boxes before the timer, which
 * hangs under the energy box. Afterwards update handles the timer each frame, a repeating action
 * refreshes the energy count, and ItemGotoPanelEffect stores a change first and lets the label
 * follow when the flight lands.
 */
#include "menus/LS_TopPanel.h"

#include "rewards/StorePopup.h"
#include "rules/CurrencyInFlight.h"
#include "rules/EnergyTimer.h"
#include "rules/GameGlobals.h"
#include "rules/SavedValues.h"
#include "services/CreateLabel.h"
#include "services/CurrencyFlight.h"
#include "services/GoogleAnalytics.h"
#include "services/NodeBuilders.h"
#include "services/ScreenListeners.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"
#include "services/demoClass.h"
#include "engine/core/Create.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kCountFont = "ARLRDBD.ttf";
const Color4B kCountColour(107, 62, 3, 255);
const Color4B kWhite(255, 255, 255, 255);
constexpr const char* kAddToStoreKey = "IsAddtoStore";
constexpr const char* kBoxFrame = "Ls_TopPanel_Bg.png";
// The entries here and in the position arrays below follow the currency kinds, so reordering one
// array alone would put an icon on the wrong box.
constexpr const char* kIconFrames[3] = {"Ls_TopPanel_Coin.png", "Ls_TopPanel_Diamond.png", "Ls_TopPanel_Power.png"};
const Vec2 kBoxPositions[3] = {Vec2(323, 605), Vec2(550, 605), Vec2(771, 605)};
const Vec2 kIconPositions[3] = {Vec2(8, 17), Vec2(16, 20), Vec2(16, 20)};
const Vec2 kPlusPosition(142, 14);
const Vec2 kCountPosition(77, 19);
const Size kCountBox(77, 30);

// Reads the shown count, which leaves out what is still in flight, so a label does not jump ahead
// of the flying icons.
std::string countText(int kind) { return formatText("%d", shownCurrency(kind)); }

}  // namespace

LS_TopPanel* LS_TopPanel::create() { return engine::create<LS_TopPanel>(); }

// Looks at direct children alone and returns the first bar found; a bar nested deeper is not seen.
LS_TopPanel* LS_TopPanel::barOf(engine::Node* screen) {
  if (!screen) return nullptr;
  for (engine::Node* child : screen->getChildren()) {
    if (auto* bar = dynamic_cast<LS_TopPanel*>(child)) return bar;
  }
  return nullptr;
}

bool LS_TopPanel::init() {
  if (!Layer::init()) return false;
  GoogleAnalytics::sendScreen("Reelhaven : LS_TopPanel");
  demoClass::TamoPromotion_ShowHomeScreenPopup(false);
  demoClass::TamoPromotion_HideMoreButton();
  buildBoxes();
  buildEnergyTimer();
  engine::log("CoinDest=Vec2(%.0f,%.0f);", CoinDest.x, CoinDest.y);
  engine::log("DiamondDest=Vec2(%.0f,%.0f);", DiamondDest.x, DiamondDest.y);
  engine::log("PowerDest=Vec2(%.0f,%.0f);", PowerDest.x, PowerDest.y);
  _energyTimer->setVisible(false);
  // The count is written at once and then every 0.3 s, so energy changed elsewhere shows up
  // without a call to this bar.
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::CallFunc::create([this] { showCount(kCurrencyEnergy); }), engine::DelayTime::create(kPowerRefreshSeconds))));
  _store = StorePopup::create();
  if (_store) addChild(_store, -1);
  runEntry();
  // Touches are not swallowed, so nodes beneath the bar still receive them although onTouchesBegan
  // returns true.
  const ScreenListeners listeners =
      installScreenListeners(this, {.swallowTouches = false, .enableDispatcher = true, .keyBackDelay = kKeyBackDelay,
                                    .keyBackTimer = "LS_TopPanel::EnabledKeyBack"});
  _keyListener = listeners.keyboard;
  _touchListener = listeners.touch;
  scheduleUpdate();
  return true;
}

void LS_TopPanel::buildBoxes() {
  for (int kind = 0; kind < 3; ++kind) {
    const auto at = static_cast<std::size_t>(kind);
    engine::Sprite* box = addFrameSprite(this, kBoxFrame, kBoxPositions[at]);
    _boxes[at] = box;
    _icons[at] = addFrameSprite(box, kIconFrames[at], kIconPositions[at]);
    _pluses[at] = addFrameSprite(box, "Ls_TopPanel_Plus.png", kPlusPosition);
    _labels[at] = CreateLabel(box, countText(kind), kCountFont, 40, kCountPosition, kCountBox, kCountColour);
  }
}

void LS_TopPanel::buildEnergyTimer() {
  _energyTimer = addFrameSprite(_boxes[kCurrencyEnergy], "Ls_TopPanel_TimerBg.png", Vec2(83, -16));
  engine::Sprite* clock = addFrameSprite(_energyTimer, "Ls_TopPanel_Timer.png", Vec2(-6, 21));
  _energyTimerLabel = CreateLabel(clock, "03:00", kCountFont, 30, Vec2(85, 21), Size(75, 30), kWhite, -1);
  if (_energyTimerLabel) _energyTimerLabel->enableBold();
}

void LS_TopPanel::runEntry() {
  // Each box is lifted by 500 and then moved down by the same amount, so it ends where it was
  // built: from 605 up to 1105 and back to 605. A change to one half alone would leave the boxes
  // off their places.
  for (engine::Sprite* box : _boxes) {
    box->setPositionY(box->getPositionY() + kEntryDrop);
    box->runAction(engine::EaseBounceInOut::create(engine::MoveBy::create(kEntrySeconds, Vec2(0.0f, -kEntryDrop))));
  }
}

void LS_TopPanel::refreshLabels() {
  for (int kind = 0; kind < 3; ++kind) showCount(kind);
}

void LS_TopPanel::showCount(int kind) {
  if (kind < 0 || kind > 2) return;
  if (engine::Label* label = _labels[static_cast<std::size_t>(kind)]) label->setString(countText(kind));
}

void LS_TopPanel::update(float) {
  // A saved flag serves as a one-time signal that counts changed elsewhere. It is cleared before
  // the refresh, so the labels are rewritten once and not on each frame.
  if (savedBool(kAddToStoreKey)) {
    saveBool(kAddToStoreKey, false);
    refreshLabels();
  }
  // The timer and the refill go by the stored energy: a credit still flying counts already.
  if (storedCurrency(kCurrencyEnergy) >= kEnergyCap) {
    // A visible timer means energy was below the cap until now, so the stamp is saved once on
    // reaching it and not on every full frame.
    if (_energyTimer->isVisible()) {
      _energyTimer->setVisible(false);
      saveEnergyStamp();
    }
    return;
  }
  const auto seconds = static_cast<int>(InitEnergyTimer());
  _energyTimer->setVisible(true);
  // Both parts are padded to two digits: 125 seconds read 02:05.
  _energyTimerLabel->setString(formatText("%.2d:%.2d", seconds / 60, seconds % 60));
}

void LS_TopPanel::ItemGotoPanelEffect(int kind, int amount, Vec2 from) {
  const bool known = kind >= 0 && kind <= 2;
  // The stored value changes before the flight starts, so leaving the screen midway loses nothing.
  // The returned change is what was really applied: spending 50 with 30 left gives -30, and that
  // amount is held back from the counter until landing.
  const int change = storeCurrencyChange(kind, amount);
  flyCurrency({.host = this,
               .kind = kind,
               .from = from,
               .to = currencyCounterPoint(kind),
               .landingIcon = 2,
               .heldChange = change,
               .landed = [this, kind, known] {
                 if (known) showCount(kind);
               }});
}

bool LS_TopPanel::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  const Vec2 world = touch->getLocation();
  _touchPoint = convertToNodeSpace(world);
  if (getParent() && getParent()->getChildByTag(kLockingPopupTag)) return true;
  for (int kind = 0; kind < 3; ++kind) {
    const auto at = static_cast<std::size_t>(kind);
    // Icon and plus are tested on their own as well as the box, and the first hit ends the loop,
    // so one touch opens at most one panel.
    if (isTapped(_boxes[at], world) || isTapped(_pluses[at], world) || isTapped(_icons[at], world)) {
      tapBox(kind);
      break;
    }
  }
  return true;
}

void LS_TopPanel::tapBox(int kind) {
  if (IsInAppOpen != 0) return;
  TapButtonSound();
  TapEffect(_boxes[static_cast<std::size_t>(kind)]);
  if (!_store) return;
  // A dimmer opacity of 0 means the store is not showing and has to be opened first; if it is
  // already up, the tap just switches its panel.
  if (_store->protocol().dimmer()->getOpacity() == 0) _store->ShowPopup();
  _store->ShowPanel(kind);
}

void LS_TopPanel::onTouchesMoved(engine::Touch* touch, engine::Event*) { _touchPoint = convertTouchToNodeSpace(touch); }

void LS_TopPanel::onTouchesEnded(engine::Touch* touch, engine::Event*) { _touchPoint = convertTouchToNodeSpace(touch); }

void LS_TopPanel::onKeyReleased(engine::KeyCode, engine::Event*) {}

void LS_TopPanel::EnableTouch() {
  // Keeps the count from going below zero; otherwise a surplus release would cancel out a later
  // lock.
  if (_touchLocks == 0) return;
  --_touchLocks;
  // After two DisableTouch calls the first release leaves the count at 1 and the listener off; the
  // second brings it to 0 and turns the listener on.
  if (_touchListener) _touchListener->setEnabled(_touchLocks == 0);
}

void LS_TopPanel::DisableTouch() {
  ++_touchLocks;
  if (_touchListener) _touchListener->setEnabled(false);
}

bool LS_TopPanel::isTouchEnabled() const { return _touchListener && _touchListener->isEnabled(); }

void LS_TopPanel::EnabledKeyBack() {
  if (_keyListener) _keyListener->setEnabled(true);
}
