#pragma once
// The level map: 144 level holders on 12 pages of 12 (two rows of six), with their stars, diamonds on
// odd levels, the area of the page shown, the buttons to the side popups and the currency bar. A tap on
// an unlocked level opens its start popup, which starts the level; the back button leads to the title.
// On entry it may open one popup of a fixed chain (see runPopupChain).
//
// Popups over the map are its children at z 101 with tag 1001 (start popup 1006, booster popup 1004);
// while a 1001 child exists the bar ignores taps.
//
// The language and settings buttons open their popups there; the cross-promotion button sits at the
// top left; the update prompt shows at most once a run, when the host reports a newer version.
#include <array>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class Layer;
class Node;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class LS_TopPanel;
class LevelStartPopup;

// The update prompt has been shown in this run (never stored).
extern bool isFirstTimeOpenVersion;

class LevelScreen : public engine::Layer {
 public:
  static constexpr int kLevels = 144;
  // The launch option that opens the map with a level's start popup (any level 1 to kLevels).
  static constexpr const char* kLevelOption = "--level";
  static constexpr int kLevelsPerPage = 12;
  static constexpr int kLastPage = 11;
  static constexpr float kPageWidth = 1136.0f;
  static constexpr float kPageDelay = 0.5f;
  static constexpr float kPageSlide = 0.5f;
  static constexpr float kPlateBlock = 1.6f;
  static constexpr float kBarDeaf = 2.0f;
  static constexpr float kMusicDelay = 1.0f;
  static constexpr float kBackWait = 1.0f;
  static constexpr float kBackIris = 1.0f;
  static constexpr std::uint8_t kArrowOn = 255;
  static constexpr std::uint8_t kArrowOff = 150;
  static constexpr float kStarPops[3] = {1.05f, 1.40f, 1.75f};

  static engine::Scene* createScene();
  // The map as `--level N` opens it: set up as a tap on level N sets it (`CurrentLevel`, `CurrentPhase`,
  // "LevelScreenMaintain", "UpgradeShow"), with N's start popup open.
  static engine::Scene* createSceneOpeningLevel(int level);
  // The level of the launch arguments' `--level` (a level that plays today: 1 to 48), or 0 when absent or
  // bad (with one log line). Read once per run; later calls give 0.
  static int takeLaunchLevel();
  // The play area of a map level: 1 for 1-48, 2 for 49-96, 3 for 97-144.
  static int phaseOfLevel(int level);

  static LevelScreen* create();
  ~LevelScreen() override;
  bool init() override;
  void update(float dt) override;
  void onKeyReleased(engine::KeyCode key, engine::Event* event);
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);

  // A new start popup at z 101, tag 1006, shown.
  LevelStartPopup* OpenStartPopup();
  void EnableKeyBack();

  // What other screens and popups use.
  LS_TopPanel* lsTopPanel = nullptr;
  engine::Sprite* achievementBadge = nullptr;
  engine::Sprite* dailyChallengeBadge = nullptr;
  engine::Sprite* areaPlate = nullptr;

  // For tests and screenshots.
  int currentPage() const;
  engine::Sprite* holder(int level) const { return _holders.at(static_cast<std::size_t>(level - 1)); }
  engine::Sprite* star(int level, int k) const;
  engine::Sprite* diamond(int level) const { return _diamonds.at(static_cast<std::size_t>(level - 1)); }
  engine::Node* reachSign() const { return _reachGlow; }
  engine::Sprite* leftArrow() const { return _leftArrow; }
  engine::Sprite* rightArrow() const { return _rightArrow; }
  engine::Node* pageLayer() const { return _pageLayer; }
  engine::Sprite* mapBackground() const { return _mapBackground; }
  engine::Label* areaLabel() const { return _areaLabel; }
  engine::Label* totalLabel() const { return _totalLabel; }
  enum class Button { Back, Achievements, Leaderboard, Language, Settings, Boosters, DailyChallenge };
  engine::Sprite* button(Button which) const { return _buttons.at(static_cast<std::size_t>(which)); }

 private:
  // Adds a side popup at Z_MENU_POPUP with TAG_SUB_POPUP and shows it (null does nothing).
  template <class Popup>
  void openMenuPopup(Popup* popup);
  void buildNodes();
  void buildButtons();
  void buildGrid();
  void buildHolder(int level, const engine::Vec2& at);
  void placeReachSign();
  void restorePage();
  void showBadges();
  void runPopupChain();
  void setArea(int page);
  void changePage(int step);
  bool isPageMoving() const;
  bool tapButtons(const engine::Vec2& point);
  bool tapLevel(const engine::Vec2& point);

  engine::Sprite* _mapBackground = nullptr;
  engine::Label* _areaLabel = nullptr;
  engine::Layer* _mapLayer = nullptr;
  engine::Layer* _pageLayer = nullptr;
  engine::Sprite* _leftArrow = nullptr;
  engine::Sprite* _rightArrow = nullptr;
  engine::Label* _totalLabel = nullptr;
  engine::Sprite* _dailyChallengePlate = nullptr;
  engine::Node* _reachGlow = nullptr;
  std::array<engine::Sprite*, 7> _buttons{};
  std::vector<engine::Sprite*> _holders;
  std::vector<engine::Sprite*> _starStrips;
  std::vector<std::array<engine::Sprite*, 3>> _stars;
  std::vector<engine::Sprite*> _diamonds;
  engine::EventListenerKeyboard* _keyListener = nullptr;
  engine::EventListenerTouchOneByOne* _touchListener = nullptr;
  engine::Vec2 _touchPoint;
};
