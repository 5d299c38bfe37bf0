#pragma once
// The popcorn machine's flavour game: the hint board shows one of five seasonings; a tap on its button
// seasons the popcorn (the seasoning's particles for 2 s, then the seasoned cup), the flourish, and the
// report (55) 0.7 s later. A button counts as hit only while neither it nor the cup runs an action.
#include <array>

#include "minigames/MiniGameFrame.h"

namespace engine {
class ParticleSystem;
}

class Phase2PopCornFlavorPopup : public MiniGameFrame {
 public:
  static constexpr MiniGameStyle kStyle = kFoodCourtMiniGame;
  static constexpr int kFlavours = 5;
  static constexpr int kWrongShakes = 5;
  static constexpr float kSeasonSeconds = 2.0f;

  bool init() override;
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

  // The wanted seasoning, 1 to 5.
  int getWantedFlavour() const { return wantedFlavour; }
  engine::Sprite* getButton(int k) const { return buttons[static_cast<std::size_t>(k)]; }
  engine::Sprite* getCupFront() const { return cupFront; }
  engine::Sprite* getHintIcon() const { return hintIcon; }
  engine::ParticleSystem* getSeasoning() const { return seasoning; }
  // The particles of a seasoning, 1 to 5.
  static const char* seasoningParticles(int flavour);

 private:
  void season();

  int wantedFlavour = 1;
  std::array<engine::Sprite*, kFlavours> buttons{};
  engine::Sprite* cupBody = nullptr;
  engine::Sprite* cupFront = nullptr;
  engine::Sprite* hintIcon = nullptr;
  engine::ParticleSystem* seasoning = nullptr;
};
