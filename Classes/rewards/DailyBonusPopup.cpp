/*
 * Shows a page of daily reward boxes, lets the player collect one and then leaves by itself. The
 * day count is taken once in init, and the boxes' labels, their greying and the test for what may
 * be collected all derive from it. A scheduled call starts the entry, a touch on an allowed box
 * leads to collect, and a delayed action there starts the exit.
 */
#include "rewards/DailyBonusPopup.h"

#include <cstdlib>

#include "menus/LS_TopPanel.h"
#include "rules/DailyBonus.h"
#include "services/CreateLabel.h"
#include "services/MultiLanguage.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"
#include "engine/core/Create.h"
#include "engine/scene/Label.h"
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
const Color3B kGrey(100, 100, 100);
constexpr int kBarZ = 100;
// The close sprite is parked off the screen: the popup ends only by a collection.
const Vec2 kParkedClose(87800, 449);
constexpr float kClosePop = 1.5f;

// Four boxes on the upper row and three below, 133 apart; kStripAt follows the same order, with
// its strips 10 lower for the bottom row.
const Vec2 kBoxAt[DailyBonusPopup::kBoxes] = {{347, 387}, {480, 387}, {613, 387}, {746, 387},
                                              {419, 238}, {552, 238}, {685, 238}};
const Vec2 kStripAt[DailyBonusPopup::kBoxes] = {{58, 137}, {58, 137}, {58, 137}, {58, 137},
                                                {58, 127}, {58, 127}, {58, 127}};

}  // namespace

DailyBonusPopup* DailyBonusPopup::create() { return engine::create<DailyBonusPopup>(); }

bool DailyBonusPopup::init() {
  if (!Layer::init()) return false;
  PopupLook look{Vec2(0, PopupProtocol::aboveScreen())};
  look.screenName = "PuddlewickNew : DailyBonusPopup";
  _protocol.build(this, "DailyBonusPopup", look);
  _bar = LS_TopPanel::create();
  // The bar hangs on the popup itself and not on the panel, so it stays in place while the panel
  // moves in and out.
  addChild(_bar, kBarZ);
  // Has to be set before the boxes are built, because each box works out its day number and its
  // lighting from it.
  _days = countDailyBonusDay();

  engine::Layer* board = _protocol.panel();
  addFrameSprite(board, "PopupBg.png", Vec2(553, 350));
  engine::Sprite* titlePlate = addFrameSprite(board, "PopupTitleBg.png", Vec2(577, 503));
  _title = CreateLabel(titlePlate, "Daily Bonus", "alpha_echo.ttf", 50, Vec2(126, 63), Size(190, 40),
                       Color4B(0, 62, 60, 255));
  _close = addFrameSprite(board, "PopupCloseBg.png", Vec2(878, 449));
  _close->setPosition(kParkedClose);
  addFrameSprite(_close, "PopupClose.png", Vec2(69, 38));
  for (int i = 0; i < kBoxes; ++i) buildBox(i);

  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  scheduleOnce([this](float) { ShowPopup(); }, kShowDelay, "DailyBonusPopup::ShowPopup");
  return true;
}

void DailyBonusPopup::buildBox(int i) {
  Box& b = _boxes[static_cast<std::size_t>(i)];
  const int day = dailyBonusDayOfBox(_days, i);
  b.box = addFrameSprite(_protocol.panel(), "DailyBonusBox.png", kBoxAt[i]);
  b.coin = addFrameSprite(b.box, "DailyBonusCoin.png", Vec2(43, 82));
  b.strip = addFrameSprite(b.box, "DailyBonusStrip.png", kStripAt[i]);
  b.day = CreateLabel(b.strip, formatText("%s%d", MultiLanguage("Day").c_str(), day), kFont, 35, Vec2(55, 25),
                      Size(60, 40), kWhite);
  if (b.day) b.day->enableBold();
  b.plate = addFrameSprite(b.box, "DailyBonusButtonBg.png", Vec2(55, 10));
  b.amount = CreateLabel(b.plate, formatText("%d", dailyBonusCoins(day)), kFont, 40, Vec2(55, 23), Size(90, 30), kWhite);
  if (b.amount) b.amount->enableBold();
  // Only today's box keeps its colours. With today at box 2, boxes 0, 1 and 3 to 6 are greyed, yet
  // 0 and 1 can still be collected: grey does not mean locked.
  if (i != dailyBonusTodaysBox(_days)) {
    for (engine::Sprite* picture : {b.coin, b.strip, b.plate}) picture->setColor(kGrey);
  }
}

// Compares positions on the page only and does not know whether something was collected already.
bool DailyBonusPopup::isCollectable(int box) const { return box <= dailyBonusTodaysBox(_days); }

void DailyBonusPopup::ShowPopup() {
  PopupEntry entry;
  entry.dimmerOpacity = kDimmerOpacity;
  entry.rest = Vec2(0, 0);
  _protocol.show(entry);
  PopupItemEffect(_close, kClosePop, true);
}

void DailyBonusPopup::HidePopup() { _protocol.hideAndRemove(Vec2(0, PopupProtocol::aboveScreen())); }

void DailyBonusPopup::EnabledKeyBack() { _protocol.enableBackKey(); }

bool DailyBonusPopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  const Vec2 world = _protocol.lastTouchWorld();
  for (int i = 0; i < kBoxes; ++i) {
    if (isTapped(_boxes[static_cast<std::size_t>(i)].box, world) && isCollectable(i)) {
      collect(i);
      // One touch collects one box at most.
      break;
    }
  }
  return true;
}

void DailyBonusPopup::collect(int i) {
  Box& b = _boxes[static_cast<std::size_t>(i)];
  _protocol.setTouchEnabled(false);
  TapEffect(b.box);
  TapButtonSound();
  // The amount is read back from the label, so the player gets the number on display. The text
  // must stay plain digits: atoi would turn "1,200" into 1. A missing label counts as 0.
  const int amount = b.amount ? std::atoi(b.amount->getString().c_str()) : 0;
  _bar->ItemGotoPanelEffect(0, amount, worldPositionOf(b.amount));
  // The delay runs on the dimmer on purpose: the popup is deaf while the dimmer has an action, so
  // no other box reacts during these 2 s. The exit then takes another second (0.5 s wait plus 0.5
  // s move), about 3 s in total.
  _protocol.dimmer()->runAction(engine::Sequence::create(engine::DelayTime::create(kCloseAfterCollect),
                                                         engine::CallFunc::create([this] { HidePopup(); })));
}
