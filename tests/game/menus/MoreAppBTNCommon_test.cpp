// The cross-promotion button: the host's flag and picture in either order, a later path ignored, taps
// before and after the picture (the screen below still getting them), a picture that does not decode,
// and its places on the title, the map and the pause menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SettingsFixture.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "menus/MainScreen.h"
#include "menus/MoreAppBTNCommon.h"
#include "rules/LaunchGlobals.h"
#include "services/BridgeGlobals.h"
#include "support/TestPng.h"

namespace {

using engine::Vec2;

// Feeds the button the way the host does, through two globals: a flag that allows it and a path to
// a picture. Tests change them in either order and step frames, since the button looks at them
// again as frames pass.
class MoreApp : public menus_test::SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    // The random seed and the test's name make the folder this test's own, so that pictures from
    // one test are not found by another.
    folder = std::filesystem::temp_directory_path() /
             ("rh_more_app_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    isMoreAppShowFromService = false;
    MoreAppPath.clear();
  }
  void TearDown() override {
    // Cleared here as well as in SetUp, since these globals outlive the test and the path points
    // into the folder that is about to be deleted.
    isMoreAppShowFromService = false;
    MoreAppPath.clear();
    std::filesystem::remove_all(folder);
    SettingsFixture::TearDown();
  }
  std::string writePicture(const std::string& name, int width, int height) {
    const auto bytes = testsupport::pngOfPattern(width, height);
    const std::filesystem::path path = folder / name;
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before its path reaches the button.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  // A button placed at (300, 300) on the host layer, as a creator places it.
  MoreAppBTNCommon* placed() {
    // The position is set on the inner button, not on the node that holds it, which is why the
    // tests read place and size through button().
    MoreAppBTNCommon* made = MoreAppBTNCommon::create();
    made->button()->setPosition(Vec2(300, 300));
    host->addChild(made, MoreAppBTNCommon::kZ);
    return made;
  }
  bool clicked() const { return javaCalls.count("MoreAppBTNOnClickListenerF") > 0; }

  std::filesystem::path folder;
};

// Goes through the states in order: no flag, a path with no file, a path that is a folder, then a
// real picture. The first three must leave the button hidden; the last shows it within one frame
// and fixes its size.
TEST_F(MoreApp, TheFlagBeforeThePictureWaitsForTheFileThenShowsForGood) {
  MoreAppBTNCommon* button = placed();
  EXPECT_FALSE(button->button()->isVisible());
  EXPECT_EQ(button->button()->getContentSize().width, 0.0f) << "empty and sizeless";
  tap(Vec2(300, 300));
  EXPECT_FALSE(clicked()) << "a tap where it would be does nothing";
  isMoreAppShowFromService = true;
  MoreAppPath = (folder / "later.png").string();
  step(10);
  EXPECT_FALSE(button->isShowing()) << "no file yet";
  // A directory with a picture's name, so a check that the path merely exists would be fooled by
  // it.
  std::filesystem::create_directories(folder / "folder.png");
  MoreAppPath = (folder / "folder.png").string();
  step(3);
  EXPECT_FALSE(button->isShowing()) << "a folder is not a picture";
  MoreAppPath = writePicture("later.png", 80, 60);
  step();
  ASSERT_TRUE(button->isShowing());
  EXPECT_TRUE(button->button()->isVisible());
  EXPECT_EQ(button->button()->getContentSize(), engine::Size(80, 60));
  // Has another size on purpose: if the later path were taken up, the content size would change
  // from 80 by 60 to 40 by 40.
  MoreAppPath = writePicture("other.png", 40, 40);
  step(3);
  EXPECT_EQ(button->button()->getContentSize(), engine::Size(80, 60)) << "a later path is ignored";
}

TEST_F(MoreApp, ThePictureBeforeTheFlagWaitsForTheFlag) {
  MoreAppPath = writePicture("first.png", 50, 50);
  MoreAppBTNCommon* button = placed();
  step(5);
  EXPECT_FALSE(button->isShowing()) << "the service has not let it show";
  isMoreAppShowFromService = true;
  step();
  EXPECT_TRUE(button->isShowing());
}

// The listener on the host layer counts the touches that get through. Both taps must reach it, the
// one beside the picture and the one on it, so the button may act on a touch but must not swallow
// it.
TEST_F(MoreApp, ATapOnThePictureCallsTheHostAndTheScreenBelowStillGetsIt) {
  int below = 0;
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
    ++below;
    return true;
  };
  director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, host);
  MoreAppPath = writePicture("button.png", 60, 60);
  isMoreAppShowFromService = true;
  placed();
  step();
  // The picture is 60 wide around x 300, so it reaches to 330: 380 misses it, while (310, 290)
  // lies inside.
  tap(Vec2(380, 300));
  EXPECT_FALSE(clicked()) << "beside the picture";
  tap(Vec2(310, 290));
  EXPECT_EQ(javaCalls.count("MoreAppBTNOnClickListenerF"), 1);
  EXPECT_TRUE(logs->contains("imgMoreAppBTN Touch"));
  EXPECT_EQ(below, 2) << "the touches are not swallowed";
}

TEST_F(MoreApp, APictureThatDoesNotDecodeIsLoggedOnceAndLeavesTheButtonHiddenUntilThePathChanges) {
  const std::filesystem::path broken = folder / "broken.png";
  std::ofstream(broken) << "not a picture";
  MoreAppPath = broken.string();
  isMoreAppShowFromService = true;
  MoreAppBTNCommon* button = placed();
  // Twenty frames with the same bad path: the single log line checked below shows that a failed
  // path is remembered and not decoded again in each frame.
  step(20);
  EXPECT_FALSE(button->isShowing());
  EXPECT_FALSE(button->button()->isVisible());
  EXPECT_EQ(button->button()->getContentSize().width, 0.0f);
  EXPECT_EQ(logs->count("does not decode"), 1) << "logged once, not every frame";
  tap(Vec2(300, 300));
  EXPECT_FALSE(clicked());
  // A different path lifts that block, and one frame is enough for the new picture to show.
  MoreAppPath = writePicture("good.png", 30, 30);
  step();
  EXPECT_TRUE(button->isShowing()) << "a new path is checked again";
}

// Visits the three screens in turn, and each has to hold the button as a direct child with its own
// position. The pause menu's holder has global order 1000 but its inner button 100, so the two are
// checked separately.
TEST_F(MoreApp, TheTitleTheMapAndThePauseMenuPlaceTheirButtons) {
  director().replaceScene(MainScreen::createScene());
  step();
  auto* onTitle = childOf<MoreAppBTNCommon>(front<MainScreen>());
  ASSERT_NE(onTitle, nullptr);
  EXPECT_EQ(onTitle->button()->getPosition(), MoreAppBTNCommon::kTitlePosition);
  EXPECT_EQ(onTitle->getLocalZOrder(), 100);

  auto* onMap = childOf<MoreAppBTNCommon>(enterMap());
  ASSERT_NE(onMap, nullptr);
  EXPECT_EQ(onMap->button()->getPosition(), Vec2(140, 574));
  EXPECT_EQ(onMap->getLocalZOrder(), 100);
  EXPECT_FLOAT_EQ(onMap->getGlobalZOrder(), 100.0f);

  PausePopup* pause = pauseLevel();
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(pause->moreAppButton(), nullptr);
  EXPECT_EQ(pause->moreAppButton()->getParent(), pause);
  EXPECT_EQ(pause->moreAppButton()->button()->getPosition(),
            Vec2(140, director().getWinSize().height - 110 + static_cast<float>(I5_Width)));
  EXPECT_EQ(pause->moreAppButton()->getLocalZOrder(), 100);
  EXPECT_FLOAT_EQ(pause->moreAppButton()->getGlobalZOrder(), 1000.0f);
  EXPECT_FLOAT_EQ(pause->moreAppButton()->button()->getGlobalZOrder(), 100.0f);
}

}  // namespace
