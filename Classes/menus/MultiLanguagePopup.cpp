/*
 * Builds a grid of language cells and turns a tap on one into a saved setting and a fresh level
 * map. init places everything on the protocol's panel, which starts above the screen, and
 * ShowPopup brings it in with staggered item effects. A tap goes from the protocol's listener to
 * onTouchesBegan, which either closes the popup through HidePopup or hands a cell's id to choose.
 * The two exits differ: HidePopup lets the protocol remove the popup, while choose runs its own
 * exit and replaces the whole scene.
 */
#include "menus/MultiLanguagePopup.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/time/Actions.h"
#include "menus/LevelScreen.h"
#include "popups/PopupNodes.h"
#include "rules/GameGlobals.h"
#include "rules/SavedValues.h"
#include "services/CreateLabel.h"
#include "services/Sounds.h"
#include "services/VisualEffects.h"

namespace {
using engine::Color4B;
using engine::Size;
using engine::Vec2;
constexpr Color4B kTitleColour(0, 62, 60, 255);
constexpr const char* kCellFrame = "MultiPopup_IconBg.png";
constexpr const char* kGlowFrame = "MultiPopup_Icon_Glow.png";

// Four cells to a row, filled from the left, with the second row below the first. Id 5 gives
// column 5 % 4 = 1 and row 5 / 4 = 1, so its centre is (349 + 137, 395 - 147) = (486, 248).
Vec2 cellCentre(int id) {
  return {349.0f + 137.0f * static_cast<float>(id % 4), 395.0f - 147.0f * static_cast<float>(id / 4)};
}
}  // namespace

MultiLanguagePopup* MultiLanguagePopup::create() { return engine::create<MultiLanguagePopup>(); }

// Cell 4 reads shown[4] = 5 and so gets kNames[5], "Italian". The id must lie in 0 to 7, since
// at() throws on anything else.
const char* MultiLanguagePopup::pictureName(int id) {
  // Ids 4 and 5, and 6 and 7, show each other's pictures.
  constexpr std::array<int, kLanguages> shown = {0, 1, 2, 3, 5, 4, 7, 6};
  return kNames.at(static_cast<std::size_t>(shown.at(static_cast<std::size_t>(id))));
}

bool MultiLanguagePopup::init() {
  if (!Layer::init()) return false;
  setName("MultiLanguagePopup");
  _protocol.build(this, "MultiLanguagePopup", PopupLook{Vec2(0, PopupProtocol::aboveScreen())});
  engine::Layer* panel = _protocol.panel();
  addFrameSprite(panel, "PopupBg.png", Vec2(553, 350));
  engine::Sprite* plate = addFrameSprite(panel, "PopupTitleBg.png", Vec2(577, 503));
  _title = CreateLabel(plate, "Multi Language", "alpha_echo.ttf", 50, Vec2(126, 63), Size(190, 40), kTitleColour);
  _close = addFrameSprite(panel, "PopupCloseBg.png", Vec2(878, 449));
  addFrameSprite(_close, "PopupClose.png", Vec2(69, 38));
  for (int id = 0; id < kLanguages; ++id) {
    const auto i = static_cast<std::size_t>(id);
    const std::string shown = pictureName(id);
    // The cell is the parent of its flag and name plate, so the effects run on the cell carry them
    // along.
    _cells[i] = addFrameSprite(panel, id == LanguageID ? kGlowFrame : kCellFrame, cellCentre(id), 10);
    _icons[i] = addFrameSprite(_cells[i], "MultiPopup_Icon_" + shown + ".png", Vec2(56, 64), 10);
    _plates[i] = addFrameSprite(_cells[i], "MultiPopup_IconNameBg.png", Vec2(58, 13));
    _namePictures[i] = addFrameSprite(_plates[i], "MultiPopup_Text_" + shown + ".png", Vec2(55, 23));
  }
  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  return true;
}

void MultiLanguagePopup::ShowPopup() {
  _protocol.show(PopupEntry{});
  PopupItemEffect(_title, 1.0f, true);
  for (int id = 0; id < kLanguages; ++id) {
    // The cells follow one another at 0.1 steps: id 0 at 1.1 and id 7 at 1.8, between the title at
    // 1.0 and the close button at 2.0.
    PopupItemEffect(_cells[static_cast<std::size_t>(id)], 1.0f + 0.1f * static_cast<float>(id + 1), true);
  }
  PopupItemEffect(_close, 2.0f, true);
}

void MultiLanguagePopup::HidePopup() { _protocol.hideAndRemove(Vec2(0, PopupProtocol::aboveScreen())); }

void MultiLanguagePopup::EnabledKeyBack() { _protocol.enableBackKey(); }

bool MultiLanguagePopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  // The hit tests use the world point kept by the protocol; the point passed in is not used.
  const Vec2 world = _protocol.lastTouchWorld();
  if (isTapped(_close, world)) {
    TapEffect(_close);
    TapButtonSound();
    HidePopup();
    return true;
  }
  for (int id = 0; id < kLanguages; ++id) {
    // The current language's cell is skipped, so tapping it neither saves nor rebuilds the map.
    if (id != LanguageID && isTapped(_cells[static_cast<std::size_t>(id)], world)) {
      choose(id);
      break;
    }
  }
  return true;
}

void MultiLanguagePopup::choose(int id) {
  engine::Sprite* chosen = _cells[static_cast<std::size_t>(id)];
  TapEffect(chosen);
  TapSound();
  // Every cell is reset first, so exactly one glows afterwards whichever was selected before.
  for (engine::Sprite* cell : _cells) cell->setSpriteFrame(kCellFrame);
  chosen->setSpriteFrame(kGlowFrame);
  engine::log("SELECTED LANGUAGE=%d", id);
  // The global must change before the callback below creates the new level map, because its labels
  // are made in the language set at that time.
  LanguageID = id;
  saveInt("LanguageID", id);

  // The popup is not removed: it leaves with the old scene.
  _protocol.dimmer()->stopAllActions();
  // Stopping the panel's actions keeps an unfinished move from competing with the exit. It also
  // drops the sequence of an earlier choice if another cell is picked during the wait, so only the
  // last one changes the scene.
  _protocol.panel()->stopAllActions();
  _protocol.dimmer()->runAction(engine::Sequence::create(engine::DelayTime::create(kChoiceWait),
                                                         engine::FadeOut::create(PopupProtocol::kStageSeconds)));
  _protocol.panel()->runAction(engine::Sequence::create(
      engine::DelayTime::create(kChoiceWait),
      engine::MoveTo::create(PopupProtocol::kStageSeconds, Vec2(0, PopupProtocol::aboveScreen())),
      engine::ScaleTo::create(0.0f, 0.0f), engine::CallFunc::create([this] {
        // The new scene is created only when this callback runs, after kChoiceWait plus
        // kStageSeconds, so the slide is over before the iris starts.
        engine::Director::getInstance()->replaceScene(
            engine::TransitionIris::create(kMapTransition, LevelScreen::createScene()));
        _protocol.setSwallowTouches(false);
      })));
}
