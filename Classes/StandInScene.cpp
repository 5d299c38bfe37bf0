#include "StandInScene.h"

#include "CreateLabel.h"
#include "GoogleAnalytics.h"
#include "TextFormat.h"
#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kBackgroundFrame = "Phase1_Bg.png";
constexpr const char* kTitleFont = "alpha_echo.ttf";
constexpr float kTitleFontSize = 48.0f;
constexpr int kFirstLevel = 1;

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
  CreateLabel(this, formatText("Level %d", kFirstLevel), kTitleFont, kTitleFontSize,
              engine::Vec2(window.width / 2.0f, window.height - 60.0f), engine::Size::ZERO,
              engine::Color4B(255, 255, 255, 255), 1, -1);
  return true;
}
