#pragma once
// The VIP stamp mini-game of a ticket machine: a customer's hand and a rubber stamp; one tap on the
// stamp makes it jump onto the hand, press its print and jump back. There is no wrong answer: taps
// beside the stamp do nothing.
#include "minigames/MiniGameFrame.h"

class Phase1VipStamp : public MiniGameFrame {
 public:
  static constexpr MiniGameStyle kStyle = kTicketHallMiniGame;
  // The stamp's opacity is its state: ready to press, or pressed (the two look the same).
  static constexpr std::uint8_t kReadyOpacity = 255;
  static constexpr std::uint8_t kPressedOpacity = 254;
  static constexpr float kJumpSeconds = 0.5f;
  static constexpr float kPressSeconds = 0.2f;

  bool init() override;
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

  engine::Sprite* getStamp() const { return stamp; }
  engine::Sprite* getPrint() const { return print; }
  engine::Sprite* getCustomerHand() const { return customerHand; }

 private:
  engine::Sprite* customerHand = nullptr;
  engine::Sprite* print = nullptr;
  engine::Sprite* stamp = nullptr;
};
