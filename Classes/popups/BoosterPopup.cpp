/*
 * Builds the booster shop list and carries out purchases. init() sets up the panel and one row for
 * each table entry with the list disabled, ShowPopup() brings the panel in and enables the list
 * after arrival, and HidePopup() hands control back to a level start popup when that is the
 * parent. A buy button's touch reaches BuyButtonPressed(), where the button's tag gives the row's
 * index into the parallel arrays. The close button goes through the protocol's touch listener
 * instead.
 */
#include "popups/BoosterPopup.h"

#include <cstdlib>

#include "rules/Currency.h"
#include "rules/Progress.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/CreateLabel.h"
#include "engine/scene/Button.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "services/VisualEffects.h"
#include "services/CurrencyFlight.h"
#include "menus/LS_TopPanel.h"
#include "rules/CurrencyInFlight.h"
#include "popups/InsufficientPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupNodes.h"
#include "popups/PopupTags.h"

namespace {
using engine::Color3B;
using engine::Color4B;
using engine::Size;
using engine::Vec2;
constexpr const char* kFont = "ARLRDBD.ttf";
constexpr Color4B kTitleColour(0, 62, 60, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr Color4B kDescriptionColour(57, 32, 5, 255);
constexpr Color3B kLockedTint(100, 100, 100);
constexpr Vec2 kListOrigin(53, 43);

struct BoosterRow {
  const char* name;
  const char* description;
  int price;
};
// A row's position is the booster's number everywhere: in the icon's file name, the button tag,
// the unlock level and the stored count. Reordering the entries would attach names and prices to
// other boosters.
constexpr std::array<BoosterRow, BoosterPopup::kRows> kBoosterRows = {{
    {"More Customers", "Get More Customers To Serve", 5},
    {"Serve Direct", "Directly Serve The Customers", 7},
    {"Speed Up", "Increase Serving Speed", 5},
    {"Extra Tips", "Get Extra Tips On Serving", 10},
    {"Auto Serve", "Complete All The Running Orders", 5},
    {"More Time", "Get Extra Time To Serve The Customers", 5},
}};

float containerHeight() { return BoosterPopup::kRowHeight * static_cast<float>(BoosterPopup::kRows); }
}  // namespace

BoosterPopup* BoosterPopup::create() { return engine::create<BoosterPopup>(); }

bool BoosterPopup::init() {
  if (!Layer::init()) return false;
  _protocol.build(this, "BoosterPopup", PopupLook{Vec2(0, PopupProtocol::aboveScreen())});
  engine::Layer* panel = _protocol.panel();
  _board = addFrameSprite(panel, "PopupBg.png", Vec2(553, 350));
  engine::Sprite* plate = addFrameSprite(panel, "PopupTitleBg.png", Vec2(577, 503));
  _title = CreateLabel(plate, "Booster Purchase", "alpha_echo.ttf", 50, Vec2(126, 63), Size(190, 40), kTitleColour);
  _close = addFrameSprite(panel, "PopupCloseBg.png", Vec2(878, 449));
  addFrameSprite(_close, "PopupClose.png", Vec2(69, 38));

  _scroll = engine::ScrollView::create();
  _scroll->setDirection(engine::ScrollView::Direction::VERTICAL);
  _scroll->setContentSize(Size(kListWidth, kListHeight));
  _scroll->setScrollBarEnabled(false);
  _scroll->setTouchEnabled(true);
  _scroll->setBounceEnabled(true);
  _scroll->setPosition(kListOrigin);
  _board->addChild(_scroll);
  _scroll->jumpToBottom();
  // Prices are copied before any row is built because buildRow() reads its price from this list.
  for (const BoosterRow& row : kBoosterRows) _priceList.push_back(row.price);
  for (int i = 0; i < static_cast<int>(_priceList.size()); ++i) {
    buildRow(i, kBoosterRows[static_cast<std::size_t>(i)].name, kBoosterRows[static_cast<std::size_t>(i)].description);
  }
  _scroll->setInnerContainerSize(Size(700, containerHeight()));
  // Stays off until the delayed step in ShowPopup() turns it on, after the scroll to the top has
  // started.
  _scroll->setEnabled(false);
  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  return true;
}

void BoosterPopup::buildRow(int i, const char* name, const char* description) {
  const auto at = static_cast<std::size_t>(i);
  // Rows are laid from the top down in a container 582 high: row 0 is centred at 6 * 97 - 49 = 533
  // and row 5 at 48.
  const float y = kRowHeight * static_cast<float>(kRows - i) - 49.0f;
  engine::Sprite* row = addFrameSprite(nullptr, "Achievement_PanelBg.png", Vec2(0, y));
  // With the anchor at the middle of the left edge, y is the row's centre line, which the buy
  // button shares.
  row->setAnchorPoint(Vec2(0.0f, 0.5f));
  _scroll->addChild(row);
  engine::Sprite* iconBack = addFrameSprite(row, "BoosterPurchase_Booster_Bg.png", Vec2(47, 50));
  addFrameSprite(iconBack, formatText("BoosterPurchase_Booster_%d.png", i), centreOf(iconBack));
  engine::Button* buy = engine::Button::create("BoosterPurchase_BuyBg.png", "BoosterPurchase_BuyBg.png",
                                              "BoosterPurchase_BuyBg.png", engine::Widget::TextureResType::PLIST);
  buy->setPosition(Vec2(419, y));
  buy->setTag(TAG_ROW_BUTTON + i);
  buy->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
    BuyButtonPressed(dynamic_cast<engine::Node*>(sender), static_cast<int>(type));
  });
  _scroll->addChild(buy);
  _prices[at] = CreateLabel(buy, formatText("%d", _priceList[at]), kFont, 30, Vec2(113, 43),
                                     Size(60, buy->getContentSize().height - 20), kWhite);
  _prices[at]->setLocalZOrder(1);
  _prices[at]->setTag(i);
  addFrameSprite(buy, "BoosterPurchase_Diamond.png", Vec2(48, 47));
  CreateLabel(row, name, kFont, 30, Vec2(212, 73), Size(235, 30), kWhite)->enableBold();
  _descriptions[at] = CreateLabel(row, description, kFont, 20, Vec2(208, 38), Size(235, 40), kDescriptionColour);
  _descriptions[at]->enableBold();
  engine::Sprite* countBack = addFrameSprite(row, "BoosterPurchase_NumberOfTimeBg.png", Vec2(19, 15));
  _counts[at] = CreateLabel(countBack, formatText("%d", GetBoosterValue(i)), kFont, 30, Vec2(13, 19), Size(25, 25), kWhite);
  _counts[at]->enableBold();
  _rows[at] = row;
  _buyButtons[at] = buy;
  // A reach level equal to the unlock level is enough. The lock is decided once, while the row is
  // built, so a level gained later shows only in a newly created popup.
  if (getReachLevel() < getBoosterSelectUnlockLevel(i)) {
    _locked[at] = true;
    row->setColor(kLockedTint);
    buy->setEnabled(false);
    buy->setColor(kLockedTint);
    _descriptions[at]->setTextColor(kWhite);
  }
}

void BoosterPopup::ShowPopup() {
  PopupEntry entry;
  entry.dimmerOpacity = 255;
  entry.afterArrival = engine::Sequence::create(engine::DelayTime::create(kListWait), engine::CallFunc::create([this] {
                                                  _scroll->scrollToTop(kListScrollSeconds, true);
                                                  _scroll->setEnabled(true);
                                                }));
  _protocol.show(entry);
  PopupItemEffect(_title, 1.0f, true);
  PopupItemEffect(_close, 1.5f, true);
}

void BoosterPopup::HidePopup() {
  _protocol.hideAndRemove(Vec2(0, PopupProtocol::aboveScreen()), [this] {
    // When the parent is not a LevelStartPopup, the cast gives null and the popup simply closes.
    if (auto* start = dynamic_cast<LevelStartPopup*>(getParent())) start->ShowPopup();
  });
}

void BoosterPopup::EnabledKeyBack() { _protocol.enableBackKey(); }

bool BoosterPopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  if (isTapped(_close, _protocol.lastTouchWorld())) {
    TapEffect(_close);
    TapButtonSound();
    HidePopup();
  }
  return true;
}

bool BoosterPopup::isListEnabled() const { return _scroll->isEnabled(); }

void BoosterPopup::BuyButtonPressed(engine::Node* sender, int touchEventType) {
  if (touchEventType != static_cast<int>(engine::Widget::TouchEventType::ENDED)) return;
  if (!sender || _protocol.isDeaf() || _priceList.empty()) return;
  // Tag 2003 means row 3; the range check keeps tags outside 2000 to 2005 from indexing the
  // arrays.
  const int row = sender->getTag() - TAG_ROW_BUTTON;
  if (row < 0 || row >= kRows) return;
  const auto at = static_cast<std::size_t>(row);
  TapButtonSound();
  TapEffect(sender);
  // The price charged is the one shown, parsed back from the label, so the label's text has to
  // stay a plain number.
  const int price = std::atoi(_prices[at]->getString().c_str());
  // A balance equal to the price is enough; with less, nothing is spent and the popup for missing
  // diamonds opens on top.
  if (getDiamond() < price) {
    InsufficientPopup* insufficient = InsufficientPopup::create();
    if (!insufficient) return;
    // Attached as a child because its STORE button opens the store on its parent, here this popup.
    addChild(insufficient, Z_BOOSTER_INSUFFICIENT, TAG_BOOSTER_INSUFFICIENT);
    insufficient->ShowPopup(kCurrencyDiamonds);
    return;
  }
  // An empty delay on the dimmer, started before the flight, holds off further purchases for 1.2
  // s.
  _protocol.dimmer()->runAction(engine::DelayTime::create(kBuyPause));
  // Spent now, so a second purchase sees the new balance; the map's diamond label counts down when the
  // first diamond arrives (until then the spend is in flight and the label shows the old count).
  const int spent = storeCurrencyChange(kCurrencyDiamonds, -price);
  // heldChange takes the result of storeCurrencyChange(), since the spend is booked before the
  // flight starts. landed looks the bar up only on arrival.
  flyCurrency({.host = this,
               .kind = kCurrencyDiamonds,
               .from = currencyCounterPoint(kCurrencyDiamonds),
               .to = worldPositionOf(sender),
               .landingIcon = 0,
               .heldChange = spent,
               .landed = [this] {
                 engine::Node* start = getParent();
                 if (LS_TopPanel* bar = LS_TopPanel::barOf(start ? start->getParent() : nullptr)) {
                   bar->showCount(kCurrencyDiamonds);
                 }
               }});
  SetBoosterValue(row, 1);
  // Read back from the store after the change, so the label shows the saved number instead of one
  // computed here.
  _counts[at]->setString(formatText("%d", GetBoosterValue(row)));
  if (auto* start = dynamic_cast<LevelStartPopup*>(getParent())) start->refreshBoosterCount(row);
}
