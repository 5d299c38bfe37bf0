#pragma once
// The pause menu of a running level: music and vocal switches, settings, the leave-level confirmation
// and Play, which resumes the level. Its dimmer is opaque from the start and its panel comes up from
// below and jumps into place; it shows the banner while it is open.
//
// Opened by the in-play display after it paused the play scene (a child of the display at
// Z_PAUSE_POPUP); its closing step resumes the level through the display.
//
// Its cross-promotion button sits at the top left, above the dimmer.
// Setting opens a settings popup over it (z kSettingsZ), which mirrors its switches back into this one.
#include "engine/scene/Layer.h"
#include "engine/scene/Label.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Sprite;
}

class MoreAppBTNCommon;

class PausePopup : public engine::Layer {
 public:
  static constexpr float kParkedY = -500.0f;
  static constexpr float kRestY = 250.0f;
  static constexpr float kKnobSeconds = 0.15f;
  static constexpr float kKnobOnX = 16.0f;
  static constexpr float kKnobOffX = 113.0f;
  static constexpr float kStateOnX = 71.0f;
  static constexpr float kStateOffX = 49.0f;
  static constexpr int kSettingsZ = 10;

  static PausePopup* create();
  bool init() override;

  void ShowPopup();
  void HidePopup();
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);
  // Sets both switches from `music` and `effects` at once.
  void refreshSwitches();
  // The settings popup over this one mirrors its switches here: the knob moves to its place for
  // `music` (or `effects`) over kKnobSeconds, at its own height, and the state label follows at once.
  void mirrorMusicSwitch();
  void mirrorVocalSwitch();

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
  MoreAppBTNCommon* moreAppButton() const { return _moreApp; }

 private:
  // Moves the knob to its on or off place over kKnobSeconds and writes the state.
  void setSwitch(engine::Sprite* knob, engine::Label* state, bool on, bool animate);
  void closingStep();

  PopupProtocol _protocol;
  MoreAppBTNCommon* _moreApp = nullptr;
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
