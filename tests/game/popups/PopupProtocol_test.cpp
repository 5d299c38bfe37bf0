// The shared choreography and touch rules, seen through every popup that follows them.
#include <functional>
#include <string>

#include "PopupFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "popups/BoosterPopup.h"
#include "popups/ExitPopup.h"
#include "popups/InsufficientPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PausePopup.h"

namespace popup_test {
namespace {

// Checks the timing and touch rules that popups share through their protocol object: entry,
// deafness, swallowed touches, the back key and the exit. A table runs five popups through one
// entry check, and the later tests use one popup each to probe a single rule. Time is counted in
// frames, 60 to a second, so many checks come in pairs, one frame before a change and on it.
// Frames stepped earlier in a test therefore count towards its later limits.
constexpr int kFramesPerStage = 30;  // 0.5 s

// One popup's expected entry. open adds the popup to the host, shows it and returns the address of
// the protocol inside it, so that pointer is good only while the popup lives.
struct EntryRow {
  std::string name;
  std::function<const PopupProtocol*(engine::Node* host)> open;
  int dimmerOpacity;
  engine::Vec2 rest;
  float panelScale;
  int deafFrames;  // frames after ShowPopup during which the popup is deaf
};

class PopupProtocolTest : public PopupFixture {};

TEST_F(PopupProtocolTest, EachPopupEntersWithItsOwnValuesToTheFrame) {
  const EntryRow rows[] = {
      {"insufficient", [](engine::Node* h) {
         auto* p = InsufficientPopup::create();
         h->addChild(p);
         p->ShowPopup(2);
         return &p->protocol();
       }, 200, {0, 0}, 1.0f, 60},
      {"exit (deaf while the panel moves)", [](engine::Node* h) {
         auto* p = ExitPopup::create();
         h->addChild(p);
         p->ShowPopup();
         return &p->protocol();
       }, 200, {0, 0}, 1.0f, 60},
      {"booster", [](engine::Node* h) {
         auto* p = BoosterPopup::create();
         h->addChild(p);
         p->ShowPopup();
         return &p->protocol();
       }, 255, {0, 0}, 1.0f, 60},
      {"pause (opaque at once, panel jumps)", [](engine::Node* h) {
         auto* p = PausePopup::create();
         h->addChild(p);
         p->ShowPopup();
         return &p->protocol();
       }, 255, {0, 250}, 1.0f, 30},
      {"level start", [](engine::Node* h) {
         CurrentLevel = 5;
         CurrentPhase = 1;
         auto* p = LevelStartPopup::create();
         h->addChild(p);
         p->ShowPopup();
         return &p->protocol();
       }, 255, {-70, 20}, 0.9f, 60},
  };
  for (const EntryRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The previous row's popup goes first, so that only the new one is on the host; its protocol
    // pointer is not used again.
    host->removeAllChildren();
    const PopupProtocol* protocol = row.open(host);
    EXPECT_TRUE(protocol->isSwallowingTouches());
    step(row.deafFrames - 1);
    EXPECT_TRUE(protocol->isDeaf()) << "one frame before the entry ends";
    step();
    EXPECT_FALSE(protocol->isDeaf());
    EXPECT_EQ(protocol->dimmer()->getOpacity(), row.dimmerOpacity);
    // Brings each row to frame 60 before the panel is measured: a popup deaf for 60 frames needs 0
    // more, the pause menu, deaf for 30, needs 30 more.
    step(kFramesPerStage * 2 - row.deafFrames);
    EXPECT_FLOAT_EQ(protocol->panel()->getPositionX(), row.rest.x);
    EXPECT_FLOAT_EQ(protocol->panel()->getPositionY(), row.rest.y);
    EXPECT_FLOAT_EQ(protocol->panel()->getScale(), row.panelScale);
  }
}

TEST_F(PopupProtocolTest, TapsDuringTheEntryAndBeforeAPopInDoNothing) {
  auto* popup = InsufficientPopup::create();
  host->addChild(popup);
  popup->ShowPopup(1);
  // Frame 30 is halfway through this popup's 60 deaf frames.
  step(30);
  tapOn(popup->storeButton());  // inside the first second: not even a sound
  EXPECT_EQ(effectsPlayed("ui sup tap.mp3"), 0);
  step(90);  // 2.0 s: the close button pops in at 2.3 s and is still at scale 0
  EXPECT_FLOAT_EQ(popup->closeButton()->getScale(), 0.0f);
  tap(engine::Vec2(800, 413));
  EXPECT_EQ(effectsPlayed("ui sup tap.mp3"), 0);
  EXPECT_EQ(popup->getParent(), host);
}

TEST_F(PopupProtocolTest, CloseTwiceClosesOnceAndTheRemovalFallsOnItsFrame) {
  auto* popup = InsufficientPopup::create();
  host->addChild(popup);
  popup->ShowPopup(2);
  // Three seconds takes the popup past the close button's pop-in at 2.3 s, so the tap finds it at
  // a usable size.
  advance(3.0);
  tapOn(popup->closeButton());
  step();
  tapOn(popup->closeButton());  // falls into the exit
  EXPECT_EQ(effectsPlayed("ui sup tap.mp3"), 1);
  // With the single step between the taps this makes 59 frames, so the step after it is the 60th,
  // when the popup is removed. The second tap neither restarts that count nor repeats a sound.
  step(58);
  EXPECT_EQ(host->getChildrenCount(), 1u) << "still there at 59 frames after the tap";
  step();
  EXPECT_EQ(host->getChildrenCount(), 0u);
  EXPECT_EQ(effectsPlayed("popup close (level complete).mp3"), 1);
}

TEST_F(PopupProtocolTest, BackKeyIsOffForASecondAndNeverActs) {
  auto* popup = ExitPopup::create();
  host->addChild(popup);
  popup->ShowPopup();
  pressBack();
  EXPECT_FALSE(popup->protocol().isBackKeyEnabled());
  step(59);
  EXPECT_FALSE(popup->protocol().isBackKeyEnabled());
  step();
  EXPECT_TRUE(popup->protocol().isBackKeyEnabled());
  // The key is enabled now, and 60 frames would be enough for this popup to finish an exit, so
  // finding it still on the host with its panel at 0 shows the key started none.
  pressBack();
  step(60);
  EXPECT_EQ(popup->getParent(), host);
  EXPECT_FLOAT_EQ(popup->protocol().panel()->getPositionY(), 0.0f);
}

TEST_F(PopupProtocolTest, AfterTheClosingStepTouchesReachTheNodesBelow) {
  int below = 0;
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
    ++below;
    return true;
  };
  // The listener is tied to the host, the popup's parent, so the popup above it gets the touch
  // first and the counter rises only when nothing there swallows it.
  director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, host);
  auto* popup = ExitPopup::create();
  host->addChild(popup);
  popup->ShowPopup();
  advance(2.0);
  tap(engine::Vec2(10, 10));
  EXPECT_EQ(below, 0) << "a shown popup swallows every touch";
  tapOn(popup->continueButton());
  // The exit takes one second; the extra tenth makes sure the popup is gone before the same point
  // is tapped again.
  advance(1.1);
  ASSERT_EQ(host->getChildrenCount(), 0u);
  tap(engine::Vec2(10, 10));
  EXPECT_EQ(below, 1);
}

TEST_F(PopupProtocolTest, AMovedTouchMovesNothing) {
  auto* popup = InsufficientPopup::create();
  host->addChild(popup);
  popup->ShowPopup(0);
  advance(3.0);
  const engine::Vec2 panel = popup->protocol().panel()->getPosition();
  drag(engine::Vec2(300, 300), engine::Vec2(700, 100));
  EXPECT_EQ(popup->protocol().panel()->getPosition(), panel);
  // The drag was still followed to its end point, so the panel stayed put although the popup did
  // receive the touch.
  EXPECT_EQ(popup->protocol().lastTouch(), engine::Vec2(700, 100));
}

}  // namespace
}  // namespace popup_test
