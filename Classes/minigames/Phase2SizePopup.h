#pragma once
// The size games of the food court's machines: three containers stand in a row, large to small, each
// labelled with its size word in the player's language; the hint board names one of the three words,
// drawn at random. A tap on the container whose label shows the same text solves the game; a tap on
// another shakes it. The soft-drink and the popcorn machine each have one (their pictures and places are
// a `SizeBoard`); the whole popup ignores taps during its 0.7 s wait before the report.
#include <array>

#include "engine/core/Vec2.h"
#include "minigames/MiniGameFrame.h"

namespace engine {
class Label;
}

struct SizeBoard {
  const char* className;
  int code;
  const char* back;
  // printf patterns of the container, shadow and light frames (filled with 1 to 3; the lights with
  // `lightNumbers`).
  const char* container;
  const char* shadow;
  const char* light;
  std::array<int, 3> lightNumbers;
  std::array<engine::Vec2, 3> containerAt;
  // Shadows at these points in the container, or at its centre when `shadowAtCentre`.
  std::array<engine::Vec2, 3> shadowAt;
  bool shadowAtCentre;
  std::array<engine::Vec2, 3> lightAt;
  std::array<engine::Vec2, 3> labelAt;
  // The popcorn in each box and its shadow; null for none.
  const char* corn;
  const char* cornShadow;
  std::array<engine::Vec2, 3> cornAt;
  const char* hintBoard;
};

class Phase2SizePopup : public MiniGameFrame {
 public:
  static constexpr int kContainers = 3;
  static constexpr int kWrongShakes = 5;
  static constexpr float kHandY = 314.0f;

  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

  int getAnswer() const { return answer; }
  engine::Sprite* getContainer(int i) const { return containers[static_cast<std::size_t>(i)]; }
  engine::Label* getSizeLabel(int i) const { return sizeLabels[static_cast<std::size_t>(i)]; }
  engine::Label* getHintLabel() const { return hintLabel; }

 protected:
  bool initBoard(const SizeBoard& board, const MiniGameStyle& style);

 private:
  int answer = 0;
  std::array<engine::Sprite*, kContainers> containers{};
  std::array<engine::Label*, kContainers> sizeLabels{};
  engine::Sprite* hintBoard = nullptr;
  engine::Label* hintLabel = nullptr;
};
