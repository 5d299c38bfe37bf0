/*
 * Builds a panel of switches, buttons and links, parks it above the screen and turns taps into
 * volume changes, child popups, sign-in calls or web pages. init makes every node once and sets
 * the switches from the globals music and effects; ShowPopup then brings the panel in and may run
 * again after a child popup closes. Taps reach onTouchesBegan through the listener init installs,
 * and go to the first control that matches. The popup leaves in one of two ways: HidePopup removes
 * it for good, while handOver keeps it as the parent of the child it shows.
 */
#include "menus/SettingPopup.h"

#include <string>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "menus/CommunityPopup.h"
#include "menus/RateUsPopup.h"
#include "rewards/AchievementPopup.h"
#include "popups/PausePopup.h"
#include "popups/PopupNodes.h"
#include "popups/PopupTags.h"
#include "rules/GameGlobals.h"
#include "rules/LaunchGlobals.h"
#include "rules/Progress.h"
#include "services/BridgeGlobals.h"
#include "services/CreateLabel.h"
#include "services/LinkSettings.h"
#include "services/MultiLanguage.h"
#include "services/Sounds.h"
#include "services/VisualEffects.h"
#include "services/demoClass.h"

namespace {
using engine::Color4B;
using engine::Size;
using engine::Vec2;
constexpr const char* kFont = "ARLRDBD.ttf";
constexpr Color4B kTitleColour(0, 62, 60, 255);
constexpr Color4B kNameColour(134, 11, 39, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr std::uint8_t kDimmerOpacity = 200;
constexpr float kKnobY = 26.0f;

// The text box is the button's own size less the two margins, so it follows the artwork: a button
// 300 wide with lessWidth 50 leaves 250 for the text.
engine::Label* buttonLabel(engine::Sprite* button, const char* text, float size, const Vec2& at, float lessWidth,
                           float lessHeight, const char* font = kFont) {
  const Size box = button->getContentSize();
  engine::Label* label =
      CreateLabel(button, text, font, size, at, Size(box.width - lessWidth, box.height - lessHeight), kWhite);
  label->enableBold();
  return label;
}
}  // namespace

SettingPopup* SettingPopup::create() { return engine::create<SettingPopup>(); }

bool SettingPopup::init() {
  if (!Layer::init()) return false;
  setName("SettingPopup");
  // build has to come first, because the panel it makes is the parent of nearly everything added
  // below. The offset is the same point that HidePopup and handOver send the panel to.
  _protocol.build(this, "SettingPopup", PopupLook{Vec2(0, PopupProtocol::aboveScreen())});
  engine::Layer* panel = _protocol.panel();
  engine::Sprite* background = addFrameSprite(panel, "PopupBg.png", Vec2(553, 350));
  engine::Sprite* plate = addFrameSprite(panel, "PopupTitleBg.png", Vec2(577, 503));
  _title = CreateLabel(plate, "Setting", "alpha_echo.ttf", 50, Vec2(126, 63), Size(190, 40), kTitleColour);
  _close = addFrameSprite(panel, "PopupCloseBg.png", Vec2(878, 449));
  addFrameSprite(_close, "PopupClose.png", Vec2(69, 38));
  addFrameSprite(panel, "SettingPopupLine.png", Vec2(463, 309));
  buildSwitches();
  buildButtons();
  buildLinks(background);
  // Placed without a slide, so a popup opened with music off already has its knob at 106 and its
  // text at 40 when it comes into view.
  placeSwitch({_musicKnob, _musicState}, music != 0, false);
  placeSwitch({_soundKnob, _soundState}, effects != 0, false);

  // Called once by hand because the repeating action below starts with its wait; without this call
  // the label would show its built-in text for the first second.
  refreshSignInLabel();
  // Nothing refreshes the label after signIn or signOut, so a change of state is picked up by this
  // polling, about a second later at most.
  _signInLabel->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(kLabelRefreshSeconds), engine::CallFunc::create([this] { refreshSignInLabel(); }))));

  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  return true;
}

void SettingPopup::buildSwitches() {
  engine::Layer* panel = _protocol.panel();
  // The knob and both texts are children of the row, so their coordinates are local to it and they
  // move along with it.
  auto row = [panel](const Vec2& at, const char* name, float lessNameWidth) {
    engine::Sprite* made = addFrameSprite(panel, "SettingPopup_MusciBG.png", at);
    const Size size = made->getContentSize();
    CreateLabel(made, name, kFont, 30, Vec2(73, 75), Size(size.width - lessNameWidth, size.height), kNameColour);
    return made;
  };
  // Built in the "on" state; init corrects text and position through placeSwitch once both
  // switches exist.
  auto state = [](engine::Sprite* onRow) {
    const Size size = onRow->getContentSize();
    return CreateLabel(onRow, "On", kFont, 30, Vec2(kStateOnX, 33), Size(size.width - 30, size.height - 10), kWhite);
  };
  _musicRow = row(Vec2(376, 387), "Music", 45);
  _musicKnob = addFrameSprite(_musicRow, "SettingButton_Symbol_Music.png", Vec2(kKnobOnX, kKnobY));
  _musicState = state(_musicRow);
  _musicState->enableBold();
  _soundRow = row(Vec2(376, 299), "Sound", 35);
  _soundKnob = addFileSprite(_soundRow, "vocal.png", Vec2(kKnobOnX, kKnobY));
  _soundState = state(_soundRow);
}

void SettingPopup::buildButtons() {
  engine::Layer* panel = _protocol.panel();
  _achievements = addFrameSprite(panel, "SettingButtonBg.png", Vec2(645, 422));
  buttonLabel(_achievements, "ACHIEVEMENT", 28, Vec2(149, 42), 50, 15);
  _leaderboard = addFrameSprite(panel, "SettingButtonBg.png", Vec2(646, 348));
  buttonLabel(_leaderboard, "LEADERBOARD", 28, Vec2(149, 42), 50, 15);
  _rateUs = addFrameSprite(panel, "SettingButtonRateUsBg.png", Vec2(568, 279));
  buttonLabel(_rateUs, "RATE US", 25, Vec2(76, 40), 20, 20);
  _moreApps = addFrameSprite(panel, "SettingButtonRateUsBg.png", Vec2(728, 279));
  buttonLabel(_moreApps, "MORE APP Ad", 22, Vec2(76, 40), 20, 20);
  _community = addFrameSprite(panel, "SettingButtonBg.png", Vec2(646, 203));
  buttonLabel(_community, "COMMUNITY", 28, Vec2(149, 42), 50, 20);
  _signIn = addFrameSprite(panel, "SettingButtonSignInBg.png", Vec2(375, 204));
  // The one button text that is kept, since refreshSignInLabel rewrites it while the popup lives.
  _signInLabel = buttonLabel(_signIn, "SIGN IN", 60, Vec2(79, 40), 65, 20);
}

void SettingPopup::buildLinks(engine::Sprite* background) {
  // The label itself is the tap target, tested in onTouchesBegan, so the size given here matters
  // for more than the layout.
  auto link = [background](const char* text, float x, float width) {
    engine::Label* made =
        CreateLabel(background, text, kFont, 40, pointOnLayoutBoard(background, Vec2(x, 26)), Size(width, 35), kWhite);
    made->enableBold();
    made->enableUnderline();
    return made;
  };
  _privacy = link("Privacy Policy", 175, 146);
  CreateLabel(background, "and", kFont, 18, pointOnLayoutBoard(background, Vec2(275, 23)), Size(40, 30), kWhite)
      ->enableBold();
  _terms = link("Terms of service", 390, 165);
}

// On puts the knob at the left (x 20) and the text at 70; off puts the knob at the right (x 106)
// and the text at 40, so the two keep out of each other's way. Older actions are stopped first, or
// a slide still running would go on pulling the knob to its former place. The text changes at once
// even when the knob slides.
void SettingPopup::placeSwitch(const Switch& which, bool on, bool animate) {
  const Vec2 place(on ? kKnobOnX : kKnobOffX, which.knob->getPositionY());
  which.knob->stopAllActions();
  if (animate) {
    which.knob->runAction(engine::MoveTo::create(kKnobSeconds, place));
  } else {
    which.knob->setPosition(place);
  }
  which.state->setString(MultiLanguage(on ? "On" : "Off"));
  which.state->setPositionX(on ? kStateOnX : kStateOffX);
}

// The label names what a tap will do, not the current state: a signed-in player reads SIGN OUT.
void SettingPopup::refreshSignInLabel() {
  _signInLabel->setString(MultiLanguage(demoClass::isSignInLeaderboard() ? "SIGN OUT" : "SIGN IN"));
}

void SettingPopup::ShowPopup() {
  PopupEntry entry;
  entry.dimmerOpacity = kDimmerOpacity;
  _protocol.show(entry);
  // Delays rise in steps of 0.1 from the title at 1.0 to the close button at 1.9. The links are
  // not in the list and get no effect of their own.
  const std::pair<engine::Node*, float> items[] = {
      {_title, 1.0f},       {_musicRow, 1.1f}, {_soundRow, 1.2f}, {_signIn, 1.3f},    {_achievements, 1.4f},
      {_leaderboard, 1.5f}, {_rateUs, 1.6f},   {_moreApps, 1.7f}, {_community, 1.8f}, {_close, 1.9f}};
  for (const auto& [node, delay] : items) PopupItemEffect(node, delay, true);
}

// The mirroring comes first because it finds the pause popup through getParent, which needs this
// popup to be still attached.
void SettingPopup::HidePopup() {
  mirrorIntoPausePopup(true, true);
  _protocol.hideAndRemove(Vec2(0, PopupProtocol::aboveScreen()));
}

void SettingPopup::EnabledKeyBack() { _protocol.enableBackKey(); }

// The child must still be attached when this runs. With no parent, or a parent of another type,
// the cast gives null and nothing happens.
void SettingPopup::reshowParentOf(engine::Node* child) {
  if (auto* settings = dynamic_cast<SettingPopup*>(child->getParent())) settings->ShowPopup();
}

// The point passed in is ignored; the world position is taken from the protocol. Only one control
// can answer a tap, as the tests form a single else-if chain.
bool SettingPopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  const Vec2 world = _protocol.lastTouchWorld();
  // A match plays the effect and the sound at once, so this is more than a test: put any further
  // condition before the call, or a refused tap would still give feedback.
  auto hit = [&world](engine::Node* node) {
    if (!isTapped(node, world)) return false;
    TapEffect(node);
    TapButtonSound();
    return true;
  };
  // A row answers only while its knob rests. A tap during the 0.15 s slide gets no sound and falls
  // through to the other tests.
  auto still = [](const engine::Node* knob) { return knob->getNumberOfRunningActions() == 0; };
  if (still(_musicKnob) && hit(_musicRow)) {
    toggleMusic();
  } else if (still(_soundKnob) && hit(_soundRow)) {
    toggleSound();
  } else if (hit(_leaderboard)) {
    // The score is submitted before the board is opened. A signed-out player only starts signing
    // in here and has to tap again to see the board.
    if (demoClass::isSignInLeaderboard()) {
      demoClass::submitScore(getReachLevel(), LeaderboardId.c_str());
      demoClass::showLeaderboard(LeaderboardId.c_str());
    } else {
      demoClass::signIn();
    }
  } else if (hit(_achievements)) {
    AchievementPopup* child = AchievementPopup::create();
    if (child) {
      // The callback looks up the parent when the child closes, so it needs no pointer to this
      // popup.
      child->setOnClosed([child] { reshowParentOf(child); });
      handOver(child, TAG_SUB_POPUP, [child] { child->ShowPopup(); });
    }
  } else if (hit(_rateUs)) {
    RateUsPopup* child = RateUsPopup::create();
    if (child) handOver(child, TAG_RATE_US_POPUP, [child] { child->ShowPopup(); });
  } else if (hit(_signIn)) {
    if (demoClass::isSignInLeaderboard()) {
      demoClass::signOut();
    } else {
      demoClass::signIn();
    }
  } else if (hit(_community)) {
    CommunityPopup* child = CommunityPopup::create();
    if (child) handOver(child, TAG_SUB_POPUP, [child] { child->ShowPopup(); });
  } else if (hit(_moreApps)) {
    openLinkLater(link_settings::developerPageLink);
  } else if (hit(_terms)) {
    openLinkLater(link_settings::termsOfUseLink);
  } else if (hit(_privacy)) {
    openLinkLater(link_settings::privacyPolicyLink);
  } else if (hit(_close)) {
    HidePopup();
  }
  return true;
}

// Off means volume 0; the track is not stopped here. mirrorMusicSwitch is passed no value, so the
// global is set before the mirroring at the end.
void SettingPopup::toggleMusic() {
  auto& audio = engine::Audio::instance();
  if (music == 1) {
    music = 0;
    placeSwitch({_musicKnob, _musicState}, false, true);
    audio.setBackgroundMusicVolume(0.0f);
  } else {
    audio.setBackgroundMusicVolume(1.0f);
    music = 1;
    placeSwitch({_musicKnob, _musicState}, true, true);
  }
  mirrorIntoPausePopup(true, false);
}

// Works like toggleMusic on the effects volume. The tap's own sound is requested in hit, before
// the volume changes here.
void SettingPopup::toggleSound() {
  auto& audio = engine::Audio::instance();
  if (effects == 1) {
    effects = 0;
    placeSwitch({_soundKnob, _soundState}, false, true);
    audio.setEffectsVolume(0.0f);
  } else {
    audio.setEffectsVolume(1.0f);
    effects = 1;
    placeSwitch({_soundKnob, _soundState}, true, true);
  }
  mirrorIntoPausePopup(false, true);
}

// A toggle mirrors just its own switch, the close mirrors both. Under any parent other than a
// pause popup this does nothing.
void SettingPopup::mirrorIntoPausePopup(bool musicSwitch, bool soundSwitch) {
  auto* pause = dynamic_cast<PausePopup*>(getParent());
  if (!pause) return;
  if (musicSwitch) pause->mirrorMusicSwitch();
  if (soundSwitch) pause->mirrorVocalSwitch();
}

// The link is copied into a string that the callback owns, as it runs a second after this method
// has returned. Keep the wait on the dimmer: the popup is meant to be deaf meanwhile, and nothing
// else in this method sees to that.
void SettingPopup::openLinkLater(const char* link) {
  const std::string url = link;
  _protocol.dimmer()->runAction(
      engine::Sequence::create(engine::DelayTime::create(kLinkDelay),
                               engine::CallFunc::create([url] { engine::Device::instance().openURL(url); })));
}

// The child is attached before the panel leaves, so the node tree holds it until show runs. show
// is moved into the callback because it is needed after this method returns.
void SettingPopup::handOver(engine::Layer* child, int tag, std::function<void()> show) {
  addChild(child, kChildZ, tag);
  // The panel leaves as in a close, but the popup stays, swallowing under its child.
  _protocol.hide(Vec2(0, PopupProtocol::aboveScreen()), [this, then = std::move(show)] {
    _protocol.setSwallowTouches(true);
    then();
  });
}

