/*
 * Launches the game and silences it while it is in the background. The launch fills the saved
 * flags, globals, language dictionary and view settings first and runs the splash scene last, so
 * that scene starts with them in place. The two background handlers undo each other through the
 * shared director and audio objects, and the `music` and `effects` globals decide which volume
 * comes back.
 */
#include "AppDelegate.h"

#include "services/BridgeSettings.h"
#include "rules/ConfigDefaults.h"
#include "rules/GameGlobals.h"
#include "services/GoogleAnalytics.h"
#include "rules/LaunchGlobals.h"
#include "services/MultiLanguage.h"
#include "rules/SavedValues.h"
#include "SplashScreen.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"

namespace {

constexpr const char* kViewName = "Reelhaven";
constexpr const char* kLanguageDictionary = "MultiLanguage.plist";
constexpr float kDesignWidth = 1136.0f;
constexpr float kDesignHeight = 640.0f;
constexpr double kFrameInterval = 1.0 / 60.0;

}  // namespace

void AppDelegate::initGLContextAttrs() {
  engine::GLContextAttrs attrs;
  attrs.redBits = 8;
  attrs.greenBits = 8;
  attrs.blueBits = 8;
  attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  attrs.multisamplingCount = 0;
  setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  engine::View* view = director->getOpenGLView();
  // A view the director already holds is kept; only a missing one is created and handed over.
  if (!view) {
    view = engine::View::create(kViewName);
    director->setOpenGLView(view);
  }
  // The level map makes its level generator once per run while this is false.
  saveBool("IsStartPOpupOpen", false);
  // Written for the host's Java side, which may read the shared store; nothing here reads them.
  saveFloat("AdScaleRatio", 1.0f);
  saveFloat("Scale_Ratio", 1.0f);
  saveBool("Ad_Gravity_Bottom", true);
  GoogleAnalytics::setTrackerWithTrackingId(bridge_settings::kAnalyticsTrackerId);
  isIphone5 = true;
  I5_Width = kTallScreenOffset;
  // A missing dictionary leaves it empty: every text then shows its English key.
  (void)loadLanguageDictionary(kLanguageDictionary);
  director->setDisplayStats(false);
  director->setAnimationInterval(kFrameInterval);
  // EXACT_FIT scales each axis on its own, so the design area fills the screen without borders but
  // may look stretched: 1024 x 768 gives about 0.90 across and 1.2 down.
  view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::EXACT_FIT);
  InitializeDefaultConfig();
  LeaderboardId = bridge_settings::kLeaderboardId;
  director->runWithScene(SplashScreen::createScene());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::getInstance()->pause();
  engine::Audio& audio = engine::Audio::instance();
  audio.pauseAllEffects();
  audio.setEffectsVolume(0.0f);
  audio.setBackgroundMusicVolume(0.0f);
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::getInstance()->resume();
  engine::Audio& audio = engine::Audio::instance();
  audio.resumeAllEffects();
  // A volume whose switch is not 1 stays at the 0 set on leaving, so code that turns the switch on
  // later has to raise it.
  if (music == 1) audio.setBackgroundMusicVolume(1.0f);
  if (effects == 1) audio.setEffectsVolume(1.0f);
}
