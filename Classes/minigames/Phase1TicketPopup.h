#pragma once
// The ticket print mini-game of a ticket machine: a hint box shows the wanted ticket (one of four film
// genres); the machine offers the four genres on buttons in a shuffled order; the right button prints
// the ticket. The right button is the one tagged with the wanted genre; the others keep no tag.
#include <array>
#include <string>
#include <vector>

#include "minigames/MiniGameFrame.h"

namespace engine {
class Label;
}

class Phase1TicketPopup : public MiniGameFrame {
 public:
  static constexpr MiniGameStyle kStyle = kTicketHallMiniGame;
  static constexpr int kButtons = 4;
  // From the right tap: the paper grows for this long, then the completion; the report comes
  // kCompletionToReport later.
  static constexpr float kPrintSeconds = 0.3f;
  static constexpr int kWrongShakes = 6;

  bool init() override;
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event) override;

  int getTargetGenre() const { return targetGenre; }
  const std::vector<std::string>& getGenres() const { return genres; }
  engine::Sprite* getButton(int k) const { return buttons[static_cast<std::size_t>(k)]; }
  // The genre name and icon shown with button k.
  engine::Label* getButtonGenre(int k) const { return buttonGenres[static_cast<std::size_t>(k)]; }
  engine::Sprite* getButtonIcon(int k) const { return buttonIcons[static_cast<std::size_t>(k)]; }
  // The button that prints; null if none (never after building).
  engine::Sprite* getRightButton() const;
  engine::Label* getWantedGenre() const { return wantedGenre; }
  engine::Sprite* getWantedIcon() const { return wantedIcon; }
  engine::Sprite* getPaper() const { return paper; }
  engine::Sprite* getPrinterFace() const { return printerFace; }

 private:
  std::vector<std::string> genres;
  std::vector<std::string> genreIcons;
  int targetGenre = 0;
  std::array<engine::Sprite*, kButtons> buttons{};
  std::array<engine::Label*, kButtons> buttonGenres{};
  std::array<engine::Sprite*, kButtons> buttonIcons{};
  engine::Label* wantedGenre = nullptr;
  engine::Sprite* wantedIcon = nullptr;
  engine::Sprite* printerFace = nullptr;
  engine::Sprite* paper = nullptr;
};
