/*
 * Launches an application through a recording subclass and checks the order of its start-up calls
 * and that it is the current application only while it exists. The launch creates a view when the
 * director has none; that view comes from an installed factory or, without one, is a headless view
 * of the design size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "support/HeadlessFixture.h"

namespace {

using namespace engine;

class RecordingApp : public Application {
 public:
  void initGLContextAttrs() override {
    calls.push_back("attrs");
    GLContextAttrs attrs;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
  }
  bool applicationDidFinishLaunching() override {
    calls.push_back("launch");
    // The game's launch: make the view when the director has none.
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(View::create("game"));
    director->getOpenGLView()->setDesignResolutionSize(1136, 640, ResolutionPolicy::EXACT_FIT);
    return true;
  }
  std::vector<std::string> calls;
};

class Launch : public engine_test::HeadlessFixture {
 protected:
  void TearDown() override {
    // The factory is shared by the whole process and the test's lambda refers to its local list,
    // so it must not outlast the test.
    View::setFactory(nullptr);
    HeadlessFixture::TearDown();
  }
};

TEST_F(Launch, AttributesThenLaunchAndTheViewComesFromTheFactory) {
  // Takes away the fixture's view, so the launch has to create one through the factory.
  director().setOpenGLView(nullptr);
  std::vector<std::string> made;
  View::setFactory([&](const std::string& name) {
    made.push_back(name);
    View* view = new View();
    view->setFrameSize(2400, 1080);
    view->autorelease();
    return view;
  });
  {
    RecordingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    EXPECT_TRUE(app.launch());
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch"}));
  }
  EXPECT_EQ(Application::getInstance(), nullptr);
  EXPECT_EQ(made, (std::vector<std::string>{"game"}));
  // The frame keeps the factory's 2400 x 1080 while the window size reports the design size.
  EXPECT_EQ(director().getOpenGLView()->getFrameSize(), Size(2400, 1080));
  EXPECT_EQ(director().getWinSize(), Size(1136, 640));
}

TEST_F(Launch, WithoutAFactoryTheViewIsHeadless) {
  View* view = View::create("plain");
  EXPECT_EQ(view->getFrameSize(), Size(1136, 640));
}

}  // namespace
