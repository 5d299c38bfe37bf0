#pragma once
// The store: three tabs (coins, diamonds, energy), each with a scrolling offer area holding the tab's
// reward-video offer (100 coins, 5 diamonds, 10 energy). The three offers share one 300 s cooldown:
// after a payout all three are disabled, grey and clocked until it ends.
//
// Openers: the currency bar builds one at z -1 and keeps it for its whole life (hidden, parked above the
// screen, with its tab, cooldown and poll); the insufficient popup's STORE adds a new one to its own
// parent (Z_MENU_POPUP, TAG_STORE_POPUP), which removes itself after hiding. A payout flies through the
// parent bar when there is one, else through the store's own flight; either way it is stored at the
// grant and the counters change when the icons land.
#include <array>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Button;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class StorePopup : public engine::Layer {
 public:
  static constexpr int kTabs = 3;
  static constexpr int TAG_STORE_COIN_BUTTON = 10000;
  static constexpr int TAG_STORE_DIAMOND_BUTTON = 20000;
  static constexpr int TAG_STORE_POWER_BUTTON = 30000;
  static constexpr int TAG_STORE_VIDEO_ICON = 10011;
  static constexpr int TAG_STORE_CLOCK = 5555;
  // The coin offers ignore taps this long the first time the coins tab shows.
  static constexpr float kCoinTabWait = 1.0f;
  static constexpr const char* kRewardKeys[kTabs] = {"CoinBestValue", "DiamondBestValue", "PowerBestValue"};

  static StorePopup* create();
  bool init() override;
  void onExit() override;

  void ShowPopup();
  // Tab 0 coins, 1 diamonds, 2 energy; another value logs and does nothing.
  void ShowPanel(int tab);
  void HidePopup();
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);

  // The video buttons' touch callbacks (coins, diamonds, energy tab): act on the touch end only.
  void CoinButtonPressed(engine::Ref* sender, int touchEventType) { videoButtonPressed(0, touchEventType); }
  void DiamondButtonPressed(engine::Ref* sender, int touchEventType) { videoButtonPressed(1, touchEventType); }
  void PowerButtonPressed(engine::Ref* sender, int touchEventType) { videoButtonPressed(2, touchEventType); }
  // The per-frame poll for a granted video; runs as long as the popup exists once an offer was tapped.
  void WatchVideo(float dt);
  // Starts (true) or ends (false) the cooldown display.
  void UpdateTimer(bool running);
  // Credits `amount` of `kind` with a flight from `from` (world point): through the parent bar, or the
  // store's own ItemGotoPanelEffect1.
  void IncrementCoin(int amount, const engine::Vec2& from) { increment(0, amount, from); }
  void IncrementDiamond(int amount, const engine::Vec2& from) { increment(1, amount, from); }
  void IncrementPower(int amount, const engine::Vec2& from) { increment(2, amount, from); }
  // The store's own flight: stored at the call; "coin count.mp3" and "IsAddtoStore" when it lands.
  void ItemGotoPanelEffect1(int kind, int amount, const engine::Vec2& from);

  const PopupProtocol& protocol() const { return _protocol; }
  engine::Sprite* tabButton(int tab) const { return _tabButtons.at(static_cast<std::size_t>(tab)); }
  engine::ScrollView* scroll(int tab) const { return _scrolls.at(static_cast<std::size_t>(tab)); }
  engine::Button* videoButton(int tab) const { return _videoButtons.at(static_cast<std::size_t>(tab)); }
  engine::Sprite* closeButton() const { return _close; }
  engine::Label* titleLabel() const { return _title; }
  // The clock label of a tab's offer, or null while no cooldown runs.
  engine::Label* clockLabel(int tab) const;
  // -1 before the first ShowPanel.
  int selectedTab() const { return _selected; }

 private:
  void videoButtonPressed(int tab, int touchEventType);
  void increment(int kind, int amount, const engine::Vec2& from);
  void buildTabs();
  void buildOffer(int tab);
  void selectTabLook(int tab);
  void tick();
  void addClock(engine::Button* button);

  PopupProtocol _protocol;
  engine::Sprite* _panelBackground = nullptr;
  engine::Label* _title = nullptr;
  engine::Sprite* _close = nullptr;
  std::array<engine::Sprite*, kTabs> _tabButtons{};
  std::array<engine::Sprite*, kTabs> _tabIcons{};
  std::array<std::string, kTabs> _amounts{"100", "5", "10"};
  std::array<engine::ScrollView*, kTabs> _scrolls{};
  std::array<engine::Button*, kTabs> _videoButtons{};
  int _timerMinutes = 0;
  int _timerSeconds = 0;
  int _selected = -1;
  // True from ShowPanel to the end of the hide: this store holds IsInAppOpen.
  bool _holdsInApp = false;
};
