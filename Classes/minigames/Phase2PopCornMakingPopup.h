#pragma once
// The popcorn machine's making game: one tap on the empty box starts the filling, a chain of steps 0.1 s
// apart in which a kernel hops and the next of thirty popcorn pieces flies into the box; sending the
// thirtieth ends the game (the flourish, the report (55) 0.7 s later). A second tap on the box, once it
// has stopped bouncing, starts a second chain sharing the same count.
#include <array>

#include "minigames/MiniGameFrame.h"

class Phase2PopCornMakingPopup : public MiniGameFrame {
 public:
  static constexpr MiniGameStyle kStyle = kFoodCourtMiniGame;
  static constexpr int kPieces = 30;
  static constexpr float kPieceFlight = 0.1f;

  bool init() override;
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

  int getPiecesSent() const { return piecesSent; }
  engine::Sprite* getCup() const { return cup; }
  engine::Sprite* getPiece(int i) const { return pieces[static_cast<std::size_t>(i)]; }
  engine::Sprite* getKernel(int i) const { return kernels[static_cast<std::size_t>(i)]; }

 private:
  // One step of the chain.
  void PopCornEffect();

  std::array<engine::Sprite*, 3> kernels{};
  engine::Sprite* cup = nullptr;
  engine::Sprite* cupFront = nullptr;
  std::array<engine::Sprite*, kPieces> pieces{};
  int piecesSent = 0;
};
