#pragma once
// The pause menu of a running level: music and vocal switches, settings, the leave-level confirmation
// and Play, which resumes the level. Its dimmer is opaque from the start and its panel comes up from
// below and jumps into place; it shows the banner while it is open.
//
// Opened by the in-play display after it paused the play scene (a child of the display at
// Z_PAUSE_POPUP); its closing step resumes the level through the display.
//
// Not in the game yet: the settings popup and the cross-promotion button (the Setting button does
// nothing and the cross-promotion button is not built).
#include "engine/scene/Layer.h"
#include "engine/scene/Label.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Sprite;
}

class PausePopup : public engine::Layer {
 public:
  static constexpr float kParkedY = -500.0f;
  static constexpr float kRestY = 250.0f;
  static constexpr float kKnobSeconds = 0.15f;
  static constexpr float kKnobOnX = 16.0f;
  static constexpr float kKnobOffX = 113.0f;
  static constexpr float kStateOnX = 71.0f;
  static constexpr float kStateOffX = 49.0f;

  static PausePopup* create();
  bool init() override;

  void ShowPopup();
  void HidePopup();
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);
  // Sets both switches from `music` and `effects` (the settings popup does this when it closes).
  void refreshSwitches();

  const PopupProtocol& protocol() const { return _protocol; }
  engine::Sprite* musicPlate() const { return _musicPlate; }
  engine::Sprite* musicKnob() const { return _musicKnob; }
  engine::Label* musicState() const { return _musicState; }
  engine::Sprite* vocalPlate() const { return _vocalPlate; }
  engine::Sprite* vocalKnob() const { return _vocalKnob; }
  engine::Label* vocalState() const { return _vocalState; }
  engine::Sprite* levelButton() const { return _levelButton; }
  engine::Sprite* settingButton() const { return _settingButton; }
  engine::Sprite* playButton() const { return _play; }

 private:
  // Moves the knob to its on or off place over kKnobSeconds and writes the state.
  void setSwitch(engine::Sprite* knob, engine::Label* state, bool on, bool animate);
  void closingStep();

  PopupProtocol _protocol;
  engine::Sprite* _musicPlate = nullptr;
  engine::Sprite* _musicKnob = nullptr;
  engine::Label* _musicState = nullptr;
  engine::Sprite* _vocalPlate = nullptr;
  engine::Sprite* _vocalKnob = nullptr;
  engine::Label* _vocalState = nullptr;
  engine::Sprite* _levelButton = nullptr;
  engine::Sprite* _settingButton = nullptr;
  engine::Sprite* _play = nullptr;
};
