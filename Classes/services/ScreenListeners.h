#pragma once
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"

// The listeners every scene, display, overlay and character registers when it is built: a keyboard
// listener, created disabled, that the owner's `EnabledKeyBack` switches on once `keyBackDelay` seconds
// have passed, and a one-by-one touch listener bound to the owner's onTouchesBegan, onTouchesMoved and
// onTouchesEnded. The back key does nothing unless the owner has an onKeyReleased of its own.
struct ScreenListeners {
  engine::EventListenerKeyboard* keyboard = nullptr;
  engine::EventListenerTouchOneByOne* touch = nullptr;
};

struct ScreenListenerOptions {
  bool swallowTouches = false;
  // Switches the whole event dispatcher on as well (scenes and mini-games do when they are built).
  bool enableDispatcher = false;
  float keyBackDelay = 1.0f;
  const char* keyBackTimer = "EnabledKeyBack";
};

template <class Owner>
ScreenListeners installScreenListeners(Owner* owner, const ScreenListenerOptions& options = {}) {
  ScreenListeners listeners;
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();

  listeners.keyboard = engine::EventListenerKeyboard::create();
  if constexpr (requires(engine::KeyCode key, engine::Event* event) { owner->onKeyReleased(key, event); }) {
    listeners.keyboard->onKeyReleased = [owner](engine::KeyCode key, engine::Event* event) {
      owner->onKeyReleased(key, event);
    };
  } else {
    listeners.keyboard->onKeyReleased = [](engine::KeyCode, engine::Event*) {};
  }
  listeners.keyboard->setEnabled(false);
  dispatcher->addEventListenerWithSceneGraphPriority(listeners.keyboard, owner);
  // The map spells its switch EnableKeyBack; every other owner EnabledKeyBack.
  owner->scheduleOnce(
      [owner](float) {
        if constexpr (requires { owner->EnabledKeyBack(); }) {
          owner->EnabledKeyBack();
        } else {
          owner->EnableKeyBack();
        }
      },
      options.keyBackDelay, options.keyBackTimer);

  listeners.touch = engine::EventListenerTouchOneByOne::create();
  listeners.touch->setSwallowTouches(options.swallowTouches);
  listeners.touch->onTouchBegan = [owner](engine::Touch* t, engine::Event* e) { return owner->onTouchesBegan(t, e); };
  listeners.touch->onTouchMoved = [owner](engine::Touch* t, engine::Event* e) { owner->onTouchesMoved(t, e); };
  listeners.touch->onTouchEnded = [owner](engine::Touch* t, engine::Event* e) { owner->onTouchesEnded(t, e); };
  dispatcher->addEventListenerWithSceneGraphPriority(listeners.touch, owner);
  if (options.enableDispatcher) dispatcher->setEnabled(true);
  return listeners;
}
