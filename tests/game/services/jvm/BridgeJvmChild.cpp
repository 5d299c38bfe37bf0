// Runs inside a process of its own (started by Bridge_test), since a process holds one JVM and the
// sanitizers need options of their own while one runs. The host classes on the class path record every
// call the game makes and drive the native callbacks from Java, on Java's own threads too.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "services/AndroidJNI.h"
#include "services/BridgeGlobals.h"
#include "services/BridgeSettings.h"
#include "services/GoogleAnalytics.h"
#include "services/demoClass.h"
#include "engine/platform/JavaHost.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "support/HeadlessFixture.h"
#include "game/hall/HallFixture.h"

using engine::JniHelper;

namespace {

constexpr const char* kRecorder = RH_HOST_PACKAGE "/Recorder";

// The tests rely on each take emptying the host's record: the next one then holds only the calls
// made since, and an empty string means none were made.
std::string takeCalls() { return JniHelper::callStaticStringMethod(kRecorder, "take", "()Ljava/lang/String;"); }

// `callback` is the native callback's own name, as the tables below list it. The descriptor fixes
// the argument order, string then boolean, so a change here needs the same change in the host's
// Java method.
void drive(const char* callback, bool onOwnThread) {
  JniHelper::callStaticVoidMethod(bridge_settings::kBridgeClass, "drive", "(Ljava/lang/String;Z)V", callback,
                                  onOwnThread);
}

class BridgeJvm : public engine_test::HeadlessFixture {
 protected:
  // Runs once for each suite built on this class, so in one process it runs for BridgeJvm and
  // again for the parameterised suite. Both calls must therefore also succeed when the VM is
  // already up.
  static void SetUpTestSuite() {
    ASSERT_TRUE(engine::JavaHost::start(RH_BRIDGE_HOST_CLASSES));
    // Binding comes after the start, since natives can only be registered with a running VM.
    ASSERT_TRUE(bindAndroidJniNatives());
  }

  // The base SetUp installs its own recorder, so it has to run before that recorder is removed
  // here.
  void SetUp() override {
    HeadlessFixture::SetUp();
    // These tests prove the real calls: no recorder stands in for the VM.
    engine::JniHelper::setRecorder(nullptr);
    // Throws away what an earlier test left in the host's record. It has to follow the removal of
    // the recorder, because takeCalls itself goes through JniHelper.
    takeCalls();
    // These globals outlive a test and the base SetUp does not touch them. The inward rows need
    // them empty or false at the start to show a change.
    MoreAppPath.clear();
    isMoreAppShowFromService = false;
    isshowFullAdAtLevelScreenFromService = false;
    isSignIn = false;
  }

  engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
};

// One call from the game and the exact text the host must record for it; an empty `recorded` means
// the call must not reach the host.
struct OutwardRow {
  const char* name;
  std::function<void()> call;
  const char* recorded;
};

// The whole record is compared, so an extra call fails a row just as a missing one does. For
// example submitScore(12, "board-7") must arrive as "board-7,12", which also catches swapped
// arguments.
TEST_F(BridgeJvm, EachOutwardCallReachesItsClassMethodAndArguments) {
  const OutwardRow rows[] = {
      {"signIn", [] { demoClass::signIn(); }, "AppActivity.signin()"},
      {"signOut", [] { demoClass::signOut(); }, "AppActivity.signout()"},
      {"submitScore: identifier first", [] { demoClass::submitScore(12, "board-7"); },
       "AppActivity.submitScore(board-7,12)"},
      {"showLeaderboard", [] { demoClass::showLeaderboard("board-7"); }, "AppActivity.showLeaderboard(board-7)"},
      {"MoreAppBTNOnClickListener", [] { demoClass::MoreAppBTNOnClickListener(true); },
       "AppActivity.MoreAppBTNOnClickListenerF()"},
      {"getInstance", [] { demoClass::getInstance(); }, "AppActivity.getInstance()"},
      {"home screen shown", [] { demoClass::TamoPromotion_ShowHomeScreenPopup(true); }, "AppActivity.mainScreenTrue()"},
      {"home screen left", [] { demoClass::TamoPromotion_ShowHomeScreenPopup(false); },
       "AppActivity.mainScreenFalse()"},
      {"Show_Banner", [] { demoClass::Show_Banner(); }, "AppActivity.adshow()"},
      {"Hide_Banner", [] { demoClass::Hide_Banner(); }, "AppActivity.adhide()"},
      {"showVideoAd", [] { demoClass::showVideoAd("OneMoreSpin"); }, "TamoActivity.showVideoAd()"},
      {"ShowFullScreenAd", [] { demoClass::ShowFullScreenAd(); }, "TamoActivity.showInterstitialAd()"},
      {"tracker", [] { GoogleAnalytics::setTrackerWithTrackingId("UA-1"); }, "Analytics.setTrackerWithTrackingId(UA-1)"},
      {"screen name", [] { GoogleAnalytics::sendScreen("Reelhaven : TopPanel"); },
       "Analytics.sendScreen(Reelhaven : TopPanel)"},
      {"HideMoreButton asks nothing", [] { demoClass::TamoPromotion_HideMoreButton(); }, ""},
  };
  for (const OutwardRow& row : rows) {
    row.call();
    // Taking after each row keeps the rows apart; without it the second row would also see the
    // first row's call.
    EXPECT_EQ(takeCalls(), row.recorded) << row.name;
  }
  // The log capture lasts for the whole test, so this one count covers every row above.
  EXPECT_EQ(logs->count("Failed to find static method"), 0u);
}

TEST_F(BridgeJvm, TheVersionCheckReturnsTheHostsAnswerAndLogsIt) {
  // Both answers are tried, so a check that returned a constant would fail one of the rounds.
  for (const bool installed : {false, true}) {
    // Sets what the host will answer. This call leaves no entry of its own, as the exact
    // comparison below shows.
    JniHelper::callStaticVoidMethod(kRecorder, "setNewVersion", "(Z)V", installed);
    EXPECT_EQ(demoClass::isNewVersionOfAppInstalled(), installed);
    EXPECT_EQ(takeCalls(), "AppActivity.CheckInstalledAppVersion()");
    EXPECT_TRUE(logs->contains(std::string("CheckInstalledAppVersion==========") + (installed ? "1" : "0")));
  }
}

// `name` is handed to drive, and `applied` is read before the callback, after it and after the
// next frame.
struct InwardRow {
  const char* name;
  std::function<bool()> applied;  // the callback's effect is visible
};

// The parameter is drive's `onOwnThread`: false calls back on the calling thread, true on a thread
// of Java's own.
class BridgeJvmInward : public BridgeJvm, public ::testing::WithParamInterface<bool> {};

TEST_P(BridgeJvmInward, EachNativeCallbackTakesEffectOnlyOnTheNextFrame) {
  const bool onOwnThread = GetParam();
  // The order matters, as the rows share one state. ResumeView and SignOutSuccessfully test for a
  // false flag, which holds from the start; only after PauseView and SignInSuccessfully does their
  // `applied` begin false and turn true. A new row should begin false too, or it proves nothing.
  const InwardRow rows[] = {
      {"getMorePath", [] { return MoreAppPath == "/data/more/button.png"; }},
      {"isMoreAppShowFromService", [] { return isMoreAppShowFromService; }},
      {"isshowFullAdAtLevelScreenFromService", [] { return isshowFullAdAtLevelScreenFromService; }},
      {"PauseView", [this] { return director().isPaused(); }},
      {"ResumeView", [this] { return !director().isPaused(); }},
      {"SignInSuccessfully", [] { return isSignIn; }},
      {"SignOutSuccessfully", [] { return !isSignIn; }},
      {"getReward", [this] { return store().getBoolForKey("CoinBestValue"); }},
  };
  // getReward sets the flag whose key is stored under TempItem, so with this value the last row
  // finds "CoinBestValue" true.
  store().setStringForKey("TempItem", "CoinBestValue");
  for (const InwardRow& row : rows) {
    const bool before = row.applied();
    drive(row.name, onOwnThread);
    EXPECT_EQ(row.applied(), before) << row.name << ": nothing changes before the main loop runs";
    // Exactly one piece of work must be queued. For a Java thread this also needs drive to return
    // only after that thread has queued it, or the count could still be 0.
    EXPECT_EQ(engine::MainThreadQueue::instance().pending(), 1u) << row.name;
    // One frame empties the queue. It must do so even while the director is paused, since
    // ResumeView arrives in that state.
    step();
    EXPECT_TRUE(row.applied()) << row.name;
  }
  EXPECT_TRUE(logs->contains("MoreAppBTNImgPath : /data/more/button.png"));
  EXPECT_TRUE(logs->contains("img Path 1"));
}

INSTANTIATE_TEST_SUITE_P(Threads, BridgeJvmInward, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& row) {
                           // These become part of the test names, where GoogleTest accepts only
                           // letters, digits and underscores.
                           return row.param ? "FromAJavaThread" : "FromTheMainThread";
                         });

// Follows one reward through its stages: the request clears the flag and stores the item's name in
// TempItem, a failure leaves the flag alone, and getReward sets it once a frame has run.
TEST_F(BridgeJvm, AVideoRewardPaysOnlyAfterItsRequestAndOnTheMainLoop) {
  store().setBoolForKey("LevelStartPopup", true);  // left true by an earlier run
  demoClass::showVideoAd("LevelStartPopup");
  EXPECT_FALSE(demoClass::isItemUnlock("LevelStartPopup")) << "a stale flag cannot pay out without a new video";
  EXPECT_EQ(store().getStringForKey("TempItem"), "LevelStartPopup");
  EXPECT_EQ(takeCalls(), "TamoActivity.showVideoAd()");
  drive("videoFailCallback", true);
  step();
  EXPECT_FALSE(demoClass::isItemUnlock("LevelStartPopup")) << "a failed video changes nothing";
  // The name stored by the request is still in TempItem after the failed video, so this reward
  // goes to the same item.
  drive("getReward", true);
  EXPECT_FALSE(demoClass::isItemUnlock("LevelStartPopup")) << "the host's thread never writes the store";
  step();
  EXPECT_TRUE(demoClass::isItemUnlock("LevelStartPopup"));
}

// SetUp clears the store and no showVideoAd follows, so TempItem names no item when the reward
// arrives.
TEST_F(BridgeJvm, ARewardWithNoRequestSetsTheEmptyKeyOnly) {
  drive("getReward", true);
  step();
  EXPECT_TRUE(store().getBoolForKey(""));
  EXPECT_FALSE(store().getBoolForKey("OneMoreSpin"));
}

// SetUp leaves the director without a scene, which the first half needs. Its take also empties the
// record, so the last check sees only the second callback.
TEST_F(BridgeJvm, ScaleMyViewCallsBackOnlyWhileNoSceneRuns) {
  drive("ScaleMyView", true);
  step();
  EXPECT_EQ(takeCalls(), "AndroidJNI.taskbarRemoveCallback()");
  runScene(engine::Scene::create());
  drive("ScaleMyView", true);
  step();
  EXPECT_EQ(takeCalls(), "");
}

TEST_F(BridgeJvm, CallbacksWithoutEffectOnlyLog) {
  // Comparing the whole store also catches a write under a key this test does not know of.
  const auto before = store().snapshot();
  for (const char* callback :
       {"FullAdClosedCallback", "videoFailCallback", "getMoreAppImgPath", "getMoreAppBtnImgPath", "getMoreAppExtras"}) {
    drive(callback, true);
  }
  // All the callbacks wait in the queue until this single frame handles them together.
  step();
  EXPECT_EQ(store().snapshot(), before);
  EXPECT_EQ(MoreAppPath, "");
  for (const char* line : {"MoreAppImgPath : a.png", "MoreAppImgPath : b.png", "MoreAppImgPath : https://a",
                           "MoreAppBTNImgPath : btn.png", "MoreAppBTNImgUrl : https://btn", "MoreAppExtras : 3",
                           "MoreAppExtras : -1", "img Path over"}) {
    EXPECT_TRUE(logs->contains(line)) << line;
  }
  // `contains` is satisfied by one occurrence, so the count is what demands all three.
  EXPECT_EQ(logs->count("img Path over"), 3u);
}

}  // namespace

namespace {

// The ticket hall with the recording host classes behind the bridge.
class HallJvm : public hall_test::HallFixture {
 protected:
  // Starts the VM without binding the natives: this suite only reads calls going out and drives no
  // callback.
  static void SetUpTestSuite() { ASSERT_TRUE(engine::JavaHost::start(RH_BRIDGE_HOST_CLASSES)); }
  void SetUp() override {
    hall_test::HallFixture::SetUp();
    // The screen names must reach the real host classes: no recorder stands in for the VM.
    engine::JniHelper::setRecorder(nullptr);
  }
};

// Screen names are each class's own words: the hall and the display are "Reelhaven : ..." while the
// character keeps "Puddlewick : Character".
TEST_F(HallJvm, TheHallItsDisplayAndItsCharactersSendTheirScreenNames) {
  // Drops calls recorded by earlier tests and by SetUp, so the text below comes from starting the
  // level alone.
  takeCalls();
  ASSERT_NE(startLevel(5), nullptr);
  const std::string calls = takeCalls();
  // Searched for rather than compared whole, because starting a level may send other calls too.
  for (const char* sent : {"Analytics.sendScreen(Reelhaven : Phase1)", "Analytics.sendScreen(Reelhaven : TopPanel)",
                           "Analytics.sendScreen(Puddlewick : Character)"}) {
    EXPECT_NE(calls.find(sent), std::string::npos) << sent << " in\n" << calls;
  }
  EXPECT_EQ(calls.find("Reelhaven : Character"), std::string::npos);
  // Positions in the one record stand for the order of sending. A missing Phase1 gives npos, the
  // largest value, and fails here as well; a missing TopPanel is caught only by the loop above.
  EXPECT_LT(calls.find("Reelhaven : Phase1"), calls.find("Reelhaven : TopPanel")) << "the hall names itself first";
}

}  // namespace
