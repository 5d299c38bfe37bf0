/*
 * Shows one picture over the window, then after a fixed delay loads what later screens draw from
 * and switches scene. init places the picture and schedules the loading step once; RunMyScene does
 * the loading in a single call. The order inside that step matters: the key parts are set before
 * the atlases are loaded, and the coin frames are looked up in the cache after the atlases have
 * filled it.
 */
#include "SplashScreen.h"

#include <string>

#include "BuildSettings.h"
#include "rules/LaunchGlobals.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "services/TextFormat.h"
#include "services/demoClass.h"
#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/resources/Animation.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureArchive.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kSplashImage = "Splash.png";
constexpr const char* kCoinFrameName = "Common_MoveCoinAnim%d.png";
constexpr float kLongSide = 1136.0f;
constexpr float kShortSide = 640.0f;

}  // namespace

engine::Scene* SplashScreen::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (SplashScreen* layer = engine::create<SplashScreen>()) scene->addChild(layer);
  return scene;
}

bool SplashScreen::init() {
  if (!Layer::init()) return false;
  demoClass::TamoPromotion_HideMoreButton();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  _splash = engine::Sprite::create(kSplashImage);
  if (_splash) {
    _splash->setPosition(window.width / 2.0f, window.height / 2.0f);
    // The axes are stretched separately to fill the window, with the design size turned to match
    // it. A 2272 x 1280 window gives 2272 / 1136 = 2 and 1280 / 640 = 2; a 640 x 1136 window gives
    // 1 and 1.
    _splash->setScale(window.width / (window.width < window.height ? kShortSide : kLongSide),
                      window.height / (window.width > window.height ? kShortSide : kLongSide));
    addChild(_splash);
  }
  scheduleOnce(&SplashScreen::RunMyScene, kShowSeconds);
  return true;
}

void SplashScreen::RunMyScene(float) {
  for (int i = 0; i < engine::TextureArchive::kKeyParts; ++i) {
    engine::TextureArchive::setKeyPart(i, build_settings::kTextureKey[i]);
  }
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
  // A missing atlas is logged by the cache; its frames are then absent and their sprites empty.
  for (const char* atlas : kAtlases) (void)cache.addSpriteFramesWithFile(atlas);
  frameCache = &cache;
  // Held for the whole run; a second loading step (tests) replaces the first animation.
  if (AnimCoin) AnimCoin->release();
  AnimCoin = engine::Animation::create();
  AnimCoin->retain();
  AnimCoin->setDelayPerUnit(kCoinFrameSeconds);
  // Frame names count from 1 to 11; at 0.05 s each they make 0.55 s of animation.
  for (int frame = 1; frame <= kCoinFrames; ++frame) {
    AnimCoin->addSpriteFrame(cache.getSpriteFrameByName(formatText(kCoinFrameName, frame)));
  }
  // `--level N` opens the map with level N's start popup; otherwise the title comes first.
  const int launchLevel = LevelScreen::takeLaunchLevel();
  engine::Scene* next = launchLevel > 0 ? LevelScreen::createSceneOpeningLevel(launchLevel) : MainScreen::createScene();
  if (next) engine::Director::getInstance()->replaceScene(next);
}
