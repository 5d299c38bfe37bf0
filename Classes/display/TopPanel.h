#pragma once
// The in-play display of a running level: the clock, the coins of the level with the coin bar and its
// three stars, the served count, the level number, the five-slot stock of fetched items, the auto-serve
// booster button, the pause button and the hanging "Open"/"Close" board. Every play scene builds one as
// its child for the whole level. The display knows its scene only as its parent and calls it through the
// play-scene interface (a parent that is no play scene gets no call).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class Node;
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace engine

class PlayScene;

// Bonus kinds of AddAppriciationCoin: 1 quick service (green "Quick!"), 6 an appreciation (one of the
// first four texts drawn at random, white). 2 to 5 show the other texts in their colours.
inline constexpr int APPRECIATION_QUICK = 1;
inline constexpr int APPRECIATION_RANDOM = 6;

// The display's auto-serve booster calls its scene's PowerAction with this code.
inline constexpr int POWER_AUTO_SERVE = 6;

// Stock slots.
inline constexpr int kStockSlots = 5;

class TopPanel : public engine::Layer {
 public:
  static constexpr int kBonusTexts = 5;
  // Coin bar thresholds of the three stars, per cent of the level's coin target.
  static constexpr float kStarThresholds[3] = {50.0f, 75.0f, 90.0f};
  // The clock turns red on the tick that finds this many seconds left in the last minute.
  static constexpr int kRedSeconds = 10;

  static TopPanel* create();
  ~TopPanel() override;
  // Builds the display from the level globals (`CurrentLevel`, `CurrentPhase`, `LevelTotalSeconds`,
  // `LevelTotalCustomer`, `LevelCoinTarget`), zeroes the level's coins and starts the clock (unless the
  // tutorial runs).
  bool init() override;
  // Pops a star each time the coin bar passes 50, 75 and 90 per cent.
  void update(float dt) override;

  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);

  // --- served customers ---
  // Customer target = n; the served label shows "served/n".
  void setCustomerTarget(int n);
  int getCustomerTarget() const { return _customerTarget; }
  // One more customer served: label, achievement counters, and the scene's level-end test on the call
  // that makes the count equal the target (only that one).
  void servedCustomer();
  int getServedCustomer() const { return _servedCustomers; }

  // --- coins ---
  // Coins fly from `from` (world point) to the coin box (at most six sprites whatever the amount) and
  // are banked for the level; the bar follows one frame later over 0.2 s.
  void CoinCollect(engine::Vec2 from, int coins);
  // The coin bar, 0 to 100 (0 for a coin target of 0).
  float getProgressPercentage() const;
  // Appreciation coins of the level, after doubling by the extra-tips booster.
  int getTotalTips() const { return _totalTips; }
  // The level's cash-out combos (`TotalCombo`).
  int getCombo() const;
  // The bonus text of `kind` (1 to 6; any other kind is ignored with a log line) with "+coins" rises at
  // `at` (display space); about 1.2 s later the coins are collected from there. Doubled with the
  // extra-tips booster.
  virtual void AddAppriciationCoin(int coins, engine::Vec2 at, int kind);

  // --- clock ---
  // Starts or resumes the clock for the time left (nothing while the tutorial runs). The first tick
  // runs in the next frame, so every start takes one second off at once.
  void ResumeTimer();
  // Stops the clock and shows the time left.
  void PauseTimer();
  // True from the tick that shows 00:00.
  bool isTimerOver() const { return _minutesLeft == 0 && _secondsLeft == 0; }
  int getMinutesLeft() const { return _minutesLeft; }
  int getSecondsLeft() const { return _secondsLeft; }

  // --- feedback ---
  // The refusal shake ("wrong put.mp3", ten short jolts); ignored within one second of the last.
  void PanelVibrateEffect();

  // --- pause ---
  // Pauses `node` and every node below it (actions, schedules, listeners). Nodes that were already
  // paused are left as they are and are not resumed by ResumeGame.
  static void PauseGame(engine::Node* node);
  // Resumes the nodes at and below `node` that PauseGame paused; nodes paused on purpose by anyone
  // else (hearts of a customer in a mini-game, ...) stay paused.
  static void ResumeGame(engine::Node* node);

  void EnabledKeyBack();

  // --- stock ---
  // Reserves the first free unlocked slot for `code` (pending, the icon half transparent); the source
  // (a sprite) lends its picture to the copy that will jump into the slot. False, with the refusal
  // shake (and the first time ever the "Tap To Remove" bubble), when the stock is full. True at once
  // with the serve-direct booster.
  bool addItemToStock(engine::Node* source, int code);
  // Every pending slot of `code` gets its item: the copy jumps in over 0.3 s, then the slot is filled.
  void UnlockItem(int code);
  // Whether a filled slot holds `code`; always true with the serve-direct booster and for the codes that
  // need no stock (seat select, ticket print, the character).
  bool isItemExist(int code) const;
  // Empties the first filled slot of `code`; with `to` other than (0, 0) a copy jumps there (scene
  // space) over 0.4 s.
  void RemoveItemFromStock(int code, engine::Vec2 to);
  // Filled slots; tells the food court's and screening hall's servant whether it carries food.
  int getTotalStockItem();
  // A floating "No Space" at `at` (scene space) on the scene.
  void addNoSpace(engine::Vec2 at);
  // The "Tap To Remove" bubble for 4 s (nothing while it is already showing).
  void TapToDeleteHint();

  // --- nodes, for the scenes and tests ---
  engine::Sprite* getStockBox(int slot) const;
  engine::Sprite* getStockIcon(int slot) const;
  engine::Sprite* getPauseButton() const { return _pauseButton; }
  engine::Sprite* getBoosterButton() const { return _boosterButton; }
  engine::Sprite* getBoosterArea() const { return _boosterArea; }
  engine::Sprite* getStar(int index) const;
  engine::ProgressTimer* getCoinBar() const { return _coinBar; }
  engine::ProgressTimer* getClockFill() const { return _clockFill; }
  engine::Sprite* getClockHand() const { return _clockHand; }
  engine::Sprite* getBoard() const { return _board; }
  engine::Label* getBoardLabel() const { return _boardLabel; }
  engine::Label* getTimerLabel() const { return _timerLabel; }
  engine::Label* getCoinLabel() const { return _coinLabel; }
  engine::Label* getServedLabel() const { return _servedLabel; }
  engine::Label* getLevelLabel() const { return _levelLabel; }
  engine::Sprite* getTapToRemoveBubble() const { return _tapToRemoveBubble; }
  engine::Sprite* getPanelBackground() const { return _panelBackground; }

 private:
  PlayScene* playScene() const;
  float coinBarTarget() const;
  void buildLayout();
  void buildAutoServeButton();
  void buildStockSlots();
  void buildTapToRemoveBubble();
  void runOpeningBoard(const std::string& firstText, const std::string& secondText);
  void tick();
  void showTime();
  void startRedPulse();
  void onAutoServeTapped();
  void onPauseTapped();
  bool tapStockSlot(const engine::Vec2& worldPoint);
  void fillSlot(int slot, unsigned generation);
  void emptySlot(int slot);
  engine::Vec2 sceneToSlot(int slot) const;

  engine::EventListenerKeyboard* _keyListener = nullptr;
  engine::EventListenerTouchOneByOne* _touchListener = nullptr;
  engine::Vec2 _touchPoint;
  std::vector<std::string> _bonusTexts;

  engine::Sprite* _panelBackground = nullptr;
  engine::Sprite* _pauseButton = nullptr;
  engine::Sprite* _clockFace = nullptr;
  engine::Sprite* _clockHand = nullptr;
  std::array<engine::Sprite*, kStockSlots> _stockBoxes{};
  std::array<engine::Sprite*, kStockSlots> _stockIcons{};
  engine::ProgressTimer* _coinBar = nullptr;
  engine::ProgressTimer* _clockFill = nullptr;
  std::array<engine::Sprite*, 3> _stars{};
  engine::Label* _servedLabel = nullptr;
  engine::Label* _timerLabel = nullptr;
  engine::Label* _coinLabel = nullptr;
  engine::Label* _levelLabel = nullptr;

  int _customerTarget = 0;
  int _servedCustomers = 0;
  int _barTarget = 0;
  int _totalTips = 0;

  // The copy of each slot's item that jumps from its source into the slot; retained while it waits.
  std::array<engine::Sprite*, kStockSlots> _flyingCopies{};
  // Rises whenever a slot changes hands, so a jump that lands after its slot was emptied (and maybe
  // reserved again) fills nothing.
  std::array<unsigned, kStockSlots> _slotGenerations{};

  engine::Sprite* _boosterArea = nullptr;
  engine::Label* _boosterCountLabel = nullptr;
  engine::Sprite* _boosterButton = nullptr;
  engine::Sprite* _boosterCountBack = nullptr;

  engine::Sprite* _board = nullptr;
  engine::Label* _boardLabel = nullptr;
  engine::Sprite* _tapToRemoveBubble = nullptr;

  int _minutesLeft = 0;
  int _secondsLeft = 0;
  bool _clockRed = false;
};
