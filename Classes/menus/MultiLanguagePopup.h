#pragma once
// The language choice: a 4 x 2 grid of flags with their names; the current language's cell glows.
// Choosing another stores "LanguageID" at once, and a moment later the level map is rebuilt, since
// every label takes its language when it is made. Opened by the level map (Z_MENU_POPUP,
// TAG_SUB_POPUP).
//
// Cell i always selects language id i (the dictionary's order: English, French, German, Dutch,
// Italian, Indonesian, Korean, Chinese). The names list keeps another order for ids 4 to 7, so those
// cells show their neighbour's pictures, which are the pictures of the language they select.
#include <array>

#include "engine/scene/Layer.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class MultiLanguagePopup : public engine::Layer {
 public:
  static constexpr int kLanguages = 8;
  // The names the picture files are built from, in id order, spelled as the files are.
  static constexpr std::array<const char*, kLanguages> kNames = {"English",   "French",  "German",   "Dutch",
                                                                 "Indonesia", "Italian", "Chienese", "Koria"};
  // After a choice the panel waits this long, then slides out, then the map is rebuilt.
  static constexpr float kChoiceWait = 0.8f;
  static constexpr float kMapTransition = 1.0f;

  static MultiLanguagePopup* create();
  bool init() override;

  void ShowPopup();
  // Closes without a choice: the language stays.
  void HidePopup();
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);

  // The name (of kNames) whose pictures cell `id` shows.
  static const char* pictureName(int id);

  const PopupProtocol& protocol() const { return _protocol; }
  engine::Label* titleLabel() const { return _title; }
  engine::Sprite* cell(int id) const { return _cells.at(static_cast<std::size_t>(id)); }
  engine::Sprite* icon(int id) const { return _icons.at(static_cast<std::size_t>(id)); }
  engine::Sprite* namePicture(int id) const { return _namePictures.at(static_cast<std::size_t>(id)); }
  engine::Sprite* closeButton() const { return _close; }

 private:
  void choose(int id);

  PopupProtocol _protocol;
  engine::Label* _title = nullptr;
  engine::Sprite* _close = nullptr;
  std::array<engine::Sprite*, kLanguages> _cells{};
  std::array<engine::Sprite*, kLanguages> _icons{};
  std::array<engine::Sprite*, kLanguages> _plates{};
  std::array<engine::Sprite*, kLanguages> _namePictures{};
};
