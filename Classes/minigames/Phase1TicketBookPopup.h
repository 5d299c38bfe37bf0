#pragma once
// The phone booking mini-game of a ticket machine: a wallet holds the booked ticket (genre and show
// time); the phone lists four fixed bookings; the player taps the one that matches.
#include <array>
#include <string>
#include <vector>

#include "minigames/MiniGameFrame.h"

namespace engine {
class Label;
}

class Phase1TicketBookPopup : public MiniGameFrame {
 public:
  static constexpr MiniGameStyle kStyle = kTicketHallMiniGame;
  static constexpr int kButtons = 4;
  // From the right tap: the completion after this, the report kCompletionToReport later.
  static constexpr float kCompletionDelay = 0.5f;
  static constexpr int kWrongShakes = 2;

  bool init() override;
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

  // The number in button k's frame names ("..._ButtonOff_%d.png", "..._ButtonOn_%d.png"): 1 or 2.
  static int buttonFrameNumber(int k);
  int getTargetBooking() const { return targetBooking; }
  const std::vector<std::string>& getGenres() const { return genres; }
  engine::Sprite* getButton(int k) const { return buttons[static_cast<std::size_t>(k)]; }
  engine::Sprite* getPhone() const { return phone; }
  engine::Label* getTicketGenre() const { return ticketGenre; }
  engine::Label* getTicketTime() const { return ticketTime; }
  engine::Sprite* getTicketIcon() const { return ticketIcon; }

 private:
  std::vector<std::string> genres;
  int targetBooking = 0;
  std::array<engine::Sprite*, kButtons> buttons{};
  engine::Sprite* phone = nullptr;
  engine::Label* ticketGenre = nullptr;
  engine::Label* ticketTime = nullptr;
  engine::Sprite* ticketIcon = nullptr;
};
