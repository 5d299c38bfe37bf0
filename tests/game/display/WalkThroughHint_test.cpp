// The tutorial overlay: its steps through the hint list and what each records, level-1-only steps
// outside level 1, the text box beside the circle, touches through the hole, and the single end.
#include "display/WalkThroughHint.h"

#include "DisplayFixture.h"
#include "rules/SavedValues.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace display_test {
namespace {

// Puts the overlay over a tutorial level and offers its state as short strings, so that a whole
// walk can be compared in one go.
class HintFixture : public DisplayFixture {
 protected:
  // The order is that of a real start: the level, the overlay above the panel, the list, then
  // hidden. The first ShowHint of a test therefore begins from a hidden overlay with its list
  // ready.
  void startHint(int level, int phase, std::vector<int> codes) {
    startLevel({.level = level, .phase = phase, .tutorial = true});
    hint = WalkThroughHint::create();
    scene->addChild(hint, 999);
    hint->CreateHintFor(std::move(codes));
    hint->HideHint();
  }
  // What the overlay shows: "hidden", or "<text> at (x, y)".
  std::string shown() const {
    // A hidden overlay keeps its last text and circle, so visibility is asked first. The
    // coordinates are cut to whole numbers, not rounded.
    if (!hint->isVisible()) return "hidden";
    const engine::Vec2 at = hint->getStencilCircle()->getPosition();
    return hint->getTextLabel()->getString() + " at (" + std::to_string(static_cast<int>(at.x)) + ", " +
           std::to_string(static_cast<int>(at.y)) + ")";
  }
  static bool taught(int code) { return savedBool("IsHintDoneForActivity_" + std::to_string(code)); }

  WalkThroughHint* hint = nullptr;
};

struct WalkRow {
  const char* name;
  int level;
  std::vector<std::string> steps;  // after each ShowHint(0)
};

class WalkTable : public HintFixture, public ::testing::WithParamInterface<WalkRow> {};

// The list gets the cash counter, 1018, added at its end. The customer is a step of its own
// outside the list, so three entries need four ShowHint calls. The HideHint after the fourth finds
// the list used up and ends the tutorial.
TEST_P(WalkTable, TicketHallWalksThroughTheFirstCustomerAndTheCashCounter) {
  startHint(GetParam().level, PHASE_TICKET_AREA, {P1_CARD, P1_TICKET_MACHINE});
  EXPECT_EQ(hint->getHintList(), (std::deque<int>{1000, 10000, 1018}));
  EXPECT_FALSE(hint->isVisible());
  std::vector<std::string> steps;
  for (int i = 0; i < 4; ++i) {
    hint->ShowHint(0);
    steps.push_back(shown());
    hint->HideHint();
  }
  EXPECT_EQ(steps, GetParam().steps);
  // The codes are recorded in both rows, so a step that stays hidden in level 2 still counts as
  // taught.
  for (int code : {1000, 10000, 1018}) EXPECT_TRUE(taught(code)) << code;
  EXPECT_EQ(scene->count("CharacterEntryAfterHint"), 1);
  EXPECT_FALSE(isHintAvailable);
  EXPECT_FALSE(hint->getTouchListener()->isEnabled());
  EXPECT_FALSE(hint->getTouchListener()->isSwallowTouches());
  EXPECT_GT(hint->getPositionX(), 10000.0f) << "out of sight";
  hint->HideHint();
  EXPECT_EQ(scene->count("CharacterEntryAfterHint"), 1) << "the tutorial ends once";
}

// In level 2 the customer, the machine and the cash counter stay hidden but still use up their
// calls, so the item appears at the second call in both rows.
INSTANTIATE_TEST_SUITE_P(
    Display, WalkTable,
    ::testing::Values(WalkRow{"LevelOne",
                              1,
                              {"Tap On The Customer at (895, 380)", "Get This Item at (1021, 48)",
                               "Tap On The Specs Machine at (534, 485)", "Tap On The Cash Counter at (142, 187)"}},
                      WalkRow{"LevelTwoShowsOnlyTheItem", 2, {"hidden", "Get This Item at (1021, 48)", "hidden", "hidden"}}),
    CaseName());

// A step that shows nothing must not block the player, so the listener is off. The walk still
// moves on: after the second call the current code is 10000, the machine's entry.
TEST_F(HintFixture, LevelOneOnlyStepsOutsideLevelOneLetTouchesThrough) {
  startHint(2, PHASE_TICKET_AREA, {P1_TICKET_MACHINE});
  hint->ShowHint(0);
  EXPECT_FALSE(hint->getTouchListener()->isEnabled());
  hint->ShowHint(0);
  EXPECT_FALSE(hint->getTouchListener()->isEnabled());
  EXPECT_EQ(hint->getCurrentCode(), 10000);
}

// The code passed in chooses what is shown, but the step uses up the front of the list. The
// popcorn machine is shown, while 57 is removed and recorded and the popcorn code 55 is not.
TEST_F(HintFixture, FoodCourtPopcornStepTakesTheListFront) {
  startHint(1, PHASE_FOOD_AREA, {P2_PIZZA});
  EXPECT_EQ(hint->getHintList(), (std::deque<int>{57, 78}));
  hint->ShowHint(0);  // the customer
  EXPECT_EQ(shown(), "Tap On The Customer at (233, 135)");
  hint->ShowHint(P2_POPCORN);
  EXPECT_EQ(shown(), "Tap On The Popcorn Machine at (227, 514)");
  EXPECT_TRUE(taught(57));
  EXPECT_FALSE(taught(55));
  EXPECT_EQ(hint->getHintList(), (std::deque<int>{78}));
}

// A new code goes to the front of the list. The glass is shown before the card, and 1000 is put
// off, not lost.
TEST_F(HintFixture, AddedActivityIsTaughtNext) {
  startHint(1, PHASE_TICKET_AREA, {P1_CARD});
  hint->ShowHint(0);
  hint->addActivity(P1_GLASS);
  hint->ShowHint(0);
  EXPECT_EQ(shown(), "Get This Item at (928, 53)");
  EXPECT_EQ(hint->getHintList(), (std::deque<int>{1000, 1018}));
}

// A code without a place on the screen still uses up one call. It is recorded and touches pass, so
// the walk cannot get stuck on it, and the next call goes on with the cash counter.
TEST_F(HintFixture, CodeWithoutAPlaceIsSkippedAndRecorded) {
  startHint(1, PHASE_TICKET_AREA, {P1_SCREEN_DOOR});
  hint->ShowHint(0);
  hint->ShowHint(0);
  EXPECT_EQ(shown(), "hidden");
  EXPECT_FALSE(hint->getTouchListener()->isEnabled());
  EXPECT_TRUE(taught(P1_SCREEN_DOOR));
  hint->ShowHint(0);
  EXPECT_EQ(shown(), "Tap On The Cash Counter at (142, 187)");
}

// The first call shows the customer and the second takes the water, the last entry. The third
// finds nothing to take and leaves the text and the circle as they were.
TEST_F(HintFixture, EmptyListShowsTheLastCircleAgain) {
  startHint(1, PHASE_SCREEN_AREA, {P3_WATER});
  hint->ShowHint(0);
  hint->ShowHint(0);
  ASSERT_TRUE(hint->getHintList().empty()) << "the screening hall adds no cash counter";
  hint->ShowHint(0);
  EXPECT_EQ(shown(), "Get The Water at (1091, 520)");
}

// The anchor is the expected result and also names the side: y = 0 is above the circle, x = 1 is
// to its left, and otherwise the box is to its right.
struct PlacementRow {
  const char* name;
  engine::Vec2 centre;
  engine::Vec2 scale;
  engine::Vec2 anchor;
};

class PlacementTable : public HintFixture, public ::testing::WithParamInterface<PlacementRow> {};

TEST_P(PlacementTable, TextBoxStandsBesideTheCircle) {
  const PlacementRow& row = GetParam();
  startHint(1, PHASE_TICKET_AREA, {});
  hint->ShowSingleHint(row.scale.x, row.scale.y, "x", row.centre);
  engine::Sprite* box = hint->getTextBox();
  const engine::Rect circle = hint->getStencilCircle()->getBoundingBox();
  const engine::Rect text = box->getBoundingBox();
  EXPECT_EQ(box->getAnchorPoint(), row.anchor);
  // The box has to touch the circle's edge on its side. Above the circle it could run over a
  // screen border, so there it must also stay between 0 and 1136, with 0.01 allowed for rounding.
  if (row.anchor.y == 0.0f) {
    EXPECT_FLOAT_EQ(text.getMinY(), circle.getMaxY());
    EXPECT_LE(text.getMaxX(), 1136.0f + 0.01f);
    EXPECT_GE(text.getMinX(), -0.01f);
  } else if (row.anchor.x == 1.0f) {
    EXPECT_FLOAT_EQ(text.getMaxX(), circle.getMinX());
  } else {
    EXPECT_FLOAT_EQ(text.getMinX(), circle.getMaxX());
  }
}

// Centres at y 48 and 99 put the box above. Higher up, the half decides: 895 is right of the
// middle at 568, so the box goes left, and 400 is left of it, so the box goes right.
INSTANTIATE_TEST_SUITE_P(
    Display, PlacementTable,
    ::testing::Values(PlacementRow{"LowOnTheRightGoesAboveKeptInside", {1021, 48}, {0.35f, 0.3f}, {0.5f, 0.0f}},
                      PlacementRow{"LowOnTheLeftGoesAboveKeptInside", {39, 99}, {0.45f, 0.5f}, {0.5f, 0.0f}},
                      PlacementRow{"RightHalfGoesLeft", {895, 380}, {0.55f, 1.2f}, {1.0f, 0.5f}},
                      PlacementRow{"LeftHalfGoesRight", {400, 324}, {0.65f, 0.8f}, {0.0f, 0.5f}}),
    CaseName());

// Stands for the game below the overlay: it counts the touches that the overlay lets through.
class TouchCounter : public engine::Node {
 public:
  bool init() override {
    if (!Node::init()) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
      ++touches;
      return true;
    };
    // The priority follows the scene graph, so the overlay, at a higher z-order, is asked first
    // and can swallow a touch before it gets here.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
  }
  int touches = 0;
};

struct HoleRow {
  const char* name;
  float scaleX;
  bool through;
};

class HoleTable : public HintFixture, public ::testing::WithParamInterface<HoleRow> {};

TEST_P(HoleTable, TouchAHundredPointsFromTheCentre) {
  startHint(1, PHASE_TICKET_AREA, {P1_CARD});
  auto* below = engine::create<TouchCounter>();
  scene->addChild(below, 0);
  hint->ShowHint(0);
  // The tap is 100 points to the right of this centre. The radius is 108 times the horizontal
  // scale: 108 lets it through, 54 does not. The vertical scale of 1.5 would give 162 and is the
  // same in both rows, so it must not widen the hole.
  hint->ShowSingleHint(GetParam().scaleX, 1.5f, "x", engine::Vec2(500, 300));
  step();
  tap(engine::Vec2(600, 300));
  EXPECT_EQ(below->touches, GetParam().through ? 1 : 0);
  // A touch through the hole opens a short window in which touches pass. The wait lets it close,
  // so the next tap is judged by its distance alone.
  advance(0.2);
  tap(engine::Vec2(900, 600));  // far from the hole, after the window closed
  EXPECT_EQ(below->touches, GetParam().through ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Display, HoleTable,
                         ::testing::Values(HoleRow{"RadiusOneHundredEightGoesThrough", 1.0f, true},
                                           HoleRow{"RadiusFiftyFourIsSwallowed", 0.5f, false}),
                         CaseName());

// A single hint stands outside the walk: the current code stays 0 and the cash counter, in the
// list even when no codes are given, is neither taken nor recorded.
TEST_F(HintFixture, SingleHintRecordsNothing) {
  startHint(1, PHASE_TICKET_AREA, {});
  hint->ShowSingleHint(0.6f, 0.6f, "Upgrade Here", engine::Vec2(700, 400));
  EXPECT_EQ(shown(), "Upgrade Here at (700, 400)");
  EXPECT_FLOAT_EQ(hint->getRing()->getScaleX(), 0.6f);
  EXPECT_EQ(hint->getCurrentCode(), 0);
  EXPECT_EQ(hint->getHintList(), (std::deque<int>{1018}));
  EXPECT_FALSE(taught(1018));
}

}  // namespace
}  // namespace display_test
