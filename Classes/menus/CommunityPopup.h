#pragma once
// The maker's four social pages: each button opens its page at once and the popup stays open; the
// back button closes it. Opened only by the settings popup (z 100, TAG_SUB_POPUP), which it shows
// again when it closes.
#include <array>
#include <string>

#include "engine/scene/Layer.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class CommunityPopup : public engine::Layer {
 public:
  static constexpr int kSocialButtons = 4;

  static CommunityPopup* create();
  bool init() override;

  void ShowPopup();
  void HidePopup();
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);

  // The frame of social button `button`'s name in `language`: "CommunityPopupText_<button>_<language>.png"
  // where that button's name is written per language, else its "_0" frame.
  static std::string nameFrame(int button, int language);

  const PopupProtocol& protocol() const { return _protocol; }
  engine::Label* titleLabel() const { return _title; }
  engine::Sprite* socialButton(int i) const { return _socialButtons.at(static_cast<std::size_t>(i)); }
  engine::Sprite* closeButton() const { return _closeButton; }

 private:
  PopupProtocol _protocol;
  engine::Label* _title = nullptr;
  engine::Label* _headline = nullptr;
  engine::Label* _text = nullptr;
  engine::Label* _caption = nullptr;
  engine::Sprite* _divider = nullptr;
  std::array<engine::Sprite*, kSocialButtons> _socialButtons{};
  engine::Sprite* _closeButton = nullptr;
};
