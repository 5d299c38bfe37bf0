#pragma once
// The soft-drink machine's flavour game: the hint board shows one of four drinks; a tap on its button
// pours it (two streams, the cup filling for 2 s), then the flourish, and the report (56) a second
// later. Every touch is ignored while the cup fills.
#include <array>

#include "minigames/MiniGameFrame.h"

namespace engine {
class ParticleSystem;
}

class Phase2PepsiFlavorPopup : public MiniGameFrame {
 public:
  static constexpr MiniGameStyle kStyle = kFoodCourtMiniGame;
  static constexpr int kFlavours = 4;
  static constexpr int kWrongShakes = 5;
  static constexpr float kPourSeconds = 2.0f;
  static constexpr float kFlourishToReport = 1.0f;

  bool init() override;
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

  // The wanted drink, 1 to 4.
  int getWantedFlavour() const { return wantedFlavour; }
  engine::Sprite* getButton(int k) const { return buttons[static_cast<std::size_t>(k)]; }
  engine::Sprite* getDrink() const { return drink; }
  engine::Sprite* getHintIcon() const { return hintIcon; }
  engine::ParticleSystem* getStream(int k) const { return streams[static_cast<std::size_t>(k)]; }

 private:
  void pour();

  int wantedFlavour = 1;
  std::array<engine::Sprite*, kFlavours> buttons{};
  std::array<engine::Sprite*, 3> cupLayers{};
  engine::Sprite* drink = nullptr;
  std::array<engine::ParticleSystem*, 2> streams{};
  engine::Sprite* hintIcon = nullptr;
};
