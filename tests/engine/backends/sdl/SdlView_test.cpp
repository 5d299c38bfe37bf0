// The window's input on SDL's dummy video driver: synthetic mouse, key and window events become
// touches in design units, the back key, and the application's background and foreground calls.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/backends/sdl/SdlView.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessFixture.h"

namespace engine {
namespace {

// Constructing one is enough for the view's background and foreground calls to reach it; the test
// never launches it.
class CountingApp : public Application {
 public:
  int background = 0, foreground = 0;
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { ++background; }
  void applicationWillEnterForeground() override { ++foreground; }
};

class SdlViewTest : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // Has to be set before the video subsystem starts, because SDL picks its driver then.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SdlView::create("test", 568, 320);  // half the design size: points scale by two
    ASSERT_NE(window, nullptr) << "the SDL window could not be created on the dummy driver";
    // The fixture's own reference keeps the window usable until TearDown, whatever the director
    // does with its own.
    window->retain();
    window->setDesignResolutionSize(1136, 640, ResolutionPolicy::EXACT_FIT);
    director().setOpenGLView(window);
    Scene* scene = Scene::create();
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* t, Event*) {
      log.push_back({'b', t->getLocation()});
      return true;
    };
    touches->onTouchMoved = [this](Touch* t, Event*) { log.push_back({'m', t->getLocation()}); };
    touches->onTouchEnded = [this](Touch* t, Event*) { log.push_back({'e', t->getLocation()}); };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
    auto* keys = EventListenerKeyboard::create();
    // The comparison adds 1 for the back key and 0 for other keys.
    keys->onKeyReleased = [this](KeyCode k, Event*) { backs += k == KeyCode::KEY_BACK; };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    runScene(scene);
  }
  void TearDown() override {
    // The director lets go first, then the fixture's reference, then the video subsystem, which
    // the window needs while it exists. The null check is for a SetUp that stopped at an
    // assertion.
    director().reset();
    if (window) window->release();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    HeadlessFixture::TearDown();
  }

  // SDL_PushEvent copies the event into SDL's queue, so a local is enough; the tests see the
  // effect after pollEvents.
  void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      // Claims the left button for each motion, also the one a test pushes after the release, so
      // this mask alone must not make a touch.
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }
  void key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    push(e);
  }
  void windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    push(e);
  }

  struct Seen {
    char kind;
    Vec2 at;
  };
  SdlView* window = nullptr;
  std::vector<Seen> log;
  int backs = 0;
};

TEST_F(SdlViewTest, MouseIsOneTouchInDesignUnits) {
  // The window is half the design size and y is flipped: (50, 300) becomes 50 * 2 = 100 and (320 -
  // 300) * 2 = 40.
  mouse(SDL_MOUSEBUTTONDOWN, 50, 300);  // window pixels, y down
  mouse(SDL_MOUSEMOTION, 60, 290);
  mouse(SDL_MOUSEBUTTONUP, 70, 280);
  mouse(SDL_MOUSEMOTION, 80, 270);  // no button held: not a touch
  window->pollEvents();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].kind, 'b');
  EXPECT_TRUE(log[0].at.equals({100, 40}, 0.01f));
  EXPECT_EQ(log[1].kind, 'm');
  EXPECT_TRUE(log[1].at.equals({120, 60}, 0.01f));
  EXPECT_EQ(log[2].kind, 'e');
  EXPECT_TRUE(log[2].at.equals({140, 80}, 0.01f));
}

TEST_F(SdlViewTest, EscapeAndBackspaceAreTheBackKey) {
  // The letter is a control: three keys are released and two of them count.
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_a}) {
    key(SDL_KEYDOWN, k);
    key(SDL_KEYUP, k);
  }
  window->pollEvents();
  EXPECT_EQ(backs, 2);
}

TEST_F(SdlViewTest, MinimiseAndRestoreAreBackgroundAndForegroundAndCloseQuits) {
  CountingApp app;
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);  // once per minimise
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  window->pollEvents();
  EXPECT_EQ(app.background, 1);
  EXPECT_EQ(app.foreground, 1);
  // Asked before the quit event is pushed, so minimising alone must not count as closing.
  EXPECT_FALSE(window->windowShouldClose());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  window->pollEvents();
  EXPECT_TRUE(window->windowShouldClose());
}

}  // namespace
}  // namespace engine
