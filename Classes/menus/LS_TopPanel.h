#pragma once
// The currency bar at the top of the level map (and of the daily bonus): three boxes with the coins,
// diamonds and energy, an energy refill timer under the energy box, and a store the boxes open. Its
// ItemGotoPanelEffect is how reward popups credit currency with a visible effect. The counters show
// the stored counts minus what is still flying (rules/CurrencyInFlight.h).
#include <array>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class StorePopup;

class LS_TopPanel : public engine::Layer {
 public:
  // While the bar's parent has a child with this tag (a popup of the map), the boxes ignore taps.
  static constexpr int kLockingPopupTag = 1001;
  static constexpr float kEntrySeconds = 1.5f;
  static constexpr float kEntryDrop = 500.0f;
  static constexpr float kPowerRefreshSeconds = 0.3f;
  static constexpr float kKeyBackDelay = 1.0f;

  static LS_TopPanel* create();
  // The bar that is a direct child of `screen`, or null (also for a null screen).
  static LS_TopPanel* barOf(engine::Node* screen);

  bool init() override;
  // Rewrites the labels after "IsAddtoStore"; keeps the energy timer.
  void update(float dt) override;
  void onKeyReleased(engine::KeyCode key, engine::Event* event);
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);

  // Kind 0 coins, 1 diamonds, 2 energy; `amount` may be negative (a spend); `from` a world point. The
  // change is stored at once (after the stores' floor at 0) and the counter shows it when the third icon
  // lands, 1.65 s later. Another kind flies "StoreDiamond.png" to (0, 0) and changes nothing.
  void ItemGotoPanelEffect(int kind, int amount, engine::Vec2 from);
  // The counter of `kind` shows its count now (stored minus in flight).
  void showCount(int kind);

  // The boxes' taps as a counted lock: DisableTouch takes a lock, EnableTouch gives one back, and the
  // boxes take taps only while no lock is held (an EnableTouch with none held does nothing). So the
  // map's own release after its first 2 s does not end the prize wheel's 10 s lock.
  void EnableTouch();
  void DisableTouch();
  bool isTouchEnabled() const;
  void EnabledKeyBack();

  engine::Sprite* box(int kind) const { return _boxes.at(static_cast<std::size_t>(kind)); }
  engine::Label* countLabel(int kind) const { return _labels.at(static_cast<std::size_t>(kind)); }
  engine::Sprite* energyTimer() const { return _energyTimer; }
  engine::Label* energyTimerLabel() const { return _energyTimerLabel; }
  StorePopup* barStorePopup() const { return _store; }

 private:
  void buildBoxes();
  void buildEnergyTimer();
  void runEntry();
  void refreshLabels();
  void tapBox(int kind);

  std::array<engine::Sprite*, 3> _boxes{};
  std::array<engine::Sprite*, 3> _icons{};
  std::array<engine::Sprite*, 3> _pluses{};
  std::array<engine::Label*, 3> _labels{};
  engine::Sprite* _energyTimer = nullptr;
  engine::Label* _energyTimerLabel = nullptr;
  StorePopup* _store = nullptr;
  engine::EventListenerKeyboard* _keyListener = nullptr;
  engine::EventListenerTouchOneByOne* _touchListener = nullptr;
  int _touchLocks = 0;
  engine::Vec2 _touchPoint;
};
