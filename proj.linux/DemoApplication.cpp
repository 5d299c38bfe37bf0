/*
 * Builds a scene in code from one generated ball texture and starts it. Launch makes sure the
 * director has a view, sets the design size on it, then runs the scene. Three sprites share the
 * texture, and the touch and key listeners are tied to nodes of that same scene.
 */
#include "DemoApplication.h"

#include <cmath>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/time/ActionComposites.h"
#include "engine/time/ActionIntervalTransforms.h"

using namespace engine;

namespace {

constexpr int kBallPixels = 96;

// A round picture with a soft edge and a lighter band, so rotation and tint show.
Texture2D* makeBallTexture() {
  std::vector<std::uint8_t> rgba(kBallPixels * kBallPixels * 4);
  for (int y = 0; y < kBallPixels; ++y) {
    for (int x = 0; x < kBallPixels; ++x) {
      // Pixel centres map to the range -0.5 to 0.5, so the ball is centred whatever its size: x =
      // 0 gives 0.5 / 96 - 0.5, about -0.495.
      const float dx = (x + 0.5f) / kBallPixels - 0.5f, dy = (y + 0.5f) / kBallPixels - 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      std::uint8_t* p = &rgba[(y * kBallPixels + x) * 4];
      // Covers the 16 middle rows, y = 40 to 55.
      const bool band = std::fabs(dy) < 0.08f;
      p[0] = band ? 255 : 230;
      p[1] = band ? 240 : 120;
      p[2] = band ? 200 : 40;
      // Alpha falls from 255 to 0 between radius 0.46 and 0.5, with no jump at either end: d =
      // 0.48 gives 0.02 * 25 * 255, about 127.
      p[3] = d < 0.46f ? 255 : d < 0.5f ? static_cast<std::uint8_t>((0.5f - d) * 25.0f * 255.0f) : 0;
    }
  }
  auto* texture = new Texture2D();
  if (!texture->init(rgba.data(), kBallPixels, kBallPixels)) {
    // The texture is not yet in the autorelease pool here, so this reference must be dropped by
    // hand.
    texture->release();
    return nullptr;
  }
  texture->autorelease();
  return texture;
}

Scene* makeDemoScene() {
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B(24, 40, 72, 255)));
  Texture2D* ball = makeBallTexture();
  // Without a texture the scene is the backdrop alone; the sprites and listeners below are not
  // made.
  if (!ball) return scene;

  Sprite* spinner = Sprite::createWithTexture(ball);
  // Positions are in the 1136 x 640 design space: this sprite and the tinted one sit 200 either
  // side of the centre (568, 320).
  spinner->setPosition(368, 320);
  spinner->setScale(2.0f);
  spinner->runAction(RepeatForever::create(RotateBy::create(2.0f, 360.0f)));
  scene->addChild(spinner);

  Sprite* tinted = Sprite::createWithTexture(ball);
  tinted->setPosition(768, 320);
  tinted->setScale(1.5f, 2.5f);
  tinted->setColor(Color3B(100, 200, 255));
  tinted->setOpacity(160);
  scene->addChild(tinted);

  Sprite* follower = Sprite::createWithTexture(ball);
  follower->setPosition(568, 120);
  follower->setColor(Color3B::GREEN);
  follower->setGlobalZOrder(10);
  scene->addChild(follower);

  auto* touch = EventListenerTouchOneByOne::create();
  // There is no hit test: a touch anywhere moves the sprite there and is accepted. The lambdas
  // hold a bare pointer, so they must not run after the sprite is gone.
  touch->onTouchBegan = [follower](Touch* t, Event*) {
    follower->setPosition(t->getLocation());
    return true;
  };
  touch->onTouchMoved = [follower](Touch* t, Event*) { follower->setPosition(t->getLocation()); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, follower);

  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [](KeyCode key, Event*) {
    if (key == KeyCode::KEY_BACK) Director::getInstance()->end();
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
  return scene;
}

}  // namespace

bool DemoApplication::applicationDidFinishLaunching() {
  Director* director = Director::getInstance();
  View* view = director->getOpenGLView();
  // A view that is already set is kept; one must exist before the design size can be set.
  if (!view) {
    view = View::create("demo");
    director->setOpenGLView(view);
  }
  view->setDesignResolutionSize(1136, 640, ResolutionPolicy::EXACT_FIT);
  director->runWithScene(makeDemoScene());
  return true;
}
