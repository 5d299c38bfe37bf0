// Mid-frames of the scene transitions, drawn by the director through the CPU renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "support/HeadlessFixture.h"
#include "support/Screenshot.h"

namespace engine {
namespace {

Scene* filledScene(const Color4B& color) {
  Scene* scene = Scene::create();
  // A layer made without a size fills the design area, which is why the corner probes see its
  // colour too.
  scene->addChild(LayerColor::create(color));
  return scene;
}

struct Probe {
  Vec2 point;
  Color4B expected;
};

struct MidFrameCase {
  std::string name;
  bool iris;
  double secondsIn;  // of a 1 s transition
  std::vector<Probe> probes;
};

// The fixture already brings the test base class, so the parameter is added through the interface.
// TestWithParam would bring in that base a second time.
class TransitionMidFrame : public engine_test::HeadlessFixture,
                           public ::testing::WithParamInterface<MidFrameCase> {
 protected:
  SoftwareRenderer renderer;
};

const Vec2 kCentre{568, 320};
const Vec2 kCorner{10, 10};

TEST_P(TransitionMidFrame, ShowsTheRightSceneUnderTheRightOverlay) {
  const MidFrameCase& c = GetParam();
  director().setRenderer(&renderer);
  runScene(filledScene(Color4B::WHITE));
  Scene* incoming = filledScene(Color4B::RED);
  // The two create calls return different pointer types, and the conditional needs a common one,
  // hence the casts.
  director().replaceScene(c.iris ? static_cast<Scene*>(TransitionIris::create(1.0f, incoming))
                                 : static_cast<Scene*>(TransitionFade::create(1.0f, incoming)));
  step();  // the transition starts
  // Only the frame under test is drawn, as a screenshot would be.
  director().setDrawingEnabled(false);
  // Stops one step short of the wanted time, so that the step below, with drawing back on, lands
  // on it: for 0.25 the director advances 0.25 - kStep and then kStep.
  advance(c.secondsIn - kStep);
  director().setDrawingEnabled(true);
  step();
  // Makes sure the frame belongs to the transition and not to the incoming scene running by
  // itself.
  ASSERT_TRUE(director().isInTransition());
  for (const Probe& p : c.probes) {
    const Color4B got = renderer.pixelAtDesignPoint(p.point);
    // Over a 1 s fade the opacity moves 2 x 255 = 510 levels a second, so 12 levels allow for
    // about 0.02 s of drift in the step times.
    EXPECT_NEAR(got.r, p.expected.r, 12) << "at (" << p.point.x << ", " << p.point.y << ")";
    EXPECT_NEAR(got.g, p.expected.g, 12) << "at (" << p.point.x << ", " << p.point.y << ")";
    EXPECT_NEAR(got.b, p.expected.b, 12) << "at (" << p.point.x << ", " << p.point.y << ")";
  }
  // The renderer is a member of this class and is destroyed before the fixture base, so the
  // director must let go of it first.
  director().setRenderer(nullptr);
}

// At a quarter the fade's opacity is 0.5, which turns white into 128. At three quarters the same
// darkness lies over the red scene, giving (128, 0, 0). The iris has a radius of about 327 at both
// times, so 300 from the centre is still uncovered.
INSTANTIATE_TEST_SUITE_P(
    Transitions, TransitionMidFrame,
    ::testing::Values(
        MidFrameCase{"FadeQuarterIsTheOldSceneHalfDark", false, 0.25, {{kCentre, {128, 128, 128, 255}}}},
        MidFrameCase{"FadeMidpointIsBlack", false, 0.5, {{kCentre, Color4B::BLACK}, {kCorner, Color4B::BLACK}}},
        MidFrameCase{"FadeThreeQuartersIsTheNewSceneHalfDark", false, 0.75, {{kCentre, {128, 0, 0, 255}}}},
        MidFrameCase{"IrisQuarterHalfClosedOverTheOldScene", true, 0.25,
                     {{kCentre, Color4B::WHITE}, {{568 + 300, 320}, Color4B::WHITE}, {kCorner, Color4B::BLACK}}},
        MidFrameCase{"IrisMidpointIsClosed", true, 0.5, {{kCentre, Color4B::BLACK}, {kCorner, Color4B::BLACK}}},
        MidFrameCase{"IrisThreeQuartersHalfOpenOverTheNewScene", true, 0.75,
                     {{kCentre, Color4B::RED}, {{568, 320 + 300}, Color4B::RED}, {kCorner, Color4B::BLACK}}}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class ScreenshotHelper : public engine_test::HeadlessFixture {};

TEST_F(ScreenshotHelper, DrawsTheRunningSceneWithoutRunningAFrame) {
  // With no scene running the helper returns null instead of an empty picture.
  EXPECT_EQ(engine_test::renderRunningScene(), nullptr);
  runScene(filledScene(Color4B::ORANGE));
  // Read before the helper draws and compared afterwards: an equal count shows that the picture
  // was made without the director running a frame, so taking one does not move the game on.
  const std::uint64_t frames = director().getTotalFrames();
  const auto shot = engine_test::renderRunningScene();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->pixelAtDesignPoint({568, 320}), Color4B::ORANGE);
  EXPECT_EQ(director().getTotalFrames(), frames);
  // Takes a bare name. The helper adds the folder and the .png ending, as the next check expects.
  EXPECT_TRUE(engine_test::saveScreenshot("render_screenshot_helper"));
  EXPECT_TRUE(std::filesystem::exists(engine_test::screenshotFolder() + "render_screenshot_helper.png"));
}

}  // namespace
}  // namespace engine
