/*
 * Drives a Character inside an open scene and reads back its nodes to check which pose is shown,
 * can be tapped, glows, plays an animation or gets a new draw order. Tests set up name, mood,
 * facing or phase first, advance frames where the result only appears in an update, and then read
 * the pose or the layer order. Animation checks look at one track, Character::kTrack, as a current
 * entry followed by a linked queue. CurrentPhase is a global shared with the game code, so tests
 * that depend on it set it before they add the character.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "services/SkeletonServices.h"
#include "engine/audio/Audio.h"
#include "engine/backends/headless/RecordingAudio.h"
#include "engine/input/Touch.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace character_test {
namespace {

class PosesTest : public CharacterFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because makeOpenScene and addCharacter are used on top of
    // what it prepares.
    CharacterFixture::SetUp();
    makeOpenScene();
  }
  // A touch at a point in the character's parent space (the scene, unscaled at the origin).
  void touchAt(engine::Vec2 scenePoint) { tap(scenePoint); }
  // The result is in the same space as the box. A pose's box is relative to the character, so
  // callers add the character's position: origin (-20, 0) with size 40 x 100 gives (0, 50) from
  // that position.
  static engine::Vec2 centreOf(const engine::Rect& box) {
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
  }
  // Names queued on track 1 after the current entry.
  static std::vector<std::string> queued(engine::SkeletonAnimation* pose) {
    std::vector<std::string> names;
    const engine::TrackEntry* entry = pose->getCurrent(Character::kTrack);
    // Steps past the current entry before collecting, and yields an empty list when nothing is on
    // the track.
    for (entry = entry ? entry->getNext() : nullptr; entry; entry = entry->getNext())
      names.push_back(entry->getAnimationName());
    return names;
  }
  // Gives all hearts the same percentage, so their mean is that percentage too and no single bar
  // can tip the result.
  static void setMood(Character* c, float percent) {
    for (int i = 0; i < Character::kHearts; ++i) c->getHeartBar(i)->setPercentage(percent);
  }
};

TEST_F(PosesTest, ACustomerIsBuiltWithItsFivePosesFrontFirst) {
  Character* c = addCharacter(CHARACTER_CUSTOMER, "Dedude", {5, 5});
  for (auto pose : {Character::FRONT_STAND, Character::SIDE_STAND, Character::BACK_STAND, Character::FRONT_SIT,
                    Character::SIDE_SIT}) {
    ASSERT_NE(c->getPose(pose), nullptr);
    EXPECT_FALSE(c->getPose(pose)->isEmpty());
    // One expectation covers both cases: true for the front pose, false for the other four.
    EXPECT_EQ(c->getPose(pose)->isVisible(), pose == Character::FRONT_STAND);
  }
  // CROSS belongs to the servant; the last test here expects it on one.
  EXPECT_EQ(c->getPose(Character::CROSS), nullptr);
  EXPECT_EQ(c->getName(), "Dedude") << "the node carries the customer's name";
  ASSERT_NE(c->getHeartsLayer(), nullptr);
  // The hearts' offset is read after a Show call because it depends on the pose being shown, as
  // the different sitting offset below confirms.
  c->ShowFrontCharacter({0, 0});
  EXPECT_EQ(c->getHeartsLayer()->getPosition(), engine::Vec2(0, 20)) << "Dedude standing, front";
  c->ShowSittingCharacter({0, 0});
  EXPECT_EQ(c->getHeartsLayer()->getPosition(), engine::Vec2(-5, -8));
  EXPECT_EQ(c->getBigBubble()->getPosition(), engine::Vec2(2, 153));
}

TEST_F(PosesTest, AnUnknownNameHasNoPosesButKeepsItsHearts) {
  Character* c = addCharacter(CHARACTER_CUSTOMER, "Nobody", {5, 5});
  // Walks the enum by number up to POSE_COUNT, so a pose added before that marker is checked as
  // well.
  for (int pose = 0; pose < Character::POSE_COUNT; ++pose)
    EXPECT_EQ(c->getPose(static_cast<Character::Pose>(pose)), nullptr);
  EXPECT_NE(c->getHeartsLayer(), nullptr);
  EXPECT_NE(c->getBigBubble(), nullptr);
  // A point 40 above the character's position; with no pose there is no box for it to hit.
  touchAt(c->getPosition() + engine::Vec2(0, 40));
  EXPECT_FALSE(c->isTappedCharacter());
}

TEST_F(PosesTest, TheTapTestUsesTheVisiblePoseAsShown) {
  Character* c = addCharacter(CHARACTER_CUSTOMER, "Steve", {10, 2});
  engine::SkeletonAnimation* front = c->getPose(Character::FRONT_STAND);
  engine::SkeletonAnimation* side = c->getPose(Character::SIDE_STAND);
  const engine::Rect frontBox = front->getBoundingBox();
  // A box without width would make the hit below meaningless, so the test stops here.
  ASSERT_GT(frontBox.size.width, 0);
  const engine::Vec2 onFront = c->getPosition() + centreOf(frontBox);

  touchAt(onFront);
  EXPECT_TRUE(c->isTappedCharacter());

  c->ShowSideCharacter({0, 0});
  // Both boxes are measured on the same pose. The scale of -1 is set last and stays, so the taps
  // that follow meet the mirrored figure.
  side->setScaleX(1);
  const engine::Rect rightBox = side->getBoundingBox();
  side->setScaleX(-1);
  const engine::Rect leftBox = side->getBoundingBox();
  // Mirroring swaps the edges: a box from x = -10 to 30 becomes -30 to 10, so its new left edge is
  // minus the old right edge.
  EXPECT_NEAR(leftBox.origin.x, -(rightBox.origin.x + rightBox.size.width), 0.5f) << "mirrored about the feet";
  touchAt(c->getPosition() + centreOf(leftBox));
  EXPECT_TRUE(c->isTappedCharacter());
  // A point only the unmirrored figure covers misses the mirrored one.
  const engine::Vec2 rightOnly(rightBox.origin.x + rightBox.size.width - 1, centreOf(rightBox).y);
  // A figure that is symmetrical about its position has no such point, and then this part does not
  // apply.
  if (rightOnly.x > leftBox.origin.x + leftBox.size.width) {
    touchAt(c->getPosition() + rightOnly);
    EXPECT_FALSE(c->isTappedCharacter());
  }

  // The tap below repeats a point that hit a moment ago, so only the visibility can account for
  // the miss.
  side->setVisible(false);
  touchAt(c->getPosition() + centreOf(leftBox));
  EXPECT_FALSE(c->isTappedCharacter()) << "no pose is visible";
}

TEST_F(PosesTest, GlowGreetsAndLightsTheVisiblePose) {
  Character* female = addCharacter(CHARACTER_CUSTOMER, "Zavovu", {3, 3});
  Character* male = addCharacter(CHARACTER_CUSTOMER, "Harry", {8, 3});
  female->EnableGlow();
  male->EnableGlow();
  // The list keeps the order of the calls: index 0 is the female greeting, index 1 the male.
  const auto effects = engine::Audio::instance().recording()->effectsPlayed();
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_NE(effects[0], effects[1]) << "female and male greetings differ";
  engine::Slot* glow = female->getPose(Character::FRONT_STAND)->findSlot("Glow");
  // The alpha is compared only for a skeleton that has a slot of this name.
  if (glow) {
    EXPECT_EQ(glow->getColor().a, 1.0f);
    female->DisableGlow();
    EXPECT_EQ(glow->getColor().a, 0.0f);
  }
}

TEST_F(PosesTest, TheIdleChooserFollowsMoodAndSelection) {
  struct Row {
    const char* name;
    float mood;
    bool glowing;
    std::vector<std::string> front;  // what the front pose queues
  };
  // At mood 20 one Angry comes before three Sad, at 30 only the Sad entries remain, and selection
  // outranks mood even at 10.
  const Row rows[] = {
      {"mood 20: anger", 20, false, {"Angry", "Sad", "Sad", "Sad"}},
      {"mood 30: sadness", 30, false, {"Sad", "Sad", "Sad"}},
      {"selected: a greeting", 100, true, {"Hi"}},
      {"selected and sad: still a greeting", 10, true, {"Hi"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Character* c = addCharacter(CHARACTER_CUSTOMER, "Steve", {5, 5});
    setMood(c, row.mood);
    // Mood and selection are both set before the tracks are cleared, so the entries read after the
    // next frame reflect them.
    if (row.glowing) c->EnableGlow();
    c->ClearTracks();
    step(1);
    // The current entry goes in front of the queue, so a row lists the whole sequence in playing
    // order.
    std::vector<std::string> all;
    if (const auto* current = c->getPose(Character::FRONT_STAND)->getCurrent(Character::kTrack))
      all.push_back(current->getAnimationName());
    for (const auto& name : queued(c->getPose(Character::FRONT_STAND))) all.push_back(name);
    EXPECT_EQ(all, row.front);
    c->removeFromParent();
  }
}

TEST_F(PosesTest, AGlowingCustomerFacingAwayDoesNotWave) {
  Character* c = addCharacter(CHARACTER_CUSTOMER, "Steve", {5, 5});
  // The character is turned away before the glow starts, so the greeting has to be decided with
  // the back pose showing.
  c->ShowBackCharacter({0, 0});
  c->EnableGlow();
  step(1);
  engine::SkeletonAnimation* back = c->getPose(Character::BACK_STAND);
  const auto* current = back->getCurrent(Character::kTrack);
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->getAnimationName(), "Idle") << "the back pose's list is Idle, Idle";
  for (const auto& name : queued(back)) EXPECT_EQ(name, "Idle");
}

TEST_F(PosesTest, ClearingTracksWhileWalkingChangesNothing) {
  Character* c = addCharacter(CHARACTER_CUSTOMER, "Steve", {2, 5});
  // Seven tiles sideways, which puts the Walk animation on the side pose.
  c->moveToward(c->positionForTileCoord({9, 5}), 1, nullptr);
  engine::SkeletonAnimation* side = c->getPose(Character::SIDE_STAND);
  ASSERT_NE(side->getCurrent(Character::kTrack), nullptr);
  c->ClearTracks();
  ASSERT_NE(side->getCurrent(Character::kTrack), nullptr);
  EXPECT_EQ(side->getCurrent(Character::kTrack)->getAnimationName(), "Walk");
}

TEST_F(PosesTest, DrawOrderFollowsTheRowWhileTheRulesAllow) {
  // `updated` tells whether the frame is expected to replace the starting z-order.
  struct Row {
    const char* name;
    int type;
    int phase;
    int destination;
    bool busy;
    bool walking;
    bool updated;
  };
  const Row rows[] = {
      {"customer standing", CHARACTER_CUSTOMER, 1, 0, false, false, false},
      {"customer walking", CHARACTER_CUSTOMER, 1, 0, false, true, true},
      {"servant in the ticket hall", CHARACTER_SERVANT, 1, 0, false, false, true},
      {"servant bound for the reading chair", CHARACTER_SERVANT, 1, P1_READING_CHAIR, false, false, false},
      {"servant in the screening hall, busy", CHARACTER_SERVANT, 3, 0, true, false, false},
      {"servant in the screening hall, free", CHARACTER_SERVANT, 3, 0, false, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CurrentPhase = row.phase;
    Character* c = addCharacter(row.type, "Steve", {3, 7});
    // Twice a tile row is never negative, so -5 surviving the frame proves that nothing wrote the
    // order.
    c->setLocalZOrder(-5);
    c->setBusyCharacter(row.busy);
    if (row.walking) {
      c->moveToward(c->positionForTileCoord({3, 2}), 1, nullptr);
    } else {
      c->setDestination(row.destination);
    }
    step(1);
    if (!row.updated) {
      EXPECT_EQ(c->getLocalZOrder(), -5);
    } else if (row.walking) {
      // The walker may already have moved, so the row is taken from its present position and not
      // from the starting tile.
      EXPECT_EQ(c->getLocalZOrder(), 2 * static_cast<int>(c->tileCoordForPosition(c->getPosition()).y));
    } else {
      EXPECT_EQ(c->getLocalZOrder(), 2 * 7) << "twice the tile row";
    }
    c->removeFromParent();
  }
}

TEST_F(PosesTest, ASecondCreationKeepsTheFirstMap) {
  Character* c = addCharacter(CHARACTER_SERVANT, "", {3, 3});
  // A 2 x 2 map, clearly different from the 20 x 10 one the character already has.
  engine::TMXTiledMap* other = engine::TMXTiledMap::createWithXML(
      testsupport::simpleTmx(std::vector<std::uint32_t>(4, 1u), 2, 2, testsupport::TmxEncoding::Csv), RH_TEST_DATA_DIR);
  c->CreateCharacter(other, other->getLayer("Background"), CHARACTER_SERVANT, "");
  EXPECT_EQ(c->mapSizeInTiles(), engine::Size(20, 10));
}

TEST_F(PosesTest, TheFoodCourtServantIsDrawnSmaller) {
  // Set before the servant is added, since the scale is read straight after creation.
  CurrentPhase = PHASE_FOOD_AREA;
  Character* servant = addCharacter(CHARACTER_SERVANT, "", {3, 3});
  for (auto pose : {Character::FRONT_STAND, Character::SIDE_STAND, Character::BACK_STAND, Character::CROSS})
    EXPECT_FLOAT_EQ(servant->getPose(pose)->getScale(), 0.95f);
  EXPECT_EQ(servant->getHeartsLayer(), nullptr);
  EXPECT_EQ(servant->getCharacterName(), "");
}

}  // namespace
}  // namespace character_test
