/*
 * Chooses a level, stores it in the globals and opens its start popup over a plain background.
 * createScene picks the level itself, createSceneForLevel takes it from the caller, and both then
 * go through openLevel. The choice must be finished before openLevel runs, because the next and
 * replay cases read CurrentLevel and openLevel overwrites it. A tap enters the same path with the
 * reached level.
 */
#include "StandInScene.h"

#include <cstdlib>
#include <string>

#include "GameGlobals.h"
#include "GoogleAnalytics.h"
#include "Progress.h"
#include "SavedValues.h"
#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/LaunchArguments.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"

namespace {
constexpr int kLevelsPerArea = 48;
constexpr const char* kBackgroundFrame = "Phase1_Bg.png";
constexpr const char* kNextKey = "IsNextTapped";
constexpr const char* kReplayKey = "IsReplayFromFinish";

engine::Scene* sceneWith(StandInScene* layer) {
  engine::Scene* scene = engine::Scene::create();
  if (!scene || !layer) return scene;
  scene->addChild(layer);
  return scene;
}
}  // namespace

// A boundary level belongs to the lower area: 48 gives 1 and 96 gives 2. Anything below 1 also
// gives 1.
int StandInScene::phaseOfLevel(int level) { return level > 2 * kLevelsPerArea ? 3 : (level > kLevelsPerArea ? 2 : 1); }

int StandInScene::launchLevel() {
  const std::string value = engine::LaunchArguments::valueOf(kLevelOption);
  if (value.empty()) return 0;
  char* end = nullptr;
  const long level = std::strtol(value.c_str(), &end, 10);
  // strtol leaves `end` at the start when it read no number and at the first unread character
  // otherwise, so "12" passes while "abc" and "12x" are refused. The range is tested on the long
  // value, so the later cast to int loses nothing.
  if (end == value.c_str() || *end != '\0' || level < 1 || level > kLaunchLevelLimit) {
    engine::log("--level takes a level from 1 to %d, not \"%s\"", kLaunchLevelLimit, value.c_str());
    return 0;
  }
  return static_cast<int>(level);
}

StandInScene* StandInScene::create() { return engine::create<StandInScene>(); }

bool StandInScene::init() {
  if (!Layer::init()) return false;
  setName(kName);
  GoogleAnalytics::sendScreen("Reelhaven : StandInScene");
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kBackgroundFrame)) {
    background->setPosition(window.width / 2.0f, window.height / 2.0f);
    addChild(background, -1);
  }
  auto* touch = engine::EventListenerTouchOneByOne::create();
  // Returning false declines the touch, so a tap that begins under an open popup does not reach
  // the end handler. That handler tests again because a popup may have opened since the touch
  // began.
  touch->onTouchBegan = [this](engine::Touch*, engine::Event*) { return getChildByTag(TAG_START_POPUP) == nullptr; };
  touch->onTouchEnded = [this](engine::Touch*, engine::Event*) {
    if (!getChildByTag(TAG_START_POPUP)) openLevel(getReachLevel());
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
  return true;
}

LevelStartPopup* StandInScene::openLevel(int level) {
  // Clamping also covers going on from the last level: after 144, createScene asks for 145 and 144
  // opens again.
  if (level < 1) level = 1;
  if (level > kLastLevel) level = kLastLevel;
  CurrentLevel = level;
  CurrentPhase = phaseOfLevel(level);
  LevelStartPopup* popup = LevelStartPopup::create();
  if (!popup) return nullptr;
  addChild(popup, Z_MENU_POPUP, TAG_START_POPUP);
  popup->ShowPopup();
  return popup;
}

engine::Scene* StandInScene::createScene() {
  StandInScene* layer = create();
  if (!layer) return nullptr;
  static bool launchLevelTaken = false;
  const int fromLaunch = launchLevelTaken ? 0 : launchLevel();
  launchLevelTaken = true;
  // The level result popup leaves `CurrentLevel` as the global number of the level just played.
  int level = getReachLevel();
  // A launch level wins without the stored keys being read, so a key that is set stays set for the
  // next call.
  if (fromLaunch > 0) {
    level = fromLaunch;
  } else if (savedBool(kNextKey)) {
    saveBool(kNextKey, false);
    level = CurrentLevel + 1;
  } else if (savedBool(kReplayKey)) {
    saveBool(kReplayKey, false);
    level = CurrentLevel;
  }
  layer->openLevel(level);
  return sceneWith(layer);
}

engine::Scene* StandInScene::createSceneForLevel(int level) {
  StandInScene* layer = create();
  if (!layer) return nullptr;
  layer->openLevel(level);
  return sceneWith(layer);
}
