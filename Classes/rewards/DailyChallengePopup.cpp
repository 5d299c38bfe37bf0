/*
 * Builds and runs the daily-challenge popup. Creation first applies any reset that is due, then
 * lays out a panel for each kind in the day's set, and a per-frame timer repeats that check so
 * that a change of day rebuilds the panels. No separate flag records whether a panel can be
 * claimed: buildPanel puts that into the panel's colour and bar percentage, and isClaimable reads
 * it back from there. A tap on a claimable panel goes to claim, which greys it, pays the coins
 * through the map and hides the map's badge once nothing is left to claim.
 */
#include "rewards/DailyChallengePopup.h"

#include <algorithm>
#include <cstdlib>

#include "rewards/MapRewards.h"
#include "rules/DailyChallenge.h"
#include "rules/SavedValues.h"
#include "services/CreateLabel.h"
#include "services/MultiLanguage.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"
#include "engine/core/Create.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "popups/PopupNodes.h"

using engine::Color3B;
using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kFont = "ARLRDBD.ttf";
const Color4B kWhite(255, 255, 255, 255);
const Color4B kPanelTitleColour(115, 73, 28, 255);
const Color4B kTimerColour(154, 1, 72, 255);
const Color3B kGrey(100, 100, 100);

struct ChallengeText {
  const char* title;
  const char* description;
  const char* target;
  const char* reward;
};

// The row index is the kind, which also numbers the icon frame, the panel tag and the saved key,
// so rows cannot be reordered freely. The target here feeds just the "12/50" text; the progress
// itself comes from dailyChallengeToday. The reward is both shown and parsed with atoi in claim,
// so it must stay plain digits: "1,200" would pay 1.
constexpr ChallengeText kChallenges[kDailyChallengeKinds] = {
    {"Classic Challenge", "Watch Ad 3 Times To Get coins", "3", "500"},
    {"Serving Challenge", "Treat 50 Customers In A Day", "50", "600"},
    {"Power Up Challenge", "Use 2 Power Ups In One Level In A Day", "2", "710"},
    {"Completion Challenge", "Complete 5 Levels In A Day", "5", "950"},
    {"Ionic Challenge", "Get 1000 Coins In A Day", "1000", "1000"},
    {"Master Challenge", "Play 3 Levels Without Losing Any Customers", "3", "1200"},
};

bool isKind(int kind) { return kind >= 0 && kind < kDailyChallengeKinds; }

// The label shifts from x 68 to 62 because both finished states hide the coin beside it.
void showAsDone(engine::Label* reward, const char* text) {
  if (!reward) return;
  reward->setPosition(Vec2(62, 25));
  reward->setString(MultiLanguage(text));
}

}  // namespace

// The range check keeps a bad kind from indexing outside the table: 6 or -1 gives an empty string.
std::string DailyChallengePopup::titleOf(int kind) { return isKind(kind) ? kChallenges[kind].title : ""; }
std::string DailyChallengePopup::descriptionOf(int kind) { return isKind(kind) ? kChallenges[kind].description : ""; }
std::string DailyChallengePopup::targetOf(int kind) { return isKind(kind) ? kChallenges[kind].target : ""; }
std::string DailyChallengePopup::rewardOf(int kind) { return isKind(kind) ? kChallenges[kind].reward : ""; }

DailyChallengePopup* DailyChallengePopup::create() { return engine::create<DailyChallengePopup>(); }

bool DailyChallengePopup::init() {
  if (!Layer::init()) return false;
  // The panel starts above the screen, the same spot HidePopup sends it back to; ShowPopup brings
  // it to rest at (0, 0).
  _protocol.build(this, "DailyChallengePopup", PopupLook{Vec2(0, PopupProtocol::aboveScreen())});
  engine::Layer* panel = _protocol.panel();
  _background = addFrameSprite(panel, "PopupBg.png", Vec2(553, 350));
  engine::Sprite* titlePlate = addFrameSprite(panel, "PopupTitleBg.png", Vec2(577, 503));
  _title = CreateLabel(titlePlate, "Daily Challenge", "alpha_echo.ttf", 50, Vec2(126, 63), Size(190, 40),
                       Color4B(0, 62, 60, 255));
  _close = addFrameSprite(panel, "PopupCloseBg.png", Vec2(878, 449));
  addFrameSprite(_close, "PopupClose.png", Vec2(69, 38));
  // Over the panels, whose lower edges it overlaps.
  _timerPlate = addFrameSprite(panel, "DailyChallenge_timer.png", Vec2(476, 190), 1);
  const std::tm now = engine::Clock::instance().localNow();
  _timerLabel = CreateLabel(_timerPlate, formatText("%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec), kFont, 100,
                            Vec2(59, 22), Size(150, 70), kTimerColour);
  if (_timerLabel) _timerLabel->setAnchorPoint(Vec2(0.0f, 0.5f));
  schedule(&DailyChallengePopup::StartTimer);

  // The reset has to come before createChallenge, or the panels would be built from the set of the
  // day that ended. The popup has no parent yet at this point, so the badge call inside does
  // nothing.
  rollOverIfDue();
  createChallenge();
  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  return true;
}

bool DailyChallengePopup::rollOverIfDue() {
  if (!isDailyChallengeResetDue()) return false;
  ResetDailyChallenge();
  hideMapBadge(getParent(), MapBadge::DailyChallenge);
  return true;
}

void DailyChallengePopup::createChallenge() {
  int slots[kDailyChallengeSlots] = {};
  for (int slot = 0; slot < kDailyChallengeSlots; ++slot) {
    slots[slot] = GetWhichDailyChallengeSet(slot);
    engine::log("DailChallengeSet_%d=%d", slot + 1, slots[slot]);
  }
  // Removing a panel's sprite takes its labels, button and bar with it, so the stored pointers are
  // dropped right after. The vector must also be empty before building, since buildPanel derives
  // the next x from its size.
  for (Panel& old : _panels) old.panel->removeFromParent();
  _panels.clear();
  // Walking the kinds instead of the slots gives ascending order and a single panel for a repeated
  // kind: slots 4, 1, 3 become kinds 1, 3, 4 at x 371, 546 and 721.
  for (int kind = 0; kind < kDailyChallengeKinds; ++kind) {
    if (std::find(std::begin(slots), std::end(slots), kind) != std::end(slots)) buildPanel(kind);
  }
}

// Needs a kind inside the table, which it indexes without a check; the loop in createChallenge
// guarantees that.
void DailyChallengePopup::buildPanel(int kind) {
  const ChallengeText& text = kChallenges[kind];
  const float x = kPanelX + kPanelStep * static_cast<float>(_panels.size());
  Panel p;
  p.kind = kind;
  p.panel = addFrameSprite(_protocol.panel(), "DailyChallengePopup_ButtonBg.png", Vec2(x, 308));
  p.panel->setTag(TAG_PANEL_BASE + kind);
  p.title = CreateLabel(p.panel, text.title, kFont, 70, Vec2(77, 222), Size(120, 50), kPanelTitleColour);
  if (p.title) {
    p.title->enableBold();
    p.title->setLineSpacing(-7);
  }
  p.description = CreateLabel(p.panel, formatText("%s", text.description), kFont, 25, Vec2(80, 84), Size(130, 28), kWhite);
  if (p.description) p.description->enableBold();
  p.claimButton = addFrameSprite(p.panel, "DailyChallengePopup_ButtonClaim.png", Vec2(82, 46));
  p.reward = CreateLabel(p.claimButton, text.reward, kFont, 90, Vec2(68, 25), Size(70, 30), kWhite);
  if (p.reward) p.reward->enableBold();
  p.coin = addFrameSprite(p.claimButton, "DailyChallengePopup_Coin.png", Vec2(17, 22));
  p.icon = addFrameSprite(p.panel, formatText("DailyChallnegeIcon_%d.png", kind), Vec2(81, 140));
  p.progressBack = addFrameSprite(p.panel, "DailyChallengePopup_ProgressBack.png", Vec2(80, 25));
  p.bar = engine::ProgressTimer::create(frameSprite("DailyChallengePopup_ProgressFill.png"));
  p.bar->setType(engine::ProgressTimer::Type::BAR);
  // A midpoint on the left edge with change along x alone makes the bar fill from left to right.
  p.bar->setMidpoint(Vec2(0.0f, 0.5f));
  p.bar->setBarChangeRate(Vec2(1.0f, 0.0f));
  p.bar->setPosition(Vec2(61, 7));
  p.progressBack->addChild(p.bar);
  p.countPlate = addFrameSprite(p.panel, "DailyChallengePopup_Count.png", Vec2(15, 172));

  const DailyChallengeDay today = dailyChallengeToday(kind);
  p.count = CreateLabel(p.panel, formatText("%d/%s", today.count, text.target), kFont, 50, Vec2(12, 178), Size(38, 30),
                        kWhite);
  if (p.count) p.count->enableBold();
  p.bar->setPercentage(today.progress);
  if (today.claimable()) {
    // isClaimable compares with exactly 100, so the bar is set to that value here whatever the
    // progress figure was.
    p.bar->setPercentage(100.0f);
    p.coin->setVisible(false);
    showAsDone(p.reward, "Claim");
  } else if (today.claimed) {
    p.coin->setVisible(false);
    // The grey marks the panel as paid; without it a full bar would make the panel claimable
    // again.
    p.panel->setColor(kGrey);
    showAsDone(p.reward, "Claimed");
  }
  _panels.push_back(p);
}

bool DailyChallengePopup::isClaimable(int k) const {
  const Panel& p = at(k);
  return p.panel->getColor() != kGrey && p.bar->getPercentage() == 100.0f;
}

void DailyChallengePopup::ShowPopup() {
  PopupEntry entry;
  entry.dimmerOpacity = kDimmerOpacity;
  entry.rest = Vec2(0, 0);
  _protocol.show(entry);
  PopupItemEffect(_title, 1.0f, true);
  for (std::size_t k = 0; k < _panels.size(); ++k) {
    // Three panels get 1.1, 1.2 and 1.3, which fall between the title's 1.0 and the close button's
    // 1.4.
    PopupItemEffect(_panels[k].panel, 1.1f + 0.1f * static_cast<float>(k), true);
  }
  PopupItemEffect(_close, 1.4f, true);
}

void DailyChallengePopup::HidePopup() { _protocol.hideAndRemove(Vec2(0, PopupProtocol::aboveScreen())); }

void DailyChallengePopup::EnabledKeyBack() { _protocol.enableBackKey(); }

std::string DailyChallengePopup::countdownText(std::time_t now) {
  const engine::Clock& clock = engine::Clock::instance();
  std::tm midnight = clock.localTime(now);
  // A day past the month's end, such as 32, relies on makeTime normalising the date as mktime
  // does, and the -1 for daylight saving leaves it to work out the offset at that midnight. At
  // 21:58:30 on an ordinary day 7290 seconds are left, giving 02:01:30.
  midnight.tm_mday += 1;
  midnight.tm_hour = 0;
  midnight.tm_min = 0;
  midnight.tm_sec = 0;
  midnight.tm_isdst = -1;
  const long left = std::max(0L, static_cast<long>(engine::Clock::diffTime(clock.makeTime(midnight), now)));
  return formatText("%02ld:%02ld:%02ld", left / 3600, left / 60 % 60, left % 60);
}

void DailyChallengePopup::StartTimer(float) {
  if (_timerLabel) _timerLabel->setString(countdownText(engine::Clock::instance().now()));
  if (rollOverIfDue()) createChallenge();
}

// The point passed in is not used; taps are tested against the protocol's last touch in world
// coordinates. A panel that cannot be claimed is passed over and the search goes on to the close
// button.
bool DailyChallengePopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  const Vec2 world = _protocol.lastTouchWorld();
  for (std::size_t k = 0; k < _panels.size(); ++k) {
    if (!isTapped(_panels[k].panel, world)) continue;
    if (!isClaimable(static_cast<int>(k))) continue;
    claim(_panels[k]);
    return true;
  }
  if (isTapped(_close, world)) {
    TapEffect(_close);
    TapButtonSound();
    HidePopup();
  }
  return true;
}

void DailyChallengePopup::claim(Panel& p) {
  TapEffect(p.panel);
  TapButtonSound();
  // Greying comes before the loop below, so this panel no longer counts when the loop looks for
  // others to claim.
  p.panel->setColor(kGrey);
  p.coin->setVisible(false);
  showAsDone(p.reward, "Claimed");
  // The label now reads "Claimed", so the amount is taken from the table: "500" becomes 500.
  const int amount = std::atoi(rewardOf(p.kind).c_str());
  payThroughMap(getParent(), 0, amount, worldPositionOf(p.coin));
  saveBool(formatText("FirstTimeComplet%d", p.kind), true);
  bool anyLeft = false;
  for (int k = 0; k < panelCount(); ++k) anyLeft = anyLeft || isClaimable(k);
  if (!anyLeft) hideMapBadge(getParent(), MapBadge::DailyChallenge);
}
