#include "StandInScene.h"

#include "CreateLabel.h"
#include "GameGlobals.h"
#include "GoogleAnalytics.h"
#include "Progress.h"
#include "TextFormat.h"
#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"

namespace {

constexpr const char* kBackgroundFrame = "Phase1_Bg.png";
constexpr const char* kTitleFont = "alpha_echo.ttf";
constexpr float kTitleFontSize = 48.0f;
constexpr float kTitleFromTop = 60.0f;
constexpr int kLevelsPerArea = 48;

// The play area of a map level: 1 up to level 48, 2 up to 96, else 3.
int phaseOfMapLevel(int level) { return level <= kLevelsPerArea ? 1 : level <= 2 * kLevelsPerArea ? 2 : 3; }

}  // namespace

engine::Scene* StandInScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (StandInScene* layer = engine::create<StandInScene>()) scene->addChild(layer);
  return scene;
}

bool StandInScene::init() {
  if (!Layer::init()) return false;
  GoogleAnalytics::sendScreen("Reelhaven : StandInScene");
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kBackgroundFrame)) {
    background->setPosition(window.width / 2.0f, window.height / 2.0f);
    addChild(background);
  }
  CreateLabel(this, formatText("Level %d", getReachLevel()), kTitleFont, kTitleFontSize,
              engine::Vec2(window.width / 2.0f, window.height - kTitleFromTop), engine::Size::ZERO,
              engine::Color4B(255, 255, 255, 255), 1, -1);
  auto* touch = engine::EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [this](engine::Touch*, engine::Event*) { return getChildByTag(TAG_START_POPUP) == nullptr; };
  touch->onTouchEnded = [this](engine::Touch*, engine::Event*) { OpenStartPopup(); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
  return true;
}

void StandInScene::OpenStartPopup() {
  if (getChildByTag(TAG_START_POPUP)) return;
  CurrentLevel = getReachLevel();
  CurrentPhase = phaseOfMapLevel(CurrentLevel);
  LevelStartPopup* popup = LevelStartPopup::create();
  if (!popup) return;
  addChild(popup, Z_MENU_POPUP, TAG_START_POPUP);
  popup->ShowPopup();
}
