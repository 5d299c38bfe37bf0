#include "popups/PausePopup.h"

#include "GameGlobals.h"
#include "MultiLanguage.h"
#include "Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "pending/PendingBridge.h"
#include "pending/PendingEffects.h"
#include "popups/ExitPopup.h"
#include "popups/PopupNodes.h"

namespace {
using engine::Color4B;
using engine::Size;
using engine::Vec2;
constexpr const char* kFont = "ARLRDBD.ttf";
constexpr Color4B kCaptionColour(132, 11, 39, 255);
constexpr Color4B kWhite(255, 255, 255, 255);

pending::TextLabel* caption(engine::Sprite* plate, const char* text) {
  const Size size = plate->getContentSize();
  return pending::CreateLabel(plate, text, kFont, 50, Vec2(51, 76), Size(size.width - 35, size.height), kCaptionColour);
}
pending::TextLabel* state(engine::Sprite* plate) {
  const Size size = plate->getContentSize();
  pending::TextLabel* made =
      pending::CreateLabel(plate, "On", kFont, 30, Vec2(71, 32), Size(size.width - 15, size.height - 10), kWhite);
  made->enableBold();
  return made;
}
engine::Sprite* button(engine::Node* panel, const Vec2& position, const char* text) {
  engine::Sprite* made = addFrameSprite(panel, "PausePopup_ButtonBg.png", position);
  const Size size = made->getContentSize();
  pending::CreateLabel(made, text, kFont, 40, Vec2(90, 43), Size(size.width - 50, size.height - 15), kWhite)->enableBold();
  return made;
}
}  // namespace

PausePopup* PausePopup::create() { return engine::create<PausePopup>(); }

bool PausePopup::init() {
  if (!Layer::init()) return false;
  PopupLook look{Vec2(0, kParkedY)};
  look.dimmerStartOpacity = 255;
  _protocol.build(this, "PausePopup", look);
  engine::Layer* panel = _protocol.panel();
  addFileSprite(panel, "PausePopup_Popup1.png", Vec2(569, 165));
  _musicPlate = addFrameSprite(panel, "PausePopup_MusicBg.png", Vec2(499, 41));
  _musicKnob = addFrameSprite(_musicPlate, "PausePopup_Button_Symbol_Music.png", Vec2(16, 28));
  caption(_musicPlate, "Music");
  _musicState = state(_musicPlate);
  _vocalPlate = addFrameSprite(panel, "PausePopup_MusicBg.png", Vec2(650, 41));
  _vocalKnob = addFileSprite(_vocalPlate, "vocal1.png", Vec2(25, 32));
  caption(_vocalPlate, "Vocal");
  _vocalState = state(_vocalPlate);
  _levelButton = button(panel, Vec2(417, 157), "Level");
  _settingButton = button(panel, Vec2(725, 157), "Setting");
  _play = addFrameSprite(panel, "PausePopup_Play.png", Vec2(569, 246));
  if (music == 0) setSwitch(_musicKnob, _musicState, false, false);
  if (effects == 0) setSwitch(_vocalKnob, _vocalState, false, false);
  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  return true;
}

void PausePopup::refreshSwitches() {
  setSwitch(_musicKnob, _musicState, music != 0, false);
  setSwitch(_vocalKnob, _vocalState, effects != 0, false);
}

void PausePopup::setSwitch(engine::Sprite* knob, pending::TextLabel* stateLabel, bool on, bool animate) {
  const Vec2 place(on ? kKnobOnX : kKnobOffX, knob->getPositionY());
  if (animate) {
    knob->runAction(engine::MoveTo::create(kKnobSeconds, place));
  } else {
    knob->setPosition(place);
  }
  stateLabel->setString(MultiLanguage(on ? "On" : "Off"));
  stateLabel->setPositionX(on ? kStateOnX : kStateOffX);
}

void PausePopup::ShowPopup() {
  pending::demoClass::Show_Banner();
  PopupEntry entry;
  entry.dimmerOpacity = 255;
  entry.dimmerFade = 0.0f;
  entry.panelMove = 0.0f;
  entry.rest = Vec2(0, kRestY - 2.0f * static_cast<float>(IPAD_CHANGE));
  _protocol.show(entry);
  pending::PopupItemEffect(_levelButton, 1.0f, true);
  pending::PopupItemEffect(_settingButton, 1.1f, true);
  pending::PopupItemEffect(_musicPlate, 1.2f, true);
  pending::PopupItemEffect(_vocalPlate, 1.3f, true);
  pending::PopupItemEffect(_play, 1.4f, true);
}

void PausePopup::HidePopup() {
  pending::demoClass::Hide_Banner();
  _protocol.hideAndRemove(Vec2(0, kParkedY), [this] { closingStep(); });
}

void PausePopup::closingStep() {
  // The in-play display is not in the game yet. Once it is: when the parent is a TopPanel, call
  // TopPanel::ResumeGame with the display's own parent (the play scene).
}

void PausePopup::EnabledKeyBack() { _protocol.enableBackKey(); }

bool PausePopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  const Vec2 world = _protocol.lastTouchWorld();
  auto tapped = [](engine::Node* node) {
    pending::TapEffect(node);
    TapButtonSound();
  };
  if (pending::isTapped(_musicPlate, world) && _musicKnob->getNumberOfRunningActions() == 0) {
    tapped(_musicPlate);
    _musicKnob->stopAllActions();
    music = music == 1 ? 0 : 1;
    setSwitch(_musicKnob, _musicState, music == 1, true);
    engine::Audio::instance().setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
  } else if (pending::isTapped(_vocalPlate, world) && _vocalKnob->getNumberOfRunningActions() == 0) {
    tapped(_vocalPlate);
    _vocalKnob->stopAllActions();
    effects = effects == 1 ? 0 : 1;
    setSwitch(_vocalKnob, _vocalState, effects == 1, true);
    engine::Audio::instance().setEffectsVolume(effects == 1 ? 1.0f : 0.0f);
  } else if (pending::isTapped(_play, world)) {
    tapped(_play);
    HidePopup();
  } else if (pending::isTapped(_settingButton, world)) {
    // The settings popup is not in the game yet: the button only answers the tap.
    tapped(_settingButton);
  } else if (pending::isTapped(_levelButton, world) && _levelButton->getNumberOfRunningActions() == 0) {
    tapped(_levelButton);
    if (ExitPopup* exitPopup = ExitPopup::create()) {
      addChild(exitPopup);
      exitPopup->ShowPopup();
    }
  }
  return true;
}
