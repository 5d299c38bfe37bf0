/*
 * Builds and animates the title screen, then leads to the level map. init lays out the hall and
 * the title, starts their animations, schedules the music and puts the daily bonus on top when one
 * is due. While that popup is attached, taps are swallowed. A tap on play starts a delay on the
 * background, which serves as both timer and lock, and when it ends goToMap builds the map and
 * replaces the scene. Entering here resets CurrentLevel, which in turn decides what the map opens
 * with.
 */
#include "menus/MainScreen.h"

#include "menus/LevelScreen.h"
#include "rewards/DailyBonusPopup.h"
#include "rules/DailyBonus.h"
#include "rules/GameGlobals.h"
#include "rules/SavedValues.h"
#include "services/BridgeGlobals.h"
#include "services/CreateLabel.h"
#include "services/GoogleAnalytics.h"
#include "services/LinkSettings.h"
#include "menus/MoreAppBTNCommon.h"
#include "menus/SupportPopup.h"
#include "services/MultiLanguage.h"
#include "services/NodeBuilders.h"
#include "services/ScreenListeners.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"
#include "services/demoClass.h"
#include "engine/audio/Audio.h"
#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/Device.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/time/Actions.h"
#include "popups/PopupNodes.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

constexpr int kBackKey = 6;
// One step below full opacity: invisible to the eye, but enough to mark the title as already
// tapped.
constexpr std::uint8_t kTitleTapped = 254;
constexpr std::uint8_t kTitleIdle = 255;
const Color4B kWhite(255, 255, 255, 255);

// The one-piece titles of the other languages: image number and position (languages 1 to 7).
struct OnePiece {
  int image;
  Vec2 at;
};
// Indexed by language, and the image number is not always the same: language 4 uses image 5, 5
// uses 4, 6 uses 7 and 7 uses 6. Row 0 is a filler, as buildTitle assembles that title from
// pieces.
const OnePiece kOnePieces[8] = {{0, Vec2()},          {1, Vec2(428, 435)}, {2, Vec2(428, 429)}, {3, Vec2(428, 431)},
                                {5, Vec2(481, 432)},  {4, Vec2(446, 430)}, {7, Vec2(436, 425)}, {6, Vec2(446, 441)}};

// Takes 2.3 seconds and ends at normal scale, so repeats join without a jump.
engine::ActionInterval* squash() {
  return engine::Sequence::create(engine::ScaleTo::create(0.6f, 1.05f, 0.9f), engine::ScaleTo::create(0.7f, 0.9f, 1.0f),
                                  engine::ScaleTo::create(1.0f, 1.0f, 1.0f));
}

// Each round goes left and comes back, so the node ends where it began. shakes(5, 10.0f, 0.05f)
// lasts 5 * 2 * 0.05 = 0.5 seconds.
engine::ActionInterval* shakes(int times, float by, float step) {
  return engine::Repeat::create(engine::Sequence::create(engine::MoveBy::create(step, Vec2(-by, 0.0f)),
                                                         engine::MoveBy::create(step, Vec2(by, 0.0f))),
                                static_cast<unsigned>(times));
}

// One second of waiting, three blinks of 0.6 seconds, then fully visible at 2.8 seconds. The
// blinks end faded out, so without the last step the node would stay invisible.
engine::ActionInterval* blinkIn() {
  return engine::Sequence::create(
      engine::DelayTime::create(1.0f),
      engine::Repeat::create(engine::Sequence::create(engine::FadeIn::create(0.3f), engine::FadeOut::create(0.3f)), 3),
      engine::FadeIn::create(0.0f));
}

}  // namespace

engine::Scene* MainScreen::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (MainScreen* screen = create()) scene->addChild(screen);
  return scene;
}

MainScreen* MainScreen::create() { return engine::create<MainScreen>(); }

bool MainScreen::init() {
  if (!Layer::init()) return false;
  IsInAppOpen = 0;
  GoogleAnalytics::sendScreen("Reelhaven : MainScreen");
  demoClass::TamoPromotion_ShowHomeScreenPopup(false);
  demoClass::TamoPromotion_HideMoreButton();
  // With no level chosen, the map's popup chain skips rate-us and the prize wheel, which both need
  // a level above 0.
  CurrentLevel = -1;
  scheduleOnce([](float) { demoClass::TamoPromotion_ShowHomeScreenPopup(true); }, 1.0f, "MainScreen::homeScreen");
  if (MoreAppBTNCommon* moreApp = MoreAppBTNCommon::create()) {
    moreApp->button()->setPosition(MoreAppBTNCommon::kTitlePosition);
    addChild(moreApp, MoreAppBTNCommon::kZ);
  }
  buildHall();
  buildTitle();
  // Must follow buildHall and buildTitle, because it indexes the camera parts and the title pieces
  // they create.
  animate();
  // Otherwise a replay flag still set would make the map open a start popup when entered from the
  // title.
  saveBool("IsReplayFromFinish", false);
  const ScreenListeners listeners = installScreenListeners(this, {.enableDispatcher = true});
  _keyListener = listeners.keyboard;
  _touchListener = listeners.touch;
  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "MainScreen::Start_Vocal");
  if (takeDailyBonusOffer()) {
    // The tag is what onTouchesBegan and onKeyReleased look for to know that the bonus is still
    // up.
    if (DailyBonusPopup* bonus = DailyBonusPopup::create()) addChild(bonus, kBonusZ, kModalTag);
  }
  return true;
}

void MainScreen::buildHall() {
  _background = addFrameSprite(this, "MS_Background.png", Vec2(568, 320));
  // The decorations lie under the links, the title and the play button.
  addFrameSprite(this, "MS_Background_Light1.png", Vec2(277, 468));
  addFrameSprite(this, "MS_Background_Light2.png", Vec2(317, 495));
  const Vec2 chairs[5] = {Vec2(947, 237), Vec2(892, 271), Vec2(964, 364), Vec2(969, 417), Vec2(25, 233)};
  // Falling z values make each chair overlap the ones listed after it.
  const int chairZ[5] = {4, 3, 2, 1, 0};
  for (int i = 0; i < 5; ++i) addFrameSprite(this, formatText("MS_Chair_%d.png", i + 1), chairs[i], chairZ[i]);

  // Index 0 is the body and the other parts are its children, so they share its 1.4 scale and its
  // shaking.
  engine::Sprite* body = addFrameSprite(this, "MS_Camera_0.png", Vec2(211, 512));
  body->setScale(1.4f);
  _camera.push_back(body);
  const Vec2 places[9] = {Vec2(52, 100), Vec2(87, 95), Vec2(19, 108), Vec2(52, 105), Vec2(91, 92),
                          Vec2(22, 105), Vec2(86, 96), Vec2(20, 108), Vec2(190, 42)};
  // The fixed sizes tie this to ten parts: places has nine entries for parts 1 to 9, and
  // _camera[9] is used below. Parts 1, 5 and 6 get negative z values and lie behind the body.
  for (int i = 1; i < kCameraPieces; ++i) {
    const int z = i == 1 ? -5 : (i == 5 || i == 6 ? -6 : 0);
    _camera.push_back(addFrameSprite(body, formatText("MS_Camera_%d.png", i), places[i - 1], z));
  }
  // Hidden from the start because blinkIn waits a second before it first touches the opacity.
  _camera[9]->setOpacity(0);
  _privacy = engine::Label::createWithSystemFont("Privacy Policy", kSystemFontName, 30);
  if (_privacy) {
    _privacy->setTextColor(kWhite);
    _privacy->enableBold();
    _privacy->setAnchorPoint(Vec2(0.0f, 0.5f));
    _privacy->setPosition(Vec2(750, 595));
    addChild(_privacy, 10);
  }
  _support = addFileSprite(this, "SupportButton.png", Vec2(62, 584), 100);
  engine::Sprite* plate = addFileSprite(_support, "SupportButtonTag.png", Vec2(_support->getContentSize().width / 2.0f, -5));
  const Size plateSize = plate->getContentSize();
  if (engine::Label* support = CreateLabel(plate, MultiLanguage("SUPPORT"), "ARLRDBD.ttf", 35,
                                           Vec2(plateSize.width / 2.0f, plateSize.height / 2.0f + 6), Size(85, 30), kWhite)) {
    support->enableBold();
  }
  _play = addFrameSprite(this, "Ms_PlayButton.png", Vec2(132, 251));
  addFrameSprite(this, "Ms_PlayButtonTap.png", Vec2(255, 178));
}

void MainScreen::buildTitle() {
  // A language outside 0 to 7 falls back to 0, which also keeps the index into kOnePieces in
  // range.
  const int language = LanguageID >= 0 && LanguageID < 8 ? LanguageID : 0;
  if (language == 0) {
    engine::Sprite* base = addFrameSprite(this, formatText("Ms_Title_%s_%d_0.png", "IOS", 0), Vec2(497, 490));
    // Scale 0 hides the base and, through it, its child pieces until animate lets it grow. It must
    // be the first entry of _titlePieces, as animate and the touch code take front() for the base.
    base->setScale(0.0f);
    _titlePieces.push_back(base);
    struct Piece {
      const char* system;
      Vec2 at;
      int z;
    };
    // The system word is just part of the frame name; the mix is fixed and does not depend on the
    // platform the game runs on.
    const Piece pieces[6] = {{"IOS", Vec2(109, -52), 0},     {"ANDROID", Vec2(127, 124), -1},
                             {"ANDROID", Vec2(401, -115), 0}, {"IOS", Vec2(123, -6), 0},
                             {"IOS", Vec2(317, 150), 0},      {"IOS", Vec2(65, -148), -1}};
    for (int i = 0; i < 6; ++i) {
      engine::Sprite* piece =
          addFrameSprite(base, formatText("Ms_Title_%s_0_%d.png", pieces[i].system, i + 1), pieces[i].at, pieces[i].z);
      piece->setOpacity(0);
      // Moves this piece's reference point close to its right edge, so its listed position refers
      // to that point.
      if (i == 2) piece->setAnchorPoint(Vec2(0.98f, 0.6f));
      _titlePieces.push_back(piece);
    }
    return;
  }
  const OnePiece& title = kOnePieces[language];
  engine::Sprite* base = addFrameSprite(this, formatText("Ms_Title_%s_%d_0.png", "ANDROID", title.image), title.at);
  base->setScale(0.0f);
  _titlePieces.push_back(base);
}

void MainScreen::animate() {
  engine::Sprite* body = _camera[0];
  body->runAction(shakes(5, 5.0f, 0.05f));
  // Parts 5 and 8 turn one way and 6 and 7 the other, three degrees each hundredth of a second,
  // after half a second's wait.
  for (int i : {5, 8, 6, 7}) {
    engine::Sprite* piece = _camera[static_cast<std::size_t>(i)];
    const float degrees = i == 5 || i == 8 ? -3.0f : 3.0f;
    piece->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::RepeatForever::create(engine::RotateBy::create(0.01f, degrees))));
  }
  _camera[9]->runAction(blinkIn());

  engine::Sprite* base = _titlePieces.front();
  // After one second the title grows to full size during two hops, then shakes for half a second.
  // The callback at 2.5 seconds starts the endless squash as a separate action.
  base->runAction(engine::Sequence::create(
      engine::DelayTime::create(1.0f),
      engine::Spawn::create(engine::ScaleTo::create(1.0f, 1.0f), engine::JumpBy::create(1.0f, Vec2(0, 0), 50.0f, 2)),
      shakes(5, 10.0f, 0.05f),
      engine::CallFunc::create([base] {
        base->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::DelayTime::create(3.0f), squash())));
      })));
  // The base is in this list too. While it blinks its opacity is below full, and the title tap,
  // which asks for exactly kTitleIdle, does not respond.
  for (engine::Sprite* piece : _titlePieces) piece->runAction(blinkIn());
  _play->runAction(engine::RepeatForever::create(engine::Sequence::create(squash(), engine::DelayTime::create(1.0f))));
}

void MainScreen::update(float) {}

void MainScreen::EnabledKeyBack() {
  if (_keyListener) _keyListener->setEnabled(true);
}

void MainScreen::Start_Vocal() { engine::Audio::instance().playBackgroundMusic("main screen music.mp3", true); }

void MainScreen::onKeyReleased(engine::KeyCode key, engine::Event*) {
  if (static_cast<int>(key) != kBackKey || getChildByTag(kModalTag)) return;
  demoClass::getInstance();
}

bool MainScreen::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  const Vec2 world = touch->getLocation();
  _touchPoint = convertToNodeSpace(world);
  // The day's bonus is counted when its popup is built; no tap may leave before it is collected.
  if (getChildByTag(kModalTag)) return true;
  // Play has been tapped and the change to the map is pending; swallowing further taps keeps it
  // from being started twice.
  if (_background->getNumberOfRunningActions() > 0) return true;
  // The support button and the privacy link wait while the daily bonus shows, so a quick tap cannot
  // open a popup or a page behind it.
  const bool bonusShowing = getChildByTag(kModalTag) != nullptr;
  if (!bonusShowing && isTapped(_support, world)) {
    TapSound();
    if (SupportPopup* popup = SupportPopup::create()) addChild(popup, SupportPopup::kZ);
  }
  // The label is checked first because buildHall carries on without it when the system font label
  // cannot be created.
  if (!bonusShowing && _privacy && isTapped(_privacy, world)) {
    TapSound();
    engine::Device::instance().openURL(link_settings::privacyPolicyLink);
  }
  engine::Sprite* base = _titlePieces.front();
  for (engine::Sprite* piece : _titlePieces) {
    // A tap on any piece wobbles the whole title through its base. The opacity works as a lock:
    // 254 until the delay is over, then the instant fade-in restores 255 and the next tap counts.
    if (!isTapped(piece, world) || base->getOpacity() != kTitleIdle) continue;
    base->setOpacity(kTitleTapped);
    TapEffect(base);
    base->runAction(engine::Sequence::create(engine::DelayTime::create(kWobbleSeconds), engine::FadeIn::create(0.0f)));
    return true;
  }
  if (isTapped(_play, world)) {
    TapEffect(_play);
    playSFX("level complete star.mp3");
    AddParticle(this, "TapParticle2.plist", _play->getPosition(), false, true, 0);
    // The wait leaves time for the tap effect. The background runs no other action, so its action
    // count tells exactly whether the screen is about to leave.
    _background->runAction(engine::Sequence::create(engine::DelayTime::create(kPlayWait),
                                                    engine::CallFunc::create([this] { goToMap(); })));
  }
  return true;
}

// Creating the map runs its whole init, popup chain included, before the transition begins. If
// that gives no scene the title stays, and with the background's action finished, play can be
// tapped again.
void MainScreen::goToMap() {
  engine::Scene* map = LevelScreen::createScene();
  if (!map) return;
  auto* director = engine::Director::getInstance();
  if (isshowFullAdAtLevelScreenFromService) {
    demoClass::ShowFullScreenAd();
    director->replaceScene(engine::TransitionFade::create(kAdFadeSeconds, map));
  } else {
    director->replaceScene(engine::TransitionIris::create(kIrisSeconds, map));
  }
}

void MainScreen::onTouchesMoved(engine::Touch* touch, engine::Event*) { _touchPoint = convertTouchToNodeSpace(touch); }

void MainScreen::onTouchesEnded(engine::Touch* touch, engine::Event*) { _touchPoint = convertTouchToNodeSpace(touch); }
