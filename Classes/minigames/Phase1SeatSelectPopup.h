#pragma once
// The seat-selection mini-game of a ticket counter: four rows of seats (A and B of 7 with an aisle
// after seat 2, C and D of 9) and a hint board naming one seat ("C-5"); the player taps that seat.
#include <array>

#include "minigames/MiniGameFrame.h"

namespace engine {
class Label;
}

class Phase1SeatSelectPopup : public MiniGameFrame {
 public:
  static constexpr MiniGameStyle kStyle = kTicketHallMiniGame;
  static constexpr int kRows = 4;
  static constexpr int kSeatPlaces = 10;
  // From the right tap: the completion after this, the report kCompletionToReport later.
  static constexpr float kCompletionDelay = 0.5f;

  bool init() override;
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

  // Seats per row: 7 in rows 0 and 1, 9 in rows 2 and 3.
  static int seatsInRow(int row);
  // Null for an empty place.
  engine::Sprite* getSeat(int row, int seat) const;
  char getTargetRowLetter() const { return targetRowLetter; }
  int getTargetSeatNumber() const { return targetSeatNumber; }
  engine::Sprite* getTargetSeat() const;
  engine::Sprite* getSelectedSeat() const { return selectedSeat; }
  engine::Label* getTargetLabel() const { return targetLabel; }
  engine::Label* getRowLabel(int row) const { return rowLabels[static_cast<std::size_t>(row)]; }

 private:
  std::array<std::array<engine::Sprite*, kSeatPlaces>, kRows> seats{};
  std::array<engine::Label*, kRows> rowLabels{};
  engine::Label* targetLabel = nullptr;
  char targetRowLetter = 'A';
  int targetSeatNumber = 1;
  engine::Sprite* selectedSeat = nullptr;
};
