/*
 * Checks how a customer's patience turns into five hearts that drain one after another, and what
 * holds or frees the drain. A customer gets orders with set patience, StartHeartInit prepares the
 * hearts, and a payment bubble starts them draining. Time is then advanced to just before and just
 * after an expected moment, and the percentages and the recorded TimeOverExit calls are compared.
 * Level and tutorial flag are globals, which some tests change on the way.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "engine/scene/ProgressTimer.h"
#include "rules/ItemConfig.h"

namespace character_test {
namespace {

class HeartsTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    makeOpenScene();
  }
  // Gives the orders consecutive codes from P1_GLASS on, one for each entry, and sets the patience
  // for those codes. An empty list makes a customer without orders.
  Character* customerWithPatience(std::vector<float> seconds) {
    std::vector<int> codes;
    int code = P1_GLASS;
    for (float s : seconds) {
      setActivityPatience(code, s);
      codes.push_back(code++);
    }
    Character* c = addCharacter(CHARACTER_CUSTOMER, "Steve", {5, 5});
    c->setActivity(codes);
    return c;
  }
  // A payment bubble empties the quick bars and resumes the hearts: the drain runs from here.
  static void startDraining(Character* c) { c->ShowThinkingPopup(PAY_COIN, true, 1.0f); }
  bool timedOut() const { return !scene->callsNamed("TimeOverExit").empty(); }
};

TEST_F(HeartsTest, PatienceFollowsTheOrdersAndTheLevel) {
  struct Row {
    const char* name;
    std::vector<float> orders;
    int level;
    double totalSeconds;
  };
  const Row rows[] = {
      {"no orders: 60 s", {}, 30, 60},
      {"orders worth 0 s: 60 s", {0, 0}, 30, 60},
      {"15 s rises to 25 s", {10, 5}, 30, 25},
      {"20 s stays", {20}, 30, 20},
      {"level 9 lengthens by 2.2", {30, 20}, 9, 110},
      {"level 15 by 1.6", {50}, 15, 80},
      {"level 25 by 1.4", {50}, 25, 70},
      {"level 30 unchanged", {50}, 30, 50},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    scene->calls.clear();
    // Set before the customer is made, so that the level is in place when its hearts are prepared.
    CurrentLevel = row.level;
    Character* c = customerWithPatience(row.orders);
    c->StartHeartInit();
    advanceSeconds(1);
    EXPECT_EQ(c->getHeartProgress(), 100.0f) << "the hearts wait for the first resume";
    c->ResumeHeart();
    advanceSeconds(1);
    EXPECT_EQ(c->getHeartProgress(), 100.0f) << "and for the first bubble: a fresh quick bar stands full";
    startDraining(c);
    // The total is shared equally by five hearts: 25 s gives 5 s each, and level 9 with 50 s of
    // orders gives 110 / 5 = 22 s.
    const double heart = row.totalSeconds / 5;
    advanceSeconds(heart * 0.5);
    EXPECT_NEAR(c->getHeartPercentage(4), 50.0f, 2.0f) << "the right heart drains first";
    EXPECT_EQ(c->getHeartPercentage(3), 100.0f);
    // Stops 0.1 s short of the end. With 25 s in total, 2.5 s have passed and 22.4 s follow, which
    // makes 24.9 s.
    advanceSeconds(row.totalSeconds - heart * 0.5 - 0.1);
    EXPECT_FALSE(timedOut());
    EXPECT_GT(c->getHeartPercentage(0), 0.0f);
    advanceSeconds(0.2);
    EXPECT_EQ(scene->callsNamed("TimeOverExit").size(), 1u);
    EXPECT_EQ(c->getHeartProgress(), 0.0f);
    // The rows share one scene, so this customer must go before the next is placed on the same
    // tile.
    c->removeFromParent();
  }
}

TEST_F(HeartsTest, PauseAndResumeKeepTheTimeLeft) {
  Character* c = customerWithPatience({50});  // 10 s a heart at level 30
  c->StartHeartInit();
  startDraining(c);
  // Heart 4 is used up after 10 s, and heart 3 is halfway through its own 10 s.
  advanceSeconds(15);
  EXPECT_NEAR(c->getHeartPercentage(3), 50.0f, 1.0f);
  c->PauseHeart();
  // Twice the whole patience, so a drain that kept running could not go unnoticed.
  advanceSeconds(100);
  EXPECT_NEAR(c->getHeartPercentage(3), 50.0f, 1.0f);
  EXPECT_EQ(c->getHeartPercentage(2), 100.0f);
  c->ResumeHeart();
  // 15 s were spent before the pause, so this reaches 49.9 s of 50 and the next step 50.1 s.
  advanceSeconds(34.9);
  EXPECT_FALSE(timedOut());
  advanceSeconds(0.2);
  EXPECT_TRUE(timedOut());
}

TEST_F(HeartsTest, TheTutorialKeepsTheHeartsPaused) {
  Character* c = customerWithPatience({50});
  c->StartHeartInit();
  isHintAvailable = true;
  startDraining(c);
  advanceSeconds(5);
  EXPECT_EQ(c->getHeartProgress(), 100.0f);
  isHintAvailable = false;
  // The payment bubble is shown again because the first request to resume was refused during the
  // tutorial.
  startDraining(c);
  advanceSeconds(5);
  EXPECT_NEAR(c->getHeartPercentage(4), 50.0f, 1.0f);
}

TEST_F(HeartsTest, TheQuickBarHoldsTheHeartsForItsTwentySeconds) {
  Character* c = customerWithPatience({50});
  c->StartHeartInit();
  c->ShowThinkingPopup(P1_GLASS, true, 1.0f);
  c->ResumeHeart();
  advanceSeconds(19.5);
  EXPECT_EQ(c->getHeartProgress(), 100.0f) << "refused while the quick bar runs";
  // Brings the total to 20.1 s, just past the quick bar's end.
  advanceSeconds(0.6);
  EXPECT_LE(c->getSmallQuickBar()->getPercentage(), 1.0f);
  advanceSeconds(5);
  EXPECT_NEAR(c->getHeartPercentage(4), 50.0f, 2.0f) << "the bar's end resumed the hearts";
}

TEST_F(HeartsTest, BlueHeartsFreezeAtTheirLevels) {
  Character* c = customerWithPatience({50});
  c->StartHeartInit();
  startDraining(c);
  advanceSeconds(5);
  c->ChangeHeart();
  // Read after the change and later compared exactly, so even a single frame of draining would
  // show.
  const float level = c->getHeartPercentage(4);
  c->ResumeHeart();
  advanceSeconds(100);
  EXPECT_EQ(c->getHeartPercentage(4), level);
  EXPECT_FALSE(timedOut());
}

TEST_F(HeartsTest, TheServantHasNoHeartsAndFullMood) {
  Character* servant = addCharacter(CHARACTER_SERVANT, "", {2, 2});
  EXPECT_EQ(servant->getHeartsLayer(), nullptr);
  EXPECT_EQ(servant->getHeartProgress(), 100.0f);
  // With no hearts layer, these calls must pass without effect or crash.
  servant->StartHeartInit();
  servant->ResumeHeart();
  advanceSeconds(1);
}

}  // namespace
}  // namespace character_test
