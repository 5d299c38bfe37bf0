// Buttons and scroll views driven by synthetic touches on the headless engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/director/Director.h"
#include "engine/scene/Button.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessFixture.h"

namespace {

using namespace engine;
using Type = Widget::TouchEventType;

// These are keys in the sprite frame cache, filled by addFrame, and not files on disk.
constexpr const char* kNormal = "test_button_normal.png";
constexpr const char* kPressed = "test_button_pressed.png";
constexpr const char* kDisabled = "test_button_disabled.png";

// Registers a 100 x 40 frame of one solid colour under the given name. It returns void because a
// failing ASSERT leaves the function with a bare return. A different colour for each state lets
// drawn pixels tell the pictures apart.
void addFrame(const char* name, const Color4B& color) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 100 * 40; ++i) rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
  auto* t = new Texture2D();
  ASSERT_TRUE(t->init(rgba.data(), 100, 40));
  t->autorelease();
  SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(t, Rect(0, 0, 100, 40)), name);
}

// Puts three button pictures in the cache and runs a scene with one layer, so that synthetic
// touches have something to reach.
class Widgets : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    addFrame(kNormal, Color4B(255, 0, 0, 255));
    addFrame(kPressed, Color4B(0, 255, 0, 255));
    addFrame(kDisabled, Color4B(0, 0, 255, 255));
    scene = Scene::create();
    layer = Layer::create();
    scene->addChild(layer);
    runScene(scene);
  }
  void TearDown() override {
    // The frame cache is shared beyond this fixture, so the names added in SetUp are taken out
    // again.
    for (const char* name : {kNormal, kPressed, kDisabled}) SpriteFrameCache::getInstance().removeSpriteFrameByName(name);
    HeadlessFixture::TearDown();
  }
  // A 100 x 40 button centred at `at`, recording its events.
  static Button* makeButton(const Vec2& at, std::vector<Type>& events) {
    // PLIST makes the button look its pictures up in the frame cache.
    Button* button = Button::create(kNormal, kPressed, kDisabled, Widget::TextureResType::PLIST);
    button->setPosition(at);
    // The listener keeps a reference to the caller's vector, so the vector has to live as long as
    // the button can still receive touches.
    button->addTouchEventListener([&events](Ref*, Type type) { events.push_back(type); });
    return button;
  }
  static Button* addButton(Node* parent, const Vec2& at, std::vector<Type>& events) {
    Button* button = makeButton(at, events);
    parent->addChild(button);
    return button;
  }

  Scene* scene = nullptr;
  Layer* layer = nullptr;
};

TEST_F(Widgets, ButtonEventKindsAndNumbers) {
  // Pins the numeric values, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(Type::BEGAN), 0);
  EXPECT_EQ(static_cast<int>(Type::MOVED), 1);
  EXPECT_EQ(static_cast<int>(Type::ENDED), 2);
  EXPECT_EQ(static_cast<int>(Type::CANCELLED), 3);

  struct Row {
    const char* name;
    std::vector<Vec2> path;  // touch begin, moves, end
    std::vector<Type> expected;
  };
  // The button covers x 250 to 350 and y 280 to 320. So 420 is outside and 360 misses it by 10.
  // Moves are still reported while the finger is outside; where it is released decides between
  // ENDED and CANCELLED. A touch that begins beside the button produces nothing.
  const std::vector<Row> rows = {
      {"tap", {{300, 300}, {300, 300}}, {Type::BEGAN, Type::ENDED}},
      {"move inside then release", {{300, 300}, {320, 305}, {320, 305}}, {Type::BEGAN, Type::MOVED, Type::ENDED}},
      {"release outside cancels", {{300, 300}, {420, 300}, {420, 300}}, {Type::BEGAN, Type::MOVED, Type::CANCELLED}},
      {"back inside before release", {{300, 300}, {420, 300}, {310, 300}, {310, 300}},
       {Type::BEGAN, Type::MOVED, Type::MOVED, Type::ENDED}},
      {"touch beside the button", {{360, 300}, {360, 300}}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Type> events;
    Button* button = addButton(layer, {300, 300}, events);
    touchBegin(row.path.front());
    // The first and last points are the begin and the end, so the moves lie between them. A path
    // of two points has none.
    for (std::size_t i = 1; i + 1 < row.path.size(); ++i) touchMove(row.path[i]);
    touchEnd(row.path.back());
    EXPECT_EQ(events, row.expected);
    EXPECT_FALSE(button->isHighlighted());
    // The next row puts its button in the same place, and this row's event vector is about to go
    // out of scope while the listener still refers to it.
    button->removeFromParent();
  }
}

TEST_F(Widgets, ButtonIgnoresTouchesWhenItOrAnAncestorIsHiddenOrDisabled) {
  struct Row {
    const char* name;
    // Applied after the button is in the tree, so the state changes on a live button and not
    // during setup.
    std::function<void(Node* holder, Button* button)> spoil;
  };
  const std::vector<Row> rows = {
      {"disabled", [](Node*, Button* b) { b->setEnabled(false); }},
      {"invisible", [](Node*, Button* b) { b->setVisible(false); }},
      {"ancestor invisible", [](Node* h, Button*) { h->setVisible(false); }},
      {"touch off", [](Node*, Button* b) { b->setTouchEnabled(false); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Node* holder = Node::create();
    layer->addChild(holder);
    std::vector<Type> events;
    Button* button = addButton(holder, {300, 300}, events);
    row.spoil(holder, button);
    tap({300, 300});
    EXPECT_TRUE(events.empty());
    // Takes the button out along with its holder before the events vector it refers to is gone.
    holder->removeFromParent();
  }
}

TEST_F(Widgets, ButtonTakesTheTouchBeforeItsLayersListener) {
  int layerTouches = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  // Returning true claims the touch, so the layer would count a tap that the button let through.
  listener->onTouchBegan = [&layerTouches](Touch*, Event*) { ++layerTouches; return true; };
  director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
  std::vector<Type> events;
  addButton(layer, {300, 300}, events);
  tap({300, 300});
  EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
  EXPECT_EQ(layerTouches, 0) << "the button swallows the touch it takes";
  // This point is off the button. It shows that the layer's listener works, so the zero above was
  // due to the swallowed touch.
  tap({600, 300});
  EXPECT_EQ(layerTouches, 1);
}

TEST_F(Widgets, ButtonPicturesFollowTheStateAndAreNotChildren) {
  std::vector<Type> events;
  Button* button = addButton(layer, {300, 300}, events);
  EXPECT_EQ(button->getChildrenCount(), 0u);
  EXPECT_EQ(button->getContentSize(), Size(100, 40));
  EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // Reads the picture anew on each call, so it follows the changes of state below. Frames are
  // compared by pointer with those in the cache.
  auto shown = [&] { return button->getShownPicture()->getSpriteFrame(); };
  SpriteFrameCache& frames = SpriteFrameCache::getInstance();
  EXPECT_EQ(shown(), frames.findSpriteFrame(kNormal));
  touchBegin({300, 300});
  EXPECT_EQ(shown(), frames.findSpriteFrame(kPressed));
  touchEnd({300, 300});
  button->setEnabled(false);
  EXPECT_EQ(shown(), frames.findSpriteFrame(kDisabled));
  button->setEnabled(true);
  // An enabled button that is not bright shows the same picture as a disabled one.
  button->setBright(false);
  EXPECT_EQ(shown(), frames.findSpriteFrame(kDisabled));
  // Back to the normal red picture, which the pixel check below relies on.
  button->setBright(true);

  // Drawn: the tint multiplies the picture.
  button->setColor(Color3B(100, 100, 100));
  SoftwareRenderer r;
  r.beginFrame();
  scene->visit(r, AffineTransform::IDENTITY, 0);
  r.endFrame();
  const Color4B px = r.pixelAtDesignPoint({300, 300});
  // Red is 255 x 100 / 255 = 100, with a little room for rounding. Green stays 0 because the
  // normal picture has none.
  EXPECT_NEAR(px.r, 100, 2);
  EXPECT_EQ(px.g, 0);
}

TEST_F(Widgets, ButtonUnderAClippingNodeTakesTouchesOnlyWhereItShows) {
  // An inverted clip with a disc stencil (opaque within 20 units of its centre, at node opacity 0):
  // the button shows everywhere but the hole.
  constexpr int kSize = 64;
  std::vector<std::uint8_t> rgba(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Adding 0.5 measures from the pixel's centre; 32 is the middle of the 64 pixel picture.
      const float dx = static_cast<float>(x) + 0.5f - 32.0f, dy = static_cast<float>(y) + 0.5f - 32.0f;
      // Changes just the alpha byte, the fourth of each pixel. Squared distances avoid a square
      // root.
      rgba[(y * kSize + x) * 4 + 3] = dx * dx + dy * dy < 20.0f * 20.0f ? 255 : 0;
    }
  auto* texture = new Texture2D();
  ASSERT_TRUE(texture->init(rgba.data(), kSize, kSize));
  texture->autorelease();
  Sprite* stencil = Sprite::createWithTexture(texture);
  stencil->setPosition(300, 300);
  // The hole must still be cut at opacity 0, so the stencil test has to go by the picture's alpha
  // and not by the node's opacity.
  stencil->setOpacity(0);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setInverted(true);
  // The stencil's alpha is either 0 or full, so a threshold of 0.2 separates the two cleanly.
  clip->setAlphaThreshold(0.2f);
  layer->addChild(clip);
  std::vector<Type> events;
  addButton(clip, {300, 300}, events);  // 250..350 x 280..320

  struct Row {
    const char* name;
    Vec2 point;
    bool taken;
  };
  // Distances from the centre are 0 and 15 for the points in the hole, which has radius 20, and 40
  // for the one beside it. The last point is 28 across and 17 up: within the stencil's 64 x 64
  // box, but about 33 from the centre, where the picture is clear.
  for (const Row& row : {Row{"in the hole", {300, 300}, false}, Row{"at the hole's edge inside", {315, 300}, false},
                         Row{"beside the hole", {340, 300}, true}, Row{"inside the stencil box but clear", {328, 317}, true}}) {
    SCOPED_TRACE(row.name);
    // One button serves all the rows, so the events of the previous tap have to go first.
    events.clear();
    tap(row.point);
    EXPECT_EQ(!events.empty(), row.taken);
  }
}

// Adds a vertical scroll view with one button inside to the widget scene.
class ScrollViews : public Widgets {
 protected:
  void SetUp() override {
    Widgets::SetUp();
    view = ScrollView::create();
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setContentSize(Size(510, 290));
    // The container exceeds the view by 700 - 510 = 190 across and 582 - 290 = 292 up, which sets
    // the ends of the scroll range.
    view->setInnerContainerSize(Size(700, 582));
    view->setScrollBarEnabled(false);
    view->setPosition(100, 100);  // the view spans (100..610, 100..390)
    layer->addChild(view);
    // In container space: the button sits 100 units above the container's bottom, so with the view
    // at the top (container y = 290 - 582 = -292) it is out of sight; at the bottom it shows at
    // world y 100 + 100 = 200.
    button = makeButton({200, 100}, events);
    view->addChild(button);
  }
  ScrollView* view = nullptr;
  Button* button = nullptr;
  // A member and not a local, because the button made in SetUp refers to it for the whole test.
  std::vector<Type> events;
};

TEST_F(ScrollViews, StartsAtTheTopAndJumps) {
  EXPECT_EQ(view->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(button->getParent(), view->getInnerContainer()) << "children go into the inner container";
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -292));
  view->jumpToBottom();
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
  view->jumpToTop();
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -292));
  view->jumpToRight();
  // The horizontal end is 510 - 700 = -190. The jump works although the direction is vertical, and
  // it leaves y alone.
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-190, -292));
  view->jumpToLeft();
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -292));
}

TEST_F(ScrollViews, EasedScrollToTopTakesItsTimeAndSlowsDown) {
  view->jumpToBottom();
  view->scrollToTop(1.0f, true);
  // At 60 frames a second this is half of the one second scroll. Linear motion would be at -146;
  // the eased one has to be beyond -219.
  step(30);
  const float half = view->getInnerContainerPosition().y;
  EXPECT_LT(half, -292.0f * 0.75f) << "attenuated: more than three quarters of the way at half time";
  EXPECT_GT(half, -292.0f);
  // Makes 61 frames in all, one more than the scroll needs, so that it has surely finished.
  step(31);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -292.0f);
  EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViews, DraggingScrollsWithinRangeAndBouncesBack) {
  drag({300, 200}, {300, 300});  // up by 100: the container rises
  // From the top at -292, a drag of 100 gives -192.
  EXPECT_NEAR(view->getInnerContainerPosition().y, -192.0f, 0.01f);
  // Another 400 would lead to 208, so the container stops at the end of its range, 0.
  drag({300, 200}, {300, 600});  // past the bottom end: clamped without bounce
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f);

  view->setBounceEnabled(true);
  drag({300, 200}, {300, 300});
  EXPECT_GT(view->getInnerContainerPosition().y, 0.0f) << "pulled past the end";
  // The small extra time lets the bounce finish before the position is compared.
  advance(ScrollView::kBounceBackSeconds + 0.05);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f) << "and sprung back";
}

TEST_F(ScrollViews, AFastReleaseGlidesOnAndStopsAtTheEnd) {
  drag({300, 150}, {300, 200}, 4);  // 12.5 units a frame: 750 units a second
  const float released = view->getInnerContainerPosition().y;
  // The drag itself accounts for 50 units: -292 + 50. What comes after the release is the glide.
  EXPECT_NEAR(released, -242.0f, 0.01f);
  step(3);
  EXPECT_GT(view->getInnerContainerPosition().y, released + 10.0f) << "still moving after the release";
  advance(ScrollView::kFlingSeconds);
  const float rest = view->getInnerContainerPosition().y;
  // About the drag's speed x duration / 3 (150 units at 750 units a second; the speed is read over
  // the frames the drag took, so somewhat less).
  EXPECT_GT(rest, released + 100.0f);
  EXPECT_LE(rest, released + 150.5f);
  step(10);
  // Exact equality is intended: the container must not creep once the glide is over.
  EXPECT_EQ(view->getInnerContainerPosition().y, rest) << "and then it stops";

  drag({300, 150}, {300, 500}, 4);  // a fast throw past the end stops at the end
  advance(1.0);
  EXPECT_EQ(view->getInnerContainerPosition().y, 0.0f);

  // Starts from the top again to leave room for a glide, so standing still cannot be put down to
  // having reached the end.
  view->jumpToTop();
  drag({300, 150}, {300, 170}, 20);  // one unit a frame: too slow to glide
  const float slow = view->getInnerContainerPosition().y;
  advance(1.0);
  EXPECT_EQ(view->getInnerContainerPosition().y, slow);
}

TEST_F(ScrollViews, ADragOnAButtonHandsTheTouchToTheView) {
  view->jumpToBottom();  // the button shows at (300, 200)
  touchBegin({300, 200});
  touchMove({300, 205});  // 5 units: still the button's
  EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED}));
  // The distance counts from where the touch began, at 200, and not from the previous point at
  // 205. The button receives CANCELLED in place of a second MOVED and hears nothing more of this
  // touch.
  touchMove({300, 190});  // 10 units from the start: the view takes over
  touchMove({300, 170});
  touchEnd({300, 170});
  EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELLED}));
  // The finger went down from the bottom position, so the container moves below 0.
  EXPECT_LT(view->getInnerContainerPosition().y, 0.0f) << "the rest of the drag scrolled the view";
}

TEST_F(ScrollViews, TouchesOutsideTheViewMissItsButtons) {
  // At the top the button (container y 100) is at world y 100 + 100 - 292 = -92: under the view's edge.
  view->jumpToTop();
  // The centre lands at 100 + 287 - 292 = 95 and the button covers y 75 to 115. The tap is
  // therefore on the button but outside the view.
  button->setPosition(200, 292 - 5);  // world y 95: just below the view's bottom edge at 100
  tap({300, 95});
  EXPECT_TRUE(events.empty()) << "the view clips touches to its rectangle";
}

TEST_F(ScrollViews, DisablingTheViewDisablesItsButtons) {
  view->jumpToBottom();
  view->setEnabled(false);
  // The button is visible at this point, so the missing events are due to the disabled view.
  tap({300, 200});
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(button->isEnabled()) << "the button keeps its own flag";
  view->setEnabled(true);
  tap({300, 200});
  EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::ENDED}));

  events.clear();
  view->setTouchEnabled(false);  // the view no longer scrolls, but its buttons still work
  // The button covers y 180 to 220, so the release at 260 is outside it. Just the last event is
  // checked, as the number of moves depends on how the drag is split.
  drag({300, 200}, {300, 260});
  EXPECT_EQ(view->getInnerContainerPosition().y, 0.0f);
  EXPECT_EQ(events.back(), Type::CANCELLED) << "released off the button, which never lost the touch";
}

TEST_F(ScrollViews, DrawingIsClippedToTheView) {
  view->jumpToBottom();
  button->setPosition(200, 5);  // straddles the view's bottom edge (world y 85..125)
  SoftwareRenderer r;
  r.beginFrame();
  scene->visit(r, AffineTransform::IDENTITY, 0);
  r.endFrame();
  // Both points lie on the red button. The one at 110 is inside the view and is painted; the one
  // at 95 is below the view's edge at 100 and must keep the dark background.
  EXPECT_GT(r.pixelAtDesignPoint({300, 110}).r, 200);
  EXPECT_LT(r.pixelAtDesignPoint({300, 95}).r, 50);
}

}  // namespace
