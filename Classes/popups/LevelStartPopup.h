#pragma once
// Stands between the level map and a play scene: prepares the level, shows its goals, offers up to
// three boosters and starts the level for 10 energy (Play) or for a reward video.
//
// Opened as a child of the map layer at Z_MENU_POPUP with TAG_START_POPUP, after `CurrentLevel` (map
// number 1 to 144, or a number within the play area after a rebuild) and `CurrentPhase` were set.
// Building turns `CurrentLevel` into the number within the play area and prepares the level in the
// globals. The booster popup it hands over to shows it again when it closes.
//
// A level starts once: Play and a reward share one starting flag, and starting ends the reward poll.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Label.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class LevelStartPopup : public engine::Layer {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kPlayEnergy = 10;
  // A generated time limit of this many seconds or more is replaced by the level number x 13.
  static constexpr unsigned kTimeLimitCeiling = 2501;
  static constexpr int kTimeLimitPerLevel = 13;
  // The dimmer's wait after Play before the scene starts; the banner goes 1 s (Play) or 0 s (video)
  // after that.
  static constexpr float kPlayStartWait = 2.2f;
  static constexpr float kPlayBannerDelay = 1.0f;
  static constexpr float kSceneFadeSeconds = 1.0f;
  static constexpr const char* kRewardKey = "LevelStartPopup";
  // Tags inside the popup.
  static constexpr int TAG_LABEL = 10;
  static constexpr int TAG_BOOSTER_SELECTED = 1010;
  static constexpr int TAG_BOOSTER_TICK = 1011;
  static constexpr int TAG_HAND_HINT = 10101;

  // The time limit a level plays with: `seconds`, or `levelInArea` x 13 when the generated limit (read
  // as unsigned) is kTimeLimitCeiling or more.
  static int clampTimeLimit(int seconds, int levelInArea);

  static LevelStartPopup* create();
  bool init() override;

  void ShowPopup();
  void HidePopup();
  void EnabledKeyBack();
  void WatchVideo(float dt);
  bool onTouchesBegan(const engine::Vec2& point);

  // The count labels of the slots that offer `booster` show its owned count again.
  void refreshBoosterCount(int booster);

  int displayLevel() const { return _displayLevel; }
  bool isStarting() const { return _starting; }
  const std::vector<int>& offeredBoosters() const { return _offered; }
  const std::vector<int>& goalKinds() const { return _goalKinds; }
  const PopupProtocol& protocol() const { return _protocol; }

  // Nodes, for openers and tests.
  engine::Label* titleLabel() const { return _title; }
  engine::Label* goalSentence() const { return _goalSentence; }
  engine::Label* goalFigure(int box) const { return _goalFigures[static_cast<std::size_t>(box)]; }
  engine::Label* bubbleLabel() const { return _bubbleLabel; }
  engine::Label* slotCountLabel(int slot) const { return _slotCounts[static_cast<std::size_t>(slot)]; }
  engine::Sprite* goalBox(int box) const { return _goalBoxes[static_cast<std::size_t>(box)]; }
  engine::Sprite* slot(int index) const { return _slots[static_cast<std::size_t>(index)]; }
  engine::Sprite* playButton() const { return _play; }
  engine::Sprite* watchButton() const { return _watch; }
  engine::Sprite* closeButton() const { return _close; }
  engine::Sprite* upgradeButton() const { return _upgrade; }
  // The hand pointing at the upgrade button until it is first tapped, or null.
  engine::Sprite* upgradeHandHint() const { return _upgradeHand; }
  engine::Sprite* bubble() const { return _bubble; }

 private:
  void prepareLevel();
  void buildLayout();
  void buildBoosterSlots();
  void tapGoalBox(int box);
  bool tapSlot(int index);
  void tapPlay();
  void tapWatch();
  void showBubble(const std::string& text, const engine::Vec2& worldPoint);
  void handOverToBoosterPopup();
  void tapUpgrade();
  // Uses up the chosen boosters and counts the daily power-up challenge.
  void applyBoosters();
  // The play scene replaces the running scene; the banner goes `bannerDelay` s later.
  void startScene(float bannerDelay);
  void liftOff();

  PopupProtocol _protocol;
  int _displayLevel = 0;
  bool _starting = false;
  std::vector<int> _goalKinds;
  std::vector<int> _offered;

  engine::Label* _title = nullptr;
  engine::Label* _goalSentence = nullptr;
  engine::Label* _bubbleLabel = nullptr;
  engine::Label* _orLabel = nullptr;
  std::array<engine::Label*, 3> _goalFigures{};
  std::array<engine::Label*, kSlots> _slotCounts{};
  std::array<engine::Sprite*, 3> _goalBoxes{};
  std::array<engine::Sprite*, kSlots> _slots{};
  std::array<engine::Sprite*, 3> _goalIcons{};
  engine::Sprite* _close = nullptr;
  engine::Sprite* _goalHeader = nullptr;
  engine::Sprite* _boosterHeader = nullptr;
  engine::Sprite* _tray = nullptr;
  engine::Sprite* _play = nullptr;
  engine::Sprite* _playEnergyIcon = nullptr;
  engine::Sprite* _watch = nullptr;
  engine::Sprite* _bubble = nullptr;
  engine::Sprite* _upgrade = nullptr;
  engine::Sprite* _upgradeHand = nullptr;
};
