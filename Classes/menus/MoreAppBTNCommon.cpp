/*
 * Polls the host's globals once a frame until there is a picture to show, then stops polling. init
 * builds the parked, hidden sprite, registers the touch listener and schedules update; update
 * makes the one-way step from waiting to showing. The flag _showing links the two paths: it ends
 * the polling and opens the hit test in onTouchesBegan. Touch points are converted to this layer's
 * space, the space in which the button is positioned.
 */
#include "menus/MoreAppBTNCommon.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "services/BridgeGlobals.h"
#include "services/demoClass.h"

MoreAppBTNCommon* MoreAppBTNCommon::create() { return engine::create<MoreAppBTNCommon>(); }

bool MoreAppBTNCommon::init() {
  if (!Layer::init()) return false;
  setName("MoreAppBTNCommon");
  demoClass::TamoPromotion_ShowHomeScreenPopup(false);
  demoClass::TamoPromotion_HideMoreButton();
  _button = engine::Sprite::create();
  _button->setPosition(kParked);
  _button->setVisible(false);
  _button->setGlobalZOrder(kButtonGlobalZ);
  addChild(_button, kButtonZ);

  // Not swallowing: the screen below gets every touch too.
  _touch = engine::EventListenerTouchOneByOne::create();
  _touch->setSwallowTouches(false);
  _touch->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchesBegan(t, e); };
  _touch->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchesMoved(t, e); };
  _touch->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchesEnded(t, e); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touch, this);
  scheduleUpdate();
  return true;
}

void MoreAppBTNCommon::update(float) {
  if (_showing || !isMoreAppShowFromService) return;
  // A path that already failed to decode is skipped, so a bad file is not loaded and logged again
  // on every frame.
  if (MoreAppPath.empty() || MoreAppPath == _brokenPath) return;
  if (!engine::FileUtils::getInstance().isFileExist(MoreAppPath)) return;
  _button->setTexture(MoreAppPath);
  // A missing sprite frame after setTexture is the sign that the file exists but could not be
  // decoded.
  if (!_button->getSpriteFrame()) {
    engine::log("MoreAppBTNCommon: the picture %s does not decode; the button stays hidden", MoreAppPath.c_str());
    _brokenPath = MoreAppPath;
    return;
  }
  _button->setVisible(true);
  _showing = true;
  // From here on, later changes to MoreAppPath or to the host's flag no longer affect the button.
  unscheduleUpdate();
}

bool MoreAppBTNCommon::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  _touchPoint = convertTouchToNodeSpace(touch);
  // Until its picture is set the button has no size and nothing may hit it, not even a touch on the
  // very point where it waits.
  if (_showing && _button->getBoundingBox().containsPoint(_touchPoint)) {
    engine::log("imgMoreAppBTN Touch");
    // The click fires when the finger goes down, so sliding off the button before lifting does not
    // cancel it.
    demoClass::MoreAppBTNOnClickListener(false);
  }
  // Returning true even on a miss keeps the touch claimed, which is what brings its move and end
  // events here.
  return true;
}

void MoreAppBTNCommon::onTouchesMoved(engine::Touch* touch, engine::Event*) {
  _touchPoint = convertTouchToNodeSpace(touch);
}

void MoreAppBTNCommon::onTouchesEnded(engine::Touch* touch, engine::Event*) {
  _touchPoint = convertTouchToNodeSpace(touch);
  engine::log("%f,%f", static_cast<double>(_touchPoint.x), static_cast<double>(_touchPoint.y));
}
