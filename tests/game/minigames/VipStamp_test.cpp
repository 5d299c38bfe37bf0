// The VIP stamp: one tap on the stamp, the jump and press, the print, touches after the tap.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "minigames/Phase1VipStamp.h"
#include "MiniGameLayout.h"
#include "support/Screenshot.h"

namespace minigame_test {
namespace {

class VipStamp : public MiniGameFixture {
 protected:
  Phase1VipStamp* openAfterEntrance() {
    auto* game = open<Phase1VipStamp>();
    runToFrame(frameAt(1.0) + 1);
    return game;
  }
};

// Misses are swallowed without effect. The last tap, on the stamp itself, shows that the popup was
// listening all along and that the misses used nothing up.
TEST_F(VipStamp, ATapBesideTheStampIsClaimedAndChangesNothing) {
  Phase1VipStamp* game = openAfterEntrance();
  tap({800, 120});
  tap({305, 369});  // the customer's hand
  EXPECT_EQ(touchesBelow, 0);
  EXPECT_EQ(game->getStamp()->getOpacity(), Phase1VipStamp::kReadyOpacity);
  EXPECT_TRUE(game->isClockRunning());
  tap({537, 354});
  EXPECT_EQ(game->getStamp()->getOpacity(), Phase1VipStamp::kPressedOpacity);
}

TEST_F(VipStamp, TheStampPressesItsPrintAfterPointSevenSecondsAndReportsAfterTwoPointOne) {
  Phase1VipStamp* game = openAfterEntrance();
  // All later marks count from this frame: 0.7 s for the print, 1.4 s for the stamp's return and
  // 2.1 s for the report.
  const int tapFrame = frames;
  tap({537, 354});
  EXPECT_EQ(soundsPlayed("TapSound.mp3"), 1);
  // Here the clock stops with the tap itself, not at the end of the animation.
  EXPECT_FALSE(game->isClockRunning());
  EXPECT_TRUE(game->getStamp()->isFrameDisplayed(
      engine::SpriteFrameCache::getInstance().getSpriteFrameByName("P1_Stamp_stempMove.png")));
  // The listener is off: later touches reach the scene below, and a second tap starts nothing.
  tap({537, 354});
  EXPECT_EQ(touchesBelow, 1);
  EXPECT_EQ(soundsPlayed("TapSound.mp3"), 1);

  // At 0.5 s the stamp has moved over to x 332 but hasn't pressed yet, so the print is still
  // invisible. The half-pixel tolerance allows for a position computed by a running move.
  runToFrame(tapFrame + frameAt(0.5));
  EXPECT_NEAR(game->getStamp()->getPositionX(), 332.0f, 0.5f);
  EXPECT_EQ(game->getPrint()->getOpacity(), 0);
  runToFrame(tapFrame + frameAt(0.7) + 1);
  EXPECT_EQ(game->getPrint()->getOpacity(), 255);
  EXPECT_EQ(soundsPlayed("common put_give.mp3"), 1);
  runToFrame(tapFrame + frameAt(1.4) + 1);
  EXPECT_EQ(game->getStamp()->getPosition(), engine::Vec2(537, 354));
  EXPECT_EQ(soundsPlayed("common_sparkle.mp3"), 1);
  EXPECT_TRUE(play->reports.empty());
  runToFrame(tapFrame + frameAt(2.1) + 1);
  EXPECT_EQ(play->reports.size(), 1u);
}

// The tap stops the clock with little time left, so the animation may run past the timeout: 15.0 +
// 2.1 = 17.1 s. At 16.5 s nothing may have been reported.
TEST_F(VipStamp, ATapAtFifteenSecondsStillEndsWithTheAnimationAndOneReport) {
  Phase1VipStamp* game = open<Phase1VipStamp>();
  runToFrame(frameAt(15.0));
  tap({537, 354});
  EXPECT_EQ(game->starsHeld(), 0);
  runToFrame(frameAt(16.5));
  EXPECT_TRUE(play->reports.empty()) << "the clock's timeout ran although the tap stopped it";
  runToFrame(frameAt(17.1) + 2);
  EXPECT_EQ(play->reports.size(), 1u);
  // Runs well past the end to show that no late second report follows.
  runToFrame(frameAt(20.0));
  EXPECT_EQ(play->reports.size(), 1u);
}

TEST_F(VipStamp, Screenshot) {
  auto* game = open<Phase1VipStamp>();
  runToFrame(frameAt(3.0));
  tap({537, 354});
  // 0.8 s after the tap the print is visible (from 0.7 s) and the stamp is still on its way back
  // (until 1.4 s), so the picture holds both.
  runToFrame(frameAt(3.8));
  EXPECT_TRUE(engine_test::saveScreenshot("minigame_vip_stamp"));
  engine_test::expectLegible("minigame_vip_stamp", game, miniGameLayoutRules(game));
}

}  // namespace
}  // namespace minigame_test
