/*
 * Places the switches and buttons on the panel that PopupProtocol supplies, and turns a touch into
 * a toggle, a further popup or the way out. The protocol has to be built before the plates are
 * added, because the panel comes from it. The on/off state lives in the globals `music` and
 * `effects`: a tap writes them and then calls setSwitch() to redraw, so a change made elsewhere
 * shows here only after a refresh or mirror call. Leaving runs in a fixed order: the panel slides
 * out, the level resumes, and the popup is removed.
 */
#include "popups/PausePopup.h"

#include "rules/GameGlobals.h"
#include "services/MultiLanguage.h"
#include "services/Sounds.h"
#include "display/TopPanel.h"
#include "services/CreateLabel.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "services/GoogleAnalytics.h"
#include "services/demoClass.h"
#include "services/VisualEffects.h"
#include "popups/ExitPopup.h"
#include "popups/PopupNodes.h"
#include "menus/MoreAppBTNCommon.h"
#include "menus/SettingPopup.h"
#include "rules/LaunchGlobals.h"
#include "engine/director/Director.h"

namespace {
using engine::Color4B;
using engine::Size;
using engine::Vec2;
constexpr const char* kFont = "ARLRDBD.ttf";
constexpr Color4B kCaptionColour(132, 11, 39, 255);
constexpr Color4B kWhite(255, 255, 255, 255);

engine::Label* caption(engine::Sprite* plate, const char* text) {
  const Size size = plate->getContentSize();
  return CreateLabel(plate, text, kFont, 50, Vec2(51, 76), Size(size.width - 35, size.height), kCaptionColour);
}
// The label is born in the "On" state, at x 71 like kStateOnX, so a switch that is on needs no
// correction after building.
engine::Label* state(engine::Sprite* plate) {
  const Size size = plate->getContentSize();
  engine::Label* made =
      CreateLabel(plate, "On", kFont, 30, Vec2(71, 32), Size(size.width - 15, size.height - 10), kWhite);
  made->enableBold();
  return made;
}
engine::Sprite* button(engine::Node* panel, const Vec2& position, const char* text) {
  engine::Sprite* made = addFrameSprite(panel, "PausePopup_ButtonBg.png", position);
  const Size size = made->getContentSize();
  CreateLabel(made, text, kFont, 40, Vec2(90, 43), Size(size.width - 50, size.height - 15), kWhite)->enableBold();
  return made;
}
}  // namespace

PausePopup* PausePopup::create() { return engine::create<PausePopup>(); }

bool PausePopup::init() {
  if (!Layer::init()) return false;
  PopupLook look{Vec2(0, kParkedY)};
  look.dimmerStartOpacity = 255;
  setName("PausePopup");
  _moreApp = MoreAppBTNCommon::create();
  if (_moreApp) {
    const float height = engine::Director::getInstance()->getWinSize().height;
    // The y is measured down from the top edge: with a window height of 720 and I5_Width at 0 the
    // button sits at 610.
    _moreApp->button()->setPosition(Vec2(140, height - 110 + static_cast<float>(I5_Width)));
    addChild(_moreApp, MoreAppBTNCommon::kZ);
    _moreApp->setGlobalZOrder(MoreAppBTNCommon::kPauseGlobalZ);
  }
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
  // Knobs and labels were just built as on, so only a value of 0 needs work: the knob goes to x
  // 113 and the label to 49, without a slide.
  if (music == 0) setSwitch(_musicKnob, _musicState, false, false);
  if (effects == 0) setSwitch(_vocalKnob, _vocalState, false, false);
  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  return true;
}

void PausePopup::refreshSwitches() {
  setSwitch(_musicKnob, _musicState, music != 0, false);
  setSwitch(_vocalKnob, _vocalState, effects != 0, false);
}

void PausePopup::mirrorMusicSwitch() {
  // A slide still under way would go on pulling the knob to its old target, so it is stopped
  // before the new one starts.
  _musicKnob->stopAllActions();
  setSwitch(_musicKnob, _musicState, music != 0, true);
}

void PausePopup::mirrorVocalSwitch() {
  _vocalKnob->stopAllActions();
  setSwitch(_vocalKnob, _vocalState, effects != 0, true);
}

// Only x changes; y is read back from the knob, which keeps the music knob at 28 and the vocal
// knob at 32. The label takes the side the knob leaves free: on puts the knob at 16 and the label
// at 71, off puts them at 113 and 49.
void PausePopup::setSwitch(engine::Sprite* knob, engine::Label* stateLabel, bool on, bool animate) {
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
  demoClass::Show_Banner();
  PopupEntry entry;
  // The dimmer is already at 255 from building, so the zero-length fade leaves it as it is.
  entry.dimmerOpacity = 255;
  entry.dimmerFade = 0.0f;
  entry.panelMove = 0.0f;
  // With IPAD_CHANGE at 0 the panel rests at y 250, with 10 at y 230.
  entry.rest = Vec2(0, kRestY - 2.0f * static_cast<float>(IPAD_CHANGE));
  _protocol.show(entry);
  PopupItemEffect(_levelButton, 1.0f, true);
  PopupItemEffect(_settingButton, 1.1f, true);
  PopupItemEffect(_musicPlate, 1.2f, true);
  PopupItemEffect(_vocalPlate, 1.3f, true);
  PopupItemEffect(_play, 1.4f, true);
}

void PausePopup::HidePopup() {
  demoClass::Hide_Banner();
  // The closing step runs before the removal, while getParent() still leads to the display.
  _protocol.hideAndRemove(Vec2(0, kParkedY), [this] { closingStep(); });
}

void PausePopup::closingStep() {
  // The scene to resume is the display's parent. Under any other kind of parent the cast gives
  // null and nothing is resumed.
  if (auto* display = dynamic_cast<TopPanel*>(getParent())) TopPanel::ResumeGame(display->getParent());
}

void PausePopup::EnabledKeyBack() { _protocol.enableBackKey(); }

bool PausePopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  // The protocol records the touch just before it calls this method, so the stored point belongs
  // to this tap, and the argument can be ignored.
  const Vec2 world = _protocol.lastTouchWorld();
  auto tapped = [](engine::Node* node) {
    TapEffect(node);
    TapButtonSound();
  };
  // A tap while the knob is still sliding does not toggle, so one slide ends before the next flip.
  if (isTapped(_musicPlate, world) && _musicKnob->getNumberOfRunningActions() == 0) {
    tapped(_musicPlate);
    _musicKnob->stopAllActions();
    music = music == 1 ? 0 : 1;
    setSwitch(_musicKnob, _musicState, music == 1, true);
    // The toggle changes the volume only; it does not stop the track.
    engine::Audio::instance().setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
  } else if (isTapped(_vocalPlate, world) && _vocalKnob->getNumberOfRunningActions() == 0) {
    tapped(_vocalPlate);
    _vocalKnob->stopAllActions();
    effects = effects == 1 ? 0 : 1;
    setSwitch(_vocalKnob, _vocalState, effects == 1, true);
    engine::Audio::instance().setEffectsVolume(effects == 1 ? 1.0f : 0.0f);
  } else if (isTapped(_play, world)) {
    tapped(_play);
    HidePopup();
  } else if (isTapped(_settingButton, world)) {
    tapped(_settingButton);
    if (SettingPopup* settings = SettingPopup::create()) {
      addChild(settings, kSettingsZ);
      settings->ShowPopup();
    }
  } else if (isTapped(_levelButton, world) && _levelButton->getNumberOfRunningActions() == 0) {
    tapped(_levelButton);
    if (ExitPopup* exitPopup = ExitPopup::create()) {
      addChild(exitPopup);
      exitPopup->ShowPopup();
    }
  }
  return true;
}
