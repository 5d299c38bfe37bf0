#pragma once
// The day's three challenges (of six kinds), one panel each in ascending kind order with its title,
// description, icon, progress bar and count; a complete challenge's panel is a claim button paying its
// coins through the level map's bar. A countdown shows the time left until local midnight, and a day
// that ends while the popup is open brings the new day's set in its place. Opened by the map's
// daily-challenge button at z 101, tag 1001.
#include <ctime>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

class DailyChallengePopup : public engine::Layer {
 public:
  static constexpr int TAG_PANEL_BASE = 10000;
  static constexpr float kPanelX = 371.0f;
  static constexpr float kPanelStep = 175.0f;
  static constexpr std::uint8_t kDimmerOpacity = 200;

  static DailyChallengePopup* create();
  bool init() override;

  void ShowPopup();
  void HidePopup();
  void EnabledKeyBack();
  // Removes the panels and builds those of the day's set.
  void createChallenge();
  // Every frame: the countdown, and the new day's set once the day has changed.
  void StartTimer(float dt);
  bool onTouchesBegan(const engine::Vec2& point);

  // A kind's texts (English; the labels translate them); empty for a kind outside 0 to 5.
  static std::string titleOf(int kind);
  static std::string descriptionOf(int kind);
  static std::string targetOf(int kind);
  static std::string rewardOf(int kind);
  // The countdown text for a local time: hours, minutes and seconds to the next local midnight.
  static std::string countdownText(std::time_t now);

  const PopupProtocol& protocol() const { return _protocol; }
  engine::Sprite* closeButton() const { return _close; }
  engine::Label* timerLabel() const { return _timerLabel; }
  engine::Label* titleLabel() const { return _title; }
  int panelCount() const { return static_cast<int>(_panels.size()); }
  // Panel k (0 to 2, left to right) and its parts.
  engine::Sprite* panel(int k) const { return at(k).panel; }
  int panelKind(int k) const { return at(k).kind; }
  engine::Label* rewardLabel(int k) const { return at(k).reward; }
  engine::Label* countLabel(int k) const { return at(k).count; }
  engine::Sprite* coinIcon(int k) const { return at(k).coin; }
  engine::ProgressTimer* progressBar(int k) const { return at(k).bar; }
  // Not greyed and its bar at exactly 100.
  bool isClaimable(int k) const;

 private:
  struct Panel {
    int kind = 0;
    engine::Sprite* panel = nullptr;
    engine::Label* title = nullptr;
    engine::Label* description = nullptr;
    engine::Sprite* claimButton = nullptr;
    engine::Label* reward = nullptr;
    engine::Sprite* coin = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::ProgressTimer* bar = nullptr;
    engine::Sprite* countPlate = nullptr;
    engine::Label* count = nullptr;
  };
  const Panel& at(int k) const { return _panels.at(static_cast<std::size_t>(k)); }
  void buildPanel(int kind);
  void claim(Panel& panel);
  // A new day's reset when today's is still due: the new set, and the map's badge off.
  bool rollOverIfDue();

  PopupProtocol _protocol;
  engine::Sprite* _background = nullptr;
  engine::Label* _title = nullptr;
  engine::Sprite* _close = nullptr;
  engine::Sprite* _timerPlate = nullptr;
  engine::Label* _timerLabel = nullptr;
  std::vector<Panel> _panels;
};
