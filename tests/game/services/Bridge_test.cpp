/*
 * Checks the calls that go out to Java and the callbacks that come in, under a real JVM in a child
 * process, with the fixture's recorder, and with no JVM at all. A video reward passes through the
 * store: the request clears the item and writes its key under TempItem, and a later getReward
 * callback unlocks the key found there. Callbacks take effect only when the main thread queue runs
 * with the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "services/AndroidJNI.h"
#include "services/BridgeSettings.h"
#include "services/BridgeGlobals.h"
#include "services/GoogleAnalytics.h"
#include "ServicesFixture.h"
#include "services/demoClass.h"
#include "engine/platform/JavaHost.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/storage/UserDefault.h"
#include "support/ChildProcess.h"

namespace {

TEST(Bridge, RealJvmWithRecordingHostClassesPassesInAChildProcess) {
  if (engine::JavaHost::findLibJvm().empty()) GTEST_SKIP() << "no JDK installed";
  const test_support::ChildResult run = test_support::runJvmChildProcess(RH_BRIDGE_JVM_CHILD);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The exit code alone is not enough: a child that ended with 0 before printing its test summary
  // would otherwise count as a pass.
  EXPECT_NE(run.output.find("[  PASSED  ]"), std::string::npos) << run.output;
}

// Headless game tests see the bridge's outward calls through the fixture's recorder.
TEST_F(ServicesFixture, TheRecorderSeesEachBridgeCallAndAnswersTheVersionCheckAsChosen) {
  // The recorder needs its answer before the call is made, because the version check returns it to
  // the caller.
  javaCalls.answer(bridge_settings::kMainActivityClass, "CheckInstalledAppVersion", true);
  demoClass::submitScore(12, "board");
  demoClass::TamoPromotion_ShowHomeScreenPopup(true);
  demoClass::showVideoAd("CoinBestValue");
  EXPECT_TRUE(demoClass::isNewVersionOfAppInstalled());
  EXPECT_EQ(javaCalls.methodNames(), (std::vector<std::string>{"submitScore", "mainScreenTrue", "showVideoAd",
                                                                "CheckInstalledAppVersion"}));
  const auto& submit = javaCalls.calls().front();
  EXPECT_EQ(submit.className, bridge_settings::kMainActivityClass);
  EXPECT_EQ(submit.args, (std::vector<std::string>{"board", "12"})) << "the board first, then the score";
  // Index 2 is the video request, which goes to the advertising class, while the score goes to the
  // main activity.
  EXPECT_EQ(javaCalls.calls()[2].className, bridge_settings::kAdvertisingActivityClass);
}

// This process never starts a JVM: every outward call is skipped as the phone would skip a missing
// method, and the game goes on.
class BridgeWithoutJvm : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Without the recorder the calls take the real JNI path, and the next check makes sure that no
    // JVM is there to receive them.
    engine::JniHelper::setRecorder(nullptr);
    ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
    // The flag is a global, so a sign-in left by an earlier case would spoil the checks that
    // expect false.
    isSignIn = false;
  }
  engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
};

TEST_F(BridgeWithoutJvm, CallsAreSkippedAndBooleanAnswersAreFalse) {
  demoClass::signIn();
  demoClass::submitScore(12, "board");
  demoClass::Show_Banner();
  EXPECT_FALSE(demoClass::isNewVersionOfAppInstalled());
  EXPECT_TRUE(logs->contains("CheckInstalledAppVersion==========0"));
  GoogleAnalytics::sendScreen("Reelhaven : TopPanel");
  EXPECT_TRUE(logs->contains("Failed to find static method of sendScreen"));
  EXPECT_TRUE(logs->contains("called"));
  EXPECT_FALSE(demoClass::isSignInLeaderboard());
}

TEST_F(BridgeWithoutJvm, AVideoRequestStillClearsAndNamesItsKey) {
  // The item starts unlocked, so reading false afterwards proves that the request cleared it.
  store().setBoolForKey("OneMoreSpin", true);
  demoClass::showVideoAd("OneMoreSpin");
  EXPECT_FALSE(demoClass::isItemUnlock("OneMoreSpin"));
  EXPECT_EQ(store().getStringForKey("TempItem"), "OneMoreSpin");
  demoClass::showVideoAd("PowerBestValue");
  EXPECT_EQ(store().getStringForKey("TempItem"), "PowerBestValue") << "a second request re-targets the reward";
}

TEST_F(BridgeWithoutJvm, CallbacksFromAnotherThreadWaitForTheNextFrame) {
  store().setStringForKey("TempItem", "DiamondBestValue");
  std::thread host([] {
    RH_JNI_NAME(getReward)(nullptr, nullptr);
    RH_JNI_NAME(SignInSuccessfully)(nullptr, nullptr);
  });
  // Joining first means that both callbacks have returned, so the false answers below show work
  // that is waiting and not a thread that is still on its way.
  host.join();
  EXPECT_FALSE(demoClass::isItemUnlock("DiamondBestValue"));
  EXPECT_FALSE(demoClass::isSignInLeaderboard());
  EXPECT_EQ(engine::MainThreadQueue::instance().pending(), 2u);
  step();
  EXPECT_TRUE(demoClass::isItemUnlock("DiamondBestValue"));
  EXPECT_TRUE(demoClass::isSignInLeaderboard());
}

}  // namespace
