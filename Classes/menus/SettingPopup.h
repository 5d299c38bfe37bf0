#pragma once
// The settings panel: music and sound switches, the leaderboard, the achievement list, rate us, the
// developer page, the community popup, sign in or out, and the terms and privacy links.
//
// Openers: the level map (Z_MENU_POPUP, TAG_SUB_POPUP) and the pause popup (z 10, no tag). The switches
// set only the volumes and the globals `music` and `effects`; nothing is stored. Over the pause popup
// every toggle, and the close, mirror the switches into the pause popup's own.
//
// The achievement list, rate us and community open as this popup's children (z kChildZ): this popup
// leaves the screen without being removed, keeps swallowing touches, and the child is shown when the
// panel is gone; the child's close calls reshowParentOf, which shows this popup again.
#include <array>
#include <functional>

#include "engine/scene/Layer.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class SettingPopup : public engine::Layer {
 public:
  static constexpr int kChildZ = 100;
  static constexpr int TAG_RATE_US_POPUP = 1002;
  static constexpr float kKnobSeconds = 0.15f;
  static constexpr float kKnobOnX = 20.0f;
  static constexpr float kKnobOffX = 106.0f;
  static constexpr float kStateOnX = 70.0f;
  static constexpr float kStateOffX = 40.0f;
  // A link opens this long after its tap; the popup is deaf meanwhile.
  static constexpr float kLinkDelay = 1.0f;
  static constexpr float kLabelRefreshSeconds = 1.0f;

  static SettingPopup* create();
  bool init() override;

  // First opening and every return from a child popup.
  void ShowPopup();
  // Mirrors the switches into a parent pause popup, leaves and removes itself.
  void HidePopup();
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);

  // A child popup's close: shows `child`'s parent again when it is a settings popup.
  static void reshowParentOf(engine::Node* child);

  const PopupProtocol& protocol() const { return _protocol; }
  engine::Label* titleLabel() const { return _title; }
  engine::Sprite* musicRow() const { return _musicRow; }
  engine::Sprite* musicKnob() const { return _musicKnob; }
  engine::Label* musicState() const { return _musicState; }
  engine::Sprite* soundRow() const { return _soundRow; }
  engine::Sprite* soundKnob() const { return _soundKnob; }
  engine::Label* soundState() const { return _soundState; }
  engine::Sprite* achievementsButton() const { return _achievements; }
  engine::Sprite* leaderboardButton() const { return _leaderboard; }
  engine::Sprite* rateUsButton() const { return _rateUs; }
  engine::Sprite* moreAppsButton() const { return _moreApps; }
  engine::Sprite* communityButton() const { return _community; }
  engine::Sprite* signInButton() const { return _signIn; }
  engine::Label* signInLabel() const { return _signInLabel; }
  engine::Label* privacyLink() const { return _privacy; }
  engine::Label* termsLink() const { return _terms; }
  engine::Sprite* closeButton() const { return _close; }

 private:
  struct Switch {
    engine::Sprite* knob = nullptr;
    engine::Label* state = nullptr;
  };
  void buildSwitches();
  void buildButtons();
  void buildLinks(engine::Sprite* background);
  // Places a switch for `on`, moving its knob over kKnobSeconds when `animate`.
  static void placeSwitch(const Switch& which, bool on, bool animate);
  void toggleMusic();
  void toggleSound();
  void mirrorIntoPausePopup(bool musicSwitch, bool soundSwitch);
  void refreshSignInLabel();
  void openLinkLater(const char* link);
  // Leaves the screen (without being removed) and then adds and shows `child`.
  void handOver(engine::Layer* child, int tag, std::function<void()> show);

  PopupProtocol _protocol;
  engine::Label* _title = nullptr;
  engine::Sprite* _close = nullptr;
  engine::Sprite* _musicRow = nullptr;
  engine::Sprite* _musicKnob = nullptr;
  engine::Label* _musicState = nullptr;
  engine::Sprite* _soundRow = nullptr;
  engine::Sprite* _soundKnob = nullptr;
  engine::Label* _soundState = nullptr;
  engine::Sprite* _achievements = nullptr;
  engine::Sprite* _leaderboard = nullptr;
  engine::Sprite* _rateUs = nullptr;
  engine::Sprite* _moreApps = nullptr;
  engine::Sprite* _community = nullptr;
  engine::Sprite* _signIn = nullptr;
  engine::Label* _signInLabel = nullptr;
  engine::Label* _privacy = nullptr;
  engine::Label* _terms = nullptr;
};
