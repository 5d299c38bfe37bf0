// What a player sees of the hall's customers: every name seated on every waiting seat, order bubbles
// that stay apart and on the screen, a waiting customer's bubble not covered by the in-play display,
// and the cash counter's sign not hidden by the cashier. The z orders are the hall's (customers at 80,
// the display at 100); the art keeps them readable.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "HallFixture.h"
#include "characters/Character.h"
#include "display/TopPanel.h"
#include "engine/core/Color.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tiles/TMXTiledMap.h"
#include "hall/Phase1Codes.h"
#include "PlaySceneOrder.h"
#include "support/Screenshot.h"

namespace hall_test {
namespace {

using engine::Vec2;

constexpr int kOpenLevel = 48;
const std::array<const char*, 6> kNames = {"Dedude", "Zavovu", "Vezov", "Steve", "Harry", "Alex"};
// The top edge of the bench's cushions (the bench frame, 110 high, centred at y 342, has them from
// 0.62 of its height down).
constexpr float kCushionTop = 342.0f + 55.0f - 0.62f * 110.0f;
constexpr float kBigBubbleMaxWidth = 84.0f;
// Seconds after the start when the display's opening board, which hangs over the middle of the screen
// for a moment, has gone up again.
constexpr double kOpeningBoardGone = 8.0;

class HallLooksTest : public HallFixture {
 protected:
  Phase1* emptyHall() { return startEmptyHall(kOpenLevel); }

  // A customer named `name` standing at the place `code` and arriving there as from a walk.
  Character* arriveAt(const char* name, int code) {
    Character* c = Character::create();
    hall->addChild(c, Z_CHARACTER);
    c->setPosition(hall->getPositionUsingTag(code, false, 0));
    c->CreateCharacter(hall->getTileMap(), hall->getTileMap()->getLayer("Background"), CHARACTER_CUSTOMER, name);
    c->setActivity({P1_TICKET_MACHINE, P1_GLASS});
    c->StartHeartInit();
    hall->CharacterReachedAtDesination(CHARACTER_CUSTOMER, c, code);
    return c;
  }

  static engine::Rect worldBox(engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
    const Vec2 high = node->getParent()->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }
};

// Six fillings of the three seats, each name moving one seat on: every name sits on every seat, next
// to each of two neighbours, and on the reading chair. Seated means the front seated pose alone shows, with its lap at the
// cushions; the three big bubbles (96 apart) neither overlap nor pass the screen's right edge.
TEST_F(HallLooksTest, EveryNameSitsOnEverySeatWithItsBubbleApartAndOnScreen) {
  for (std::size_t turn = 0; turn < kNames.size(); ++turn) {
    SCOPED_TRACE(turn);
    ASSERT_NE(emptyHall(), nullptr);
    std::vector<Character*> seated;
    for (int seat = 0; seat < 3; ++seat) seated.push_back(arriveAt(kNames[(turn + seat) % kNames.size()], P1_WAITING_SEAT_1 + seat));
    advance(1.5);  // the bubbles have opened
    std::vector<engine::Rect> bubbles;
    for (Character* c : seated) {
      SCOPED_TRACE(c->getName());
      engine::SkeletonAnimation* sitting = c->getPose(Character::FRONT_SIT);
      ASSERT_NE(sitting, nullptr);
      EXPECT_TRUE(sitting->isVisible());
      for (Character::Pose standing : {Character::FRONT_STAND, Character::SIDE_STAND, Character::BACK_STAND})
        EXPECT_FALSE(c->getPose(standing)->isVisible()) << "pose " << standing;
      engine::Bone* hip = sitting->findBone("hip");
      ASSERT_NE(hip, nullptr);
      const float hipY = hall->convertToNodeSpace(sitting->convertToWorldSpace(hip->getWorldPosition())).y;
      EXPECT_GE(hipY, kCushionTop - 10.0f) << "the lap reaches the cushion";
      EXPECT_LE(hipY, kCushionTop) << "the hips are not above the cushion";
      const engine::Rect bubble = worldBox(c->getBigBubble());
      EXPECT_LE(bubble.size.width, kBigBubbleMaxWidth);
      EXPECT_LE(bubble.getMaxX(), kDesignWidth);
      bubbles.push_back(bubble);
    }
    for (std::size_t i = 1; i < bubbles.size(); ++i)
      EXPECT_LE(bubbles[i - 1].getMaxX(), bubbles[i].getMinX()) << "seats " << i << " and " << i + 1;
    // The reading chair seats one customer the same way.
    Character* reader = arriveAt(kNames[turn], P1_READING_CHAIR);
    advance(1.5);
    EXPECT_TRUE(reader->getPose(Character::FRONT_SIT)->isVisible());
    EXPECT_FALSE(reader->getPose(Character::FRONT_STAND)->isVisible());
    EXPECT_TRUE(engine_test::saveScreenshot("hall_seats_" + std::to_string(turn + 1)));
  }
}

// A customer waiting at either ticket machine shows its order bubble in the band the display leaves
// clear: the picture over the bubble's icon is the same with the display shown and hidden.
TEST_F(HallLooksTest, TheBubbleOfACustomerAtATicketMachineIsNotUnderTheDisplay) {
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    ASSERT_NE(emptyHall(), nullptr);
    std::vector<Character*> waiting = {arriveAt(name, P1_TICKET_MACHINE), arriveAt(name, P1_TICKET_MACHINE_2)};
    advance(kOpeningBoardGone);
    const std::unique_ptr<engine::SoftwareRenderer> shown = engine_test::renderRunningScene();
    hall->getTopPanel()->setVisible(false);
    const std::unique_ptr<engine::SoftwareRenderer> hidden = engine_test::renderRunningScene();
    hall->getTopPanel()->setVisible(true);
    ASSERT_TRUE(shown && hidden);
    for (Character* c : waiting) {
      engine::Sprite* bubble = c->getSmallBubble();
      ASSERT_GT(bubble->getScale(), 0.9f) << "the bubble is open";
      const engine::Rect box = worldBox(bubble);
      EXPECT_LE(box.getMaxY(), kDesignHeight) << "inside the screen";
      int covered = 0;
      // The middle of the bubble, where its icon sits: a grid of points every 4 units.
      for (float x = box.getMidX() - 20; x <= box.getMidX() + 20; x += 4)
        for (float y = box.getMidY() - 16; y <= box.getMidY() + 16; y += 4)
          covered += shown->pixelAtDesignPoint({x, y}) != hidden->pixelAtDesignPoint({x, y});
      EXPECT_EQ(covered, 0) << "points of the icon drawn over by the display, bubble at (" << box.getMidX() << ", "
                            << box.getMidY() << ")";
    }
  }
  EXPECT_TRUE(engine_test::saveScreenshot("hall_machine_bubbles"));
}

// The cashier at the till stands in front of the counter's left and middle: the counter's sign, on its
// right, is drawn the same with the cashier shown and hidden.
TEST_F(HallLooksTest, TheCashiersPlaceLeavesTheCounterSignInSight) {
  ASSERT_NE(emptyHall(), nullptr);
  Character* cashier = hall->getServant();
  ASSERT_EQ(cashier->getPosition(), Vec2(136, 90));
  const std::unique_ptr<engine::SoftwareRenderer> shown = engine_test::renderRunningScene();
  cashier->setVisible(false);
  const std::unique_ptr<engine::SoftwareRenderer> hidden = engine_test::renderRunningScene();
  ASSERT_TRUE(shown && hidden);
  // The sign: the counter (150 x 100 centred at (154, 103)) from 0.58 of its width, 0.2 to 0.54 of its
  // height from the bottom.
  int covered = 0;
  for (float x = 79 + 0.58f * 150 + 2; x <= 229 - 10; x += 3)
    for (float y = 53 + 20 + 2; y <= 53 + 54 - 2; y += 3) covered += shown->pixelAtDesignPoint({x, y}) != hidden->pixelAtDesignPoint({x, y});
  EXPECT_EQ(covered, 0);
  // And the sign is there: its plate differs from the counter's face to its left.
  EXPECT_NE(hidden->pixelAtDesignPoint({79 + 0.8f * 150, 53 + 0.37f * 100}), hidden->pixelAtDesignPoint({79 + 0.3f * 150, 53 + 0.37f * 100}));
}

}  // namespace
}  // namespace hall_test
