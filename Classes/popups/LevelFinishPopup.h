#pragma once
// Closes every level: the result (title, goal sentence, coin bar with three stars, the goal figures,
// the odd-level diamond, tips, combos and total coins, counted up), the player's progress (reached
// level, best stars, banked coins, cash-out combos), a once-per-level video that doubles the coins
// shown, and Home, Replay or Next to the level map.
//
// Added by the play scene as its direct child at Z_LEVEL_POPUP with TAG_MODAL_POPUP, then
// ShowPopup(failed) once. Building turns `CurrentLevel` into the global level number, which it keeps.
// The popup never hides itself.
#include <array>
#include <functional>
#include <optional>

#include "engine/scene/Layer.h"
#include "engine/scene/Label.h"
#include "popups/PopupProtocol.h"

namespace engine {
class ProgressTimer;
class Sprite;
}

// What the play scene's in-play display shows at the level's end.
struct LevelResultFigures {
  int served = 0;
  int minutes = 0;
  int seconds = 0;
  int coins = 0;
  int tips = 0;
  int percentage = 0;  // the coin bar's percentage, truncated
  int combo = 0;
};

class LevelFinishPopup : public engine::Layer {
 public:
  static constexpr int kLastLevel = 144;
  static constexpr float kBannerDelay = 1.0f;
  static constexpr float kBarWait = 0.5f;
  static constexpr float kBarFill = 1.0f;
  static constexpr float kNextWait = 1.1f;
  static constexpr float kReplayWait = 0.3f;
  static constexpr float kHomeWait = 0.3f;
  static constexpr float kNextFade = 0.1f;
  static constexpr float kReplayFade = 1.0f;
  static constexpr float kHomeFade = 0.1f;
  static constexpr std::array<int, 3> kStarPercent = {50, 75, 90};
  // Where a node goes to be out of sight and out of reach.
  static constexpr float kOffScreen = 100000.0f;

  // Reads the figures from the popup's parent; nullopt when the parent is not the play scene of
  // `CurrentPhase` (then every figure is 0). The default reads the play area's coins and the scene's
  // in-play display; tests plug in their own; an empty function restores the default.
  using FiguresReader = std::function<std::optional<LevelResultFigures>(engine::Node* parent)>;
  static void setFiguresReader(FiguresReader reader);

  static LevelFinishPopup* create();
  bool init() override;
  void update(float dt) override;

  void ShowPopup(bool failed);
  void videoCallBack(float dt);
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);

  // The global level number.
  int level() const { return _level; }
  const PopupProtocol& protocol() const { return _protocol; }
  engine::Label* titleLabel() const { return _title; }
  engine::Label* levelLabel() const { return _levelNumber; }
  engine::Label* messageLabel() const { return _message; }
  engine::Label* goalFigure(int box) const { return _goalFigures[static_cast<std::size_t>(box)]; }
  engine::Label* tipsCount() const { return _tipsCount; }
  engine::Label* comboCount() const { return _comboCount; }
  engine::Label* totalCount() const { return _totalCount; }
  engine::Label* diamondCount() const { return _diamondCount; }
  engine::ProgressTimer* coinBar() const { return _bar; }
  engine::Sprite* star(int index) const { return _stars[static_cast<std::size_t>(index)]; }
  engine::Sprite* watchButton() const { return _watch; }
  engine::Sprite* homeButton() const { return _home; }
  engine::Sprite* replayButton() const { return _replay; }
  engine::Sprite* nextButton() const { return _next; }
  engine::Sprite* diamond() const { return _diamond; }

 private:
  void buildLayout();
  void startCountUps(const LevelResultFigures& figures);
  // Shows 0..n on `label`, value i at `from + i * slot / n` seconds from now (0 at `from` for n 0);
  // `onValue` runs with each value as it shows.
  void countUp(engine::Label* label, int n, float from, float slot, const char* format,
               std::function<void(int)> onValue = {});
  void leave(float wait, std::function<void()> beforeLeaving, float fade, bool iris);
  std::string rewardKey() const;

  PopupProtocol _protocol;
  int _level = 0;
  int _areaLevel = 0;
  float _runningDelay = 0.0f;
  bool _failed = false;

  engine::Label* _title = nullptr;
  engine::Label* _levelNumber = nullptr;
  engine::Label* _message = nullptr;
  engine::Label* _diamondCount = nullptr;
  engine::Label* _tipsCaption = nullptr;
  engine::Label* _tipsCount = nullptr;
  engine::Label* _comboCaption = nullptr;
  engine::Label* _comboCount = nullptr;
  engine::Label* _totalCount = nullptr;
  std::array<engine::Label*, 3> _goalFigures{};
  std::array<engine::Sprite*, 3> _goalBoxes{};
  std::array<engine::Sprite*, 3> _goalSigns{};
  std::array<engine::Sprite*, 3> _stars{};
  engine::ProgressTimer* _bar = nullptr;
  engine::Sprite* _levelPlate = nullptr;
  engine::Sprite* _barBack = nullptr;
  engine::Sprite* _diamond = nullptr;
  engine::Sprite* _tipsIcon = nullptr;
  engine::Sprite* _comboIcon = nullptr;
  engine::Sprite* _totalPlate = nullptr;
  engine::Sprite* _watch = nullptr;
  engine::Sprite* _home = nullptr;
  engine::Sprite* _replay = nullptr;
  engine::Sprite* _next = nullptr;
};
