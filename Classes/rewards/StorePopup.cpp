/*
 * Builds the store and runs its reward-video cycle. A tap on a tab goes through ShowPanel, which
 * makes one offer area visible; a tap on the offer asks for a video and starts a per-frame poll.
 * When the poll finds a grant it stores the time, starts the cooldown on all three offers and
 * credits the amount through increment. The countdown lives in _timerMinutes and _timerSeconds,
 * which UpdateTimer fills and tick lowers once a second. The offers must be built before
 * UpdateTimer runs, because it walks every video button.
 */
#include "rewards/StorePopup.h"

#include <cstdlib>

#include "menus/LS_TopPanel.h"
#include "rules/CurrencyInFlight.h"
#include "rules/DailyChallenge.h"
#include "rules/GameGlobals.h"
#include "rules/SavedValues.h"
#include "rules/VideoCooldown.h"
#include "services/CreateLabel.h"
#include "services/CurrencyFlight.h"
#include "services/MultiLanguage.h"
#include "services/NodeBuilders.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"
#include "services/demoClass.h"
#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "popups/PopupNodes.h"

using engine::Color3B;
using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kFont = "ARLRDBD.ttf";
const Color4B kWhite(255, 255, 255, 255);
const Color4B kTitleColour(0, 62, 60, 255);
const Color3B kGrey(100, 100, 100);
const Color3B kNoTint(255, 255, 255);
// Opacity doubles as the selection mark: 254 looks the same as 255, and onTouchesBegan reads it to
// ignore a tap on the tab that is already chosen. Changing either value, or fading these buttons,
// would break that test.
constexpr std::uint8_t kSelected = 254;
constexpr std::uint8_t kUnselected = 255;
// Tag put on the coins scroll area once its first wait is over; ShowPanel looks for a missing tag
// to know that the wait is still due.
constexpr int kCoinTabShown = 10;
constexpr const char* kTabFrame = "StoreButton.png";
constexpr const char* kSelectedTabFrame = "StoreButtonSelected.png";
constexpr const char* kTabIcons[StorePopup::kTabs] = {"StoreButton_Coin.png", "StoreButton_Diamond.png",
                                                      "StoreButton_Energy.png"};
constexpr int kButtonTags[StorePopup::kTabs] = {StorePopup::TAG_STORE_COIN_BUTTON, StorePopup::TAG_STORE_DIAMOND_BUTTON,
                                                StorePopup::TAG_STORE_POWER_BUTTON};
constexpr const char* kPictures[StorePopup::kTabs] = {"StorePopup_CoinImage_0.png", "StorePopup_DiamondImage_0.png",
                                                      "StorePopup_Power_0.png"};
constexpr const char* kPlateIcons[StorePopup::kTabs] = {"QuilloryCoin.png", "StorePopup_NumberofDiamond.png",
                                                        "StorePopup_NumberofPower.png"};
constexpr const char* kVideoTexts[StorePopup::kTabs] = {"Watch ad to free coins", "Watch ad to free diamonds",
                                                        "Watch ad to free energy"};
constexpr const char* kScrollLogs[StorePopup::kTabs] = {"coin scroll", "diamond scroll", "power scroll"};
constexpr const char* kAddToStoreKey = "IsAddtoStore";
constexpr const char* kTimeOverKey = "TimeOver_WatchVideoStore";

bool isTab(int tab) { return tab >= 0 && tab < StorePopup::kTabs; }

// Colours the direct children only; the node itself and deeper descendants are not set here.
void tintChildren(engine::Node* node, const Color3B& colour) {
  for (engine::Node* child : node->getChildren()) child->setColor(colour);
}

}  // namespace

StorePopup* StorePopup::create() { return engine::create<StorePopup>(); }

bool StorePopup::init() {
  if (!Layer::init()) return false;
  _protocol.build(this, "StorePopup", PopupLook{Vec2(0, PopupProtocol::aboveScreen())});
  engine::Layer* panel = _protocol.panel();
  _panelBackground = addFrameSprite(panel, "PopupBg.png", Vec2(553, 350));
  engine::Sprite* titlePlate = addFrameSprite(panel, "PopupTitleBg.png", Vec2(577, 503));
  _title = CreateLabel(titlePlate, MultiLanguage("Shop"), "alpha_echo.ttf", 50, Vec2(126, 63), Size(190, 40),
                       kTitleColour);
  _close = addFrameSprite(panel, "PopupCloseBg.png", Vec2(878, 449));
  addFrameSprite(_close, "PopupClose.png", Vec2(69, 38));
  buildTabs();
  for (int tab = 0; tab < kTabs; ++tab) buildOffer(tab);

  getWatchVideoTime();
  // The saved flag says the cooldown is over, so it is negated to get "running". WatchVideo stores
  // false at a payout, which is how a store built later takes the cooldown up again.
  UpdateTimer(!savedBool(kTimeOverKey));
  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  return true;
}

// Places the tabs 174 apart, at x 380, 554 and 728, each with its icon as a child so that the two
// move together.
void StorePopup::buildTabs() {
  for (int tab = 0; tab < kTabs; ++tab) {
    const auto at = static_cast<std::size_t>(tab);
    _tabButtons[at] = addFrameSprite(_protocol.panel(), kTabFrame, Vec2(380.0f + 174.0f * static_cast<float>(tab), 145), 10);
    _tabIcons[at] = addFrameSprite(_tabButtons[at], kTabIcons[at], centreOf(_tabButtons[at]));
  }
  // Sets the look only: _selected stays -1 and no offer is visible until ShowPanel is called.
  selectTabLook(0);
}

// Builds one tab's scroll area with a single offer button in it. The area ends hidden and
// disabled, so the three can lie at the same place on the panel and ShowPanel reveals one of them.
void StorePopup::buildOffer(int tab) {
  const auto at = static_cast<std::size_t>(tab);
  engine::ScrollView* scroll = engine::ScrollView::create();
  scroll->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  scroll->setContentSize(Size(530, 300));
  scroll->setScrollBarEnabled(false);
  scroll->setBounceEnabled(true);
  scroll->setTouchEnabled(true);
  scroll->setPosition(Vec2(40, 58));
  _panelBackground->addChild(scroll);
  scroll->setInnerContainerSize(Size(182, 270));
  _scrolls[at] = scroll;

  engine::Button* button = engine::Button::create("Store_ButtonBg.png", "Store_ButtonBg.png", "Store_ButtonBg.png",
                                                  engine::Widget::TextureResType::PLIST);
  button->setAnchorPoint(Vec2(0.5f, 0.0f));
  button->setPosition(Vec2(91, 30));
  button->setTag(kButtonTags[at]);
  // The tab index is captured by value, so one listener body serves all three buttons; the event
  // type goes on as an int because the public handlers take it that way.
  button->addTouchEventListener([this, tab](engine::Ref* sender, engine::Widget::TouchEventType type) {
    if (tab == 0) CoinButtonPressed(sender, static_cast<int>(type));
    if (tab == 1) DiamondButtonPressed(sender, static_cast<int>(type));
    if (tab == 2) PowerButtonPressed(sender, static_cast<int>(type));
  });
  scroll->addChild(button);
  _videoButtons[at] = button;
  const Size size = button->getContentSize();

  engine::Sprite* picture = addFrameSprite(button, kPictures[at], Vec2(size.width / 2.0f, size.height / 2.0f + 30.0f));
  if (tab == 2) {
    picture->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.05f), engine::ScaleTo::create(0.15f, 0.99f))));
  }
  engine::Sprite* plate = addFrameSprite(button, "Store_ButtonCoinBg.png", Vec2(80, 55));
  plate->setTag(200);
  addFrameSprite(plate, kPlateIcons[at], Vec2(17, 23))->setTag(1);
  const Size plateSize = plate->getContentSize();
  // The label shows the same string that WatchVideo later parses for the credit, so the amount
  // shown and the amount paid cannot drift apart. The box is 10 narrower and 5 lower than the
  // plate.
  if (engine::Label* amount = CreateLabel(plate, _amounts[at], kFont, 50, Vec2(68, 23),
                                          Size(plateSize.width - 10, plateSize.height - 5), kWhite, 1, 200)) {
    amount->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2), 0);
  }
  engine::Sprite* badge = addFrameSprite(button, "StorePopup_VideoBg.png", Vec2(82, 11));
  // WatchVideo and UpdateTimer find the badge by this tag, as a direct child of the button, to
  // hide it at a payout and show it again when the cooldown ends.
  badge->setTag(TAG_STORE_VIDEO_ICON);
  addFrameSprite(badge, "StorePopup_VideoIcon.png", Vec2(10, 30));
  const Size badgeSize = badge->getContentSize();
  if (engine::Label* text = CreateLabel(badge, MultiLanguage(kVideoTexts[at]), kFont, 70, Vec2(87, 32),
                                        Size(badgeSize.width - 20, badgeSize.height - 5), kWhite, 1, 2000)) {
    text->enableBold();
  }
  scroll->setVisible(false);
  scroll->setEnabled(false);
}

// Resets every tab before marking the chosen one, so exactly one carries the selected opacity. The
// index is not checked here: callers must pass 0 to 2.
void StorePopup::selectTabLook(int tab) {
  for (engine::Sprite* button : _tabButtons) {
    button->setSpriteFrame(kTabFrame);
    button->setOpacity(kUnselected);
  }
  engine::Sprite* chosen = _tabButtons[static_cast<std::size_t>(tab)];
  chosen->setSpriteFrame(kSelectedTabFrame);
  chosen->setOpacity(kSelected);
}

void StorePopup::ShowPopup() {
  PopupEntry entry;
  entry.rest = Vec2(0, 0);
  _protocol.show(entry);
  PopupItemEffect(_title, 1.0f, true);
  for (int tab = 0; tab < kTabs; ++tab) {
    PopupItemEffect(_tabButtons[static_cast<std::size_t>(tab)], 1.2f + 0.2f * static_cast<float>(tab), true);
  }
  PopupItemEffect(_close, 1.8f, true);
}

void StorePopup::ShowPanel(int tab) {
  if (!isTab(tab)) {
    engine::log("StorePopup: no tab %d; nothing shown", tab);
    return;
  }
  IsInAppOpen = 1;
  _holdsInApp = true;
  _selected = tab;
  engine::log("WhichPanel=%d", tab);
  selectTabLook(tab);
  // All areas are switched off first, so whatever was shown before, just the requested one stays
  // visible and touchable.
  for (engine::ScrollView* scroll : _scrolls) {
    scroll->setVisible(false);
    scroll->setEnabled(false);
  }
  engine::ScrollView* shown = _scrolls[static_cast<std::size_t>(tab)];
  shown->setVisible(true);
  shown->setEnabled(true);
  engine::log("%s", kScrollLogs[tab]);
  // The first showing of the coins tab disables it for kCoinTabWait. The action runs on the scroll
  // area itself, so the captured pointer is valid whenever the callback fires; the tag it sets
  // makes later showings skip the wait.
  if (tab == 0 && shown->getTag() == engine::Node::kInvalidTag) {
    shown->setEnabled(false);
    shown->runAction(engine::Sequence::create(engine::DelayTime::create(kCoinTabWait), engine::CallFunc::create([shown] {
                                                shown->setTag(kCoinTabShown);
                                                shown->setEnabled(true);
                                              })));
  }
}

void StorePopup::HidePopup() {
  // The callback gives IsInAppOpen back at the end of the hide, not at the tap, so the store
  // counts as open while it is still moving out.
  _protocol.hide(Vec2(0, PopupProtocol::aboveScreen()), [this] {
    IsInAppOpen = 0;
    _holdsInApp = false;
    // Under the currency bar the store stays attached for the next opening; under another parent
    // it goes on to remove itself.
    if (dynamic_cast<LS_TopPanel*>(getParent())) return;
    // Removal may drop the last reference while this callback is still running on the object. The
    // extra retain keeps it alive, and autorelease gives that reference back later.
    retain();
    removeFromParent();
    autorelease();
  });
}

void StorePopup::onExit() {
  // A store that leaves while it shows a panel (a reward video of the start popup starting the level
  // under it) must not leave every box of the next map refusing taps.
  if (_holdsInApp) {
    // Cleared only when this store set it, so a store that never showed a panel leaves a value set
    // by other code alone.
    IsInAppOpen = 0;
    _holdsInApp = false;
  }
  Layer::onExit();
}

void StorePopup::EnabledKeyBack() { _protocol.enableBackKey(); }

bool StorePopup::onTouchesBegan(const Vec2&) {
  // Taps are swallowed without effect while the dimmer still has an action running, so nothing can
  // be chosen or closed during that time.
  if (_protocol.dimmer()->getNumberOfRunningActions() > 0) return true;
  const Vec2 world = _protocol.lastTouchWorld();
  for (int tab = 0; tab < kTabs; ++tab) {
    engine::Sprite* button = _tabButtons[static_cast<std::size_t>(tab)];
    // The opacity test skips the tab already selected, so tapping it neither plays the sound nor
    // shows its panel again.
    if (isTapped(button, world) && button->getOpacity() == kUnselected) {
      selectTabLook(tab);
      TapEffect(button);
      TapButtonSound();
      ShowPanel(tab);
      return true;
    }
  }
  if (isTapped(_close, world)) {
    TapEffect(_close);
    TapButtonSound();
    HidePopup();
  }
  return true;
}

void StorePopup::videoButtonPressed(int tab, int touchEventType) {
  if (touchEventType != static_cast<int>(engine::Widget::TouchEventType::ENDED)) return;
  engine::Button* button = _videoButtons[static_cast<std::size_t>(tab)];
  TapEffect(button);
  TapButtonSound();
  // The poll is started before the video is requested, so a grant made during that call is already
  // being watched for. The check keeps repeated taps from scheduling it twice.
  if (!isScheduled(&StorePopup::WatchVideo)) schedule(&StorePopup::WatchVideo);
  demoClass::showVideoAd(kRewardKeys[tab]);
}

// Looks for the first tab whose reward key is granted and pays that one. Frames without a grant
// change nothing and leave the poll running; a payout unschedules it and returns.
void StorePopup::WatchVideo(float) {
  for (int tab = 0; tab < kTabs; ++tab) {
    if (!demoClass::isItemUnlock(kRewardKeys[tab])) continue;
    // The badges of all three offers are hidden, not just the paid one, because the cooldown is
    // shared.
    for (engine::Button* button : _videoButtons) {
      if (engine::Node* badge = button->getChildByTag(TAG_STORE_VIDEO_ICON)) badge->setVisible(false);
    }
    DailyChallengeAddWatchAd();
    // The time has to be stored before UpdateTimer(true), which reads the time left to set its
    // clock. The saved flag makes a store created during the cooldown start in it too.
    SetWatchVideoTime();
    saveBool(kTimeOverKey, false);
    UpdateTimer(true);
    unschedule(&StorePopup::WatchVideo);
    // Resets the grant, so the same video is not paid again when the poll is next scheduled.
    saveBool(kRewardKeys[tab], false);
    engine::Button* button = _videoButtons[static_cast<std::size_t>(tab)];
    const int amount = std::atoi(_amounts[static_cast<std::size_t>(tab)].c_str());
    // The button's position is in its parent's coordinates, so the parent does the conversion. The
    // button is anchored at its bottom centre; adding 100 to its y of 30 starts the flight at
    // height 130, up on the offer.
    const Vec2 from = button->getParent()->convertToWorldSpace(button->getPosition() + Vec2(0, 100));
    increment(tab, amount, from);
    return;
  }
}

// False frees the three offers: enabled, untinted, clock removed, badge back. True does the
// reverse and sets the countdown from the stored time, so it can be called at any moment of a
// cooldown, not only at its start.
void StorePopup::UpdateTimer(bool running) {
  if (!running) {
    saveBool("TimeOver_Coin", true);
    for (engine::Button* button : _videoButtons) {
      button->setEnabled(true);
      tintChildren(button, kNoTint);
      if (engine::Node* clock = button->getChildByTag(TAG_STORE_CLOCK)) clock->removeFromParent();
    }
    for (engine::Button* button : _videoButtons) {
      if (engine::Node* badge = button->getChildByTag(TAG_STORE_VIDEO_ICON)) badge->setVisible(true);
    }
    return;
  }
  const float left = getWatchVideoTime();
  engine::log("TOTAL SECOND %f", static_cast<double>(left));
  // Zero left is read as a fresh cooldown of 5:00. Otherwise the seconds are split and fractions
  // dropped: 125.7 gives 2 minutes and 5 seconds.
  if (left == 0.0f) {
    _timerMinutes = 5;
    _timerSeconds = 0;
  } else {
    _timerMinutes = static_cast<int>(left / 60.0f);
    _timerSeconds = static_cast<int>(left - 60.0f * static_cast<float>(_timerMinutes));
  }
  for (engine::Button* button : _videoButtons) {
    button->setEnabled(false);
    // Tinting comes before addClock, so the new clock keeps its own colours on the grey offer.
    tintChildren(button, kGrey);
    // A second start (a payout while a clock shows) replaces the clock and its tick.
    if (engine::Node* old = button->getChildByTag(TAG_STORE_CLOCK)) old->removeFromParent();
    addClock(button);
  }
  // One label carries the repeating action although tick updates all three clocks. An action on
  // each label would lower the shared countdown three times a second.
  if (engine::Label* label = clockLabel(0)) {
    label->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { tick(); }))));
  }
}

void StorePopup::addClock(engine::Button* button) {
  engine::Sprite* clock = addFrameSprite(button, "StoreClock.png", Vec2(78, 129), 1);
  clock->setTag(TAG_STORE_CLOCK);
  clock->setScale(0.8f);
  const Size size = clock->getContentSize();
  // The text given here is replaced at once by the real time left. The label sits below the middle
  // of the clock: for a height of 140 its y is 70 - 50 = 20.
  engine::Label* label = CreateLabel(clock, "5:00", kFont, 20,
                                     Vec2(size.width / 2.0f, size.height / 2.0f - size.height / 2.8f), size, kWhite);
  if (label) label->setString(formatText("%.2d:%.2d", _timerMinutes, _timerSeconds));
}

// Returns the first label among the clock's children, so a second label added to the clock would
// have to come after the time.
engine::Label* StorePopup::clockLabel(int tab) const {
  if (!isTab(tab)) return nullptr;
  engine::Node* clock = _videoButtons[static_cast<std::size_t>(tab)]->getChildByTag(TAG_STORE_CLOCK);
  if (!clock) return nullptr;
  for (engine::Node* child : clock->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
  }
  return nullptr;
}

// Writes the current time first and lowers it afterwards, so the last value written is 00:00 and
// the cooldown display ends in that same call. From 5:00 the first tick writes 05:00 and leaves
// 4:59 for the next one.
void StorePopup::tick() {
  const std::string text = formatText("%.2d:%.2d", _timerMinutes, _timerSeconds);
  for (int tab = 0; tab < kTabs; ++tab) {
    if (engine::Label* label = clockLabel(tab)) label->setString(text);
  }
  if (_timerMinutes < 1) {
    if (_timerSeconds == 0) {
      // This removes the clocks, including the one whose label is running this tick, so nothing
      // after it may use a clock label.
      UpdateTimer(false);
    } else if (_timerSeconds >= 1) {
      --_timerSeconds;
    }
    return;
  }
  if (_timerSeconds == 0) {
    // Borrows a minute: 3:00 becomes 2:59.
    --_timerMinutes;
    _timerSeconds = 59;
  } else {
    --_timerSeconds;
  }
}

void StorePopup::increment(int kind, int amount, const Vec2& from) {
  // The parent's type tells the two kinds of store apart: one kept by the currency bar uses the
  // bar's own flight, another has to fly the icons itself.
  if (auto* bar = dynamic_cast<LS_TopPanel*>(getParent())) {
    bar->ItemGotoPanelEffect(kind, amount, from);
    return;
  }
  ItemGotoPanelEffect1(kind, amount, from);
}

void StorePopup::ItemGotoPanelEffect1(int kind, int amount, const Vec2& from) {
  engine::log("STORE==HowManyItems == %d", amount);
  const bool known = kind >= 0 && kind <= 2;
  // The currency is stored before the icons start, and the resulting change is handed to the
  // flight as heldChange, so the counters can wait for the landing while the saved value does not.
  const int change = storeCurrencyChange(kind, amount);
  // The landing callback captures plain values and not the popup, so it does not depend on the
  // store still existing. For a kind outside 0 to 2 it does nothing.
  flyCurrency({.host = this,
               .kind = kind,
               .from = from,
               .to = currencyCounterPoint(kind),
               .landingIcon = 2,
               .heldChange = change,
               .landed = [kind, amount, known] {
                 if (!known) return;
                 playSFX("coin count.mp3");
                 engine::log("store WhichPanel %d", kind);
                 engine::log("store HowManyItems %d", amount);
                 saveBool(kAddToStoreKey, true);
               }});
}
