#pragma once
// The prize wheel of the level map: 16 segments, each a random prize (coins, diamonds or energy, 1 to
// 16). One free spin; a reward video ("OneMoreSpin") earns one more, and the popup closes itself after
// the second prize. A prize flies to the map's currency bar and is credited there. While a spin runs
// (10 s from the tap) the wheel claims no tap and the map and its bar are locked.
//
// The map adds it at z 100 without a tag. Off the map a spin turns and shows its prize but credits
// and locks nothing.
#include <array>

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LS_TopPanel;

class SpinWheelPopup : public engine::Layer {
 public:
  static constexpr int kSegments = 16;
  static constexpr int TAG_PRIZE_RAYS = 1010;
  static constexpr float kLockSeconds = 10.0f;
  static constexpr float kArrowGone = 1.5f;
  static constexpr float kPrizeCheck = 7.5f;
  static constexpr float kLastPrizeLinger = 2.0f;
  static constexpr float kSegmentDegrees = 22.5f;
  static constexpr const char* kSpinName = "SPIN";
  static constexpr const char* kMoreName = "GET ONE MORE";
  static constexpr const char* kVideoKey = "OneMoreSpin";

  static SpinWheelPopup* create();
  bool init() override;
  void onExit() override;

  void ShowPopup();
  void HidePopup();
  void EnabledKeyBack();
  // The close button, the spin and the extra-spin request; false (the touch goes on below) while the
  // dimmer runs.
  bool onTouchesBegan(const engine::Vec2& point);
  // Once, 7.5 s after a spin starts: the segment at the top is the prize.
  void CheckPrize(float dt);
  // Every frame once "GET ONE MORE" was tapped: the extra spin once the video has paid.
  void CheckMoreSpinAvailabel(float dt);

  // The wheel's resting angle of a spin from rotation `r` with the draws' a = draw mod 6 and
  // k = draw mod 16: r + 1800 + 360 a + 22.5 k, worked out in double precision and kept as a float.
  static float spinTarget(float r, int a, int k);
  // The segment at the top of a wheel resting at `targetRotation`.
  static int prizeIndex(float targetRotation);

  const PopupProtocol& protocol() const { return _protocol; }
  engine::Sprite* wheel() const { return _wheel; }
  engine::Sprite* segment(int i) const { return _segments.at(static_cast<std::size_t>(i)); }
  engine::Label* amountLabel(int i) const { return _amounts.at(static_cast<std::size_t>(i)); }
  engine::Sprite* arrow() const { return _arrow; }
  engine::Label* arrowLabel() const { return _arrowLabel; }
  engine::Sprite* videoIcon() const { return _videoIcon; }
  engine::Sprite* spinPlate() const { return _spinPlate; }
  engine::Sprite* closeButton() const { return _close; }
  engine::Sprite* handHint() const { return _hand; }
  engine::Label* prizeLabel() const { return _prizeLabel; }
  float targetRotation() const { return _targetRotation; }
  // Whether this popup still holds the map's and its bar's lock.
  bool holdsMapLock() const { return _lockedBar != nullptr; }

 private:
  void buildWheel();
  void buildSegments();
  void buildArrow();
  void spin();
  void lockMap();
  void unlockMap();
  void prizeStep(int index);
  void restoreStep(int index);

  PopupProtocol _protocol;
  engine::Sprite* _closeBack = nullptr;
  engine::Sprite* _close = nullptr;
  engine::Sprite* _wheelBack = nullptr;
  engine::Sprite* _wheel = nullptr;
  std::array<engine::Sprite*, kSegments> _segments{};
  std::array<engine::Label*, kSegments> _amounts{};
  engine::Sprite* _spinPlate = nullptr;
  engine::Label* _spinLabel = nullptr;
  engine::Sprite* _arrow = nullptr;
  engine::Label* _arrowLabel = nullptr;
  engine::Sprite* _videoIcon = nullptr;
  engine::Sprite* _hand = nullptr;
  engine::Label* _prizeLabel = nullptr;
  float _targetRotation = 0.0f;
  // The bar this popup's spin locked (retained while the lock is held), and the map whose plate it
  // made deaf.
  LS_TopPanel* _lockedBar = nullptr;
  engine::Node* _lockedPlate = nullptr;
};
