/*
 * Keeps the tutorial overlay in step with a queue of activity codes. CreateHintFor must come
 * first: it fills the queue and builds the nodes the other methods move, and without those nodes
 * the circle and text box steps do nothing. ShowHint takes at most one code, sets the circle, then
 * places the text box from the circle's new bounds. HideHint checks the same queue to tell a pause
 * between steps from the end of the tutorial. Touches are governed by the listener and not by
 * visibility, so hiding the layer alone does not free them.
 */
#include "display/WalkThroughHint.h"

#include <algorithm>
#include <cmath>

#include "rules/ActivityCodes.h"
#include "services/CreateLabel.h"
#include "services/NodeBuilders.h"
#include "rules/GameGlobals.h"
#include "display/HintTable.h"
#include "services/MultiLanguage.h"
#include "hall/Phase1Codes.h"
#include "PlayScene.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "services/ScreenListeners.h"

using engine::Vec2;

namespace {

const Vec2 kScreenCentre(568, 320);
const Vec2 kStartScale(0.5f, 0.95f);
const Vec2 kOutOfSight(100000.0f, 100000.0f);
constexpr float kLowCircleY = 150.0f;
constexpr float kAlphaThreshold = 0.2f;
constexpr float kKeyBackDelay = 1.0f;
constexpr int kFirstLevel = 1;

// Whether the rectangle and the circle share a point.
bool rectTouchesCircle(const engine::Rect& rect, const Vec2& centre, float radius) {
  // Clamping the centre into the rectangle gives the rectangle's nearest point. With centre (10,
  // 0), radius 5 and a rectangle from x 12 to 14 and y -1 to 1, that point is (12, 0), and 4 <= 25
  // is a hit.
  const float nearestX = std::clamp(centre.x, rect.getMinX(), rect.getMaxX());
  const float nearestY = std::clamp(centre.y, rect.getMinY(), rect.getMaxY());
  const float dx = centre.x - nearestX;
  const float dy = centre.y - nearestY;
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace

WalkThroughHint* WalkThroughHint::create() { return engine::create<WalkThroughHint>(); }

WalkThroughHint::~WalkThroughHint() = default;

bool WalkThroughHint::init() {
  if (!Layer::init()) return false;
  const ScreenListeners listeners = installScreenListeners(this, {.swallowTouches = true, .keyBackDelay = kKeyBackDelay});
  _keyListener = listeners.keyboard;
  _touchListener = listeners.touch;
  return true;
}

void WalkThroughHint::EnabledKeyBack() {
  if (_keyListener) _keyListener->setEnabled(true);
}

void WalkThroughHint::CreateHintFor(std::vector<int> codes) {
  _hintList.assign(codes.begin(), codes.end());
  if (CurrentPhase == PHASE_TICKET_AREA) _hintList.push_back(P1_CASH_COUNTER);
  if (CurrentPhase == PHASE_FOOD_AREA) _hintList.push_back(P2_CASH_COUNTER);

  // The nodes are built on the first call and reused later, while the hint list is replaced on
  // every call.
  if (!_clipping) {
    _clipping = engine::ClippingNode::create();
    _clipping->setAlphaThreshold(kAlphaThreshold);
    // Inverted clipping draws the dim picture everywhere except where the stencil is, which makes
    // the hole.
    _clipping->setInverted(true);
    _clipping->setGlobalZOrder(kGlobalZ);
    addChild(_clipping);
    _dim = imageSprite("Complete_PopupBg.png");
    _dim->setPosition(kScreenCentre);
    _dim->setGlobalZOrder(kGlobalZ);
    _clipping->addChild(_dim);

    _stencilCircle = frameSprite("Hint_CircleForClipping.png");
    _stencilCircle->setPosition(kScreenCentre);
    _stencilCircle->setScale(kStartScale.x, kStartScale.y);
    _stencilCircle->setOpacity(0);
    _stencilCircle->setGlobalZOrder(kGlobalZ);
    // The stencil is also a child of the layer, so its position and bounding box are in the same
    // coordinates as the ring and text box. Opacity 0 keeps it from showing as a picture.
    addChild(_stencilCircle, -1);
    _clipping->setStencil(_stencilCircle);

    _ring = frameSprite("Hint_CircleBoundary.png");
    _ring->setPosition(kScreenCentre);
    _ring->setScale(kStartScale.x, kStartScale.y);
    _ring->setGlobalZOrder(kGlobalZ);
    addChild(_ring, 10);

    _textBox = imageSprite("HintBox.png");
    _textBox->setPosition(kScreenCentre);
    _textBox->setAnchorPoint(Vec2(0.0f, 0.5f));
    _textBox->setGlobalZOrder(kGlobalZ);
    addChild(_textBox, 10);
    _textLabel = CreateLabel(_textBox, MultiLanguage("Hello"), "ARLRDBD.ttf", 60, Vec2(261, 60), engine::Size(468, 90),
                             engine::Color4B(85, 51, 6, 255), 0, -1, engine::TextHAlignment::CENTER,
                             engine::TextVAlignment::CENTER, engine::Label::Overflow::SHRINK);
    _textLabel->setGlobalZOrder(kGlobalZ);
  }
  // Set outside the build block, so a repeated call also starts again with the customer step.
  _firstCustomer = true;
}

void WalkThroughHint::setCircle(const Vec2& centre, const Vec2& scale) {
  if (!_stencilCircle) return;
  // Ring and hole change together, or the ring would no longer mark the spot that takes touches.
  for (engine::Sprite* circle : {_stencilCircle, _ring}) {
    circle->setScale(scale.x, scale.y);
    circle->setPosition(centre);
  }
}

void WalkThroughHint::placeTextBox(bool allowAbove) {
  if (!_textBox) return;
  const engine::Rect circle = _stencilCircle->getBoundingBox();
  if (allowAbove && _stencilCircle->getPositionY() < kLowCircleY) {
    _textBox->setAnchorPoint(Vec2(0.5f, 0.0f));
    _textBox->setPosition(Vec2(circle.getMidX(), circle.getMaxY()));
    const float width = engine::Director::getInstance()->getWinSize().width;
    const engine::Rect box = _textBox->getBoundingBox();
    // A box reaching x 1200 in a window 1136 wide moves left by 64; one starting at -30 moves
    // right by 30.
    if (box.getMaxX() > width)
      _textBox->setPositionX(_textBox->getPositionX() - (box.getMaxX() - width));
    else if (box.getMinX() < 0.0f)
      _textBox->setPositionX(_textBox->getPositionX() - box.getMinX());
  } else if (_stencilCircle->getPositionX() > kScreenCentre.x) {
    // A circle at x 600 is past the centre 568, so the box ends at its left edge. Exactly 568
    // still puts the box on the right.
    _textBox->setAnchorPoint(Vec2(1.0f, 0.5f));
    _textBox->setPosition(Vec2(circle.getMinX(), circle.getMidY()));
  } else {
    _textBox->setAnchorPoint(Vec2(0.0f, 0.5f));
    _textBox->setPosition(Vec2(circle.getMaxX(), circle.getMidY()));
  }
}

void WalkThroughHint::hideWithTouchesThrough() {
  // onTouchesBegan claims touches even while the layer is hidden, so the listener has to go off
  // too.
  _touchListener->setEnabled(false);
  setVisible(false);
}

void WalkThroughHint::ShowHint(int code) {
  setVisible(true);
  if (_firstCustomer) {
    _firstCustomer = false;
    const HintStep customer = firstCustomerStep(CurrentPhase);
    setCircle(customer.centre, customer.scale);
    if (_textLabel) _textLabel->setString(MultiLanguage(customer.text));
    placeTextBox(false);
    // On later levels the customer step is used up without being seen, and no code leaves the
    // list.
    if (CurrentLevel != kFirstLevel) hideWithTouchesThrough();
    return;
  }
  _touchListener->setEnabled(true);
  if (!_hintList.empty()) {
    const int shown = code != 0 ? code : _hintList.front();
    _currentCode = _hintList.front();
    _hintList.pop_front();
    saveBool(formatText("IsHintDoneForActivity_%d", _currentCode), true);
    const std::optional<HintStep> step = hintStepFor(shown);
    if (!step) {
      // Nowhere to point: the step is taken and recorded, and the player is left free to do it.
      engine::log("WalkThroughHint: no hint for %d; skipped", shown);
      hideWithTouchesThrough();
      return;
    }
    // The deque is empty between calls, so the front read below is the centre just pushed.
    _positions.push_back(step->centre);
    if (_textLabel) _textLabel->setString(MultiLanguage(step->text));
    if (step->levelOneOnly && CurrentLevel != kFirstLevel) hideWithTouchesThrough();
    setCircle(_positions.front(), step->scale);
    _positions.pop_front();
  }
  // With an empty list the circle and text are unchanged, and only the box is placed anew.
  placeTextBox(true);
}

// Leaves the list, the first-customer flag and the touch listener as they are, so it does not
// advance the tutorial.
void WalkThroughHint::ShowSingleHint(float scaleX, float scaleY, std::string text, Vec2 at) {
  if (_textLabel) _textLabel->setString(text);
  setCircle(at, Vec2(scaleX, scaleY));
  placeTextBox(true);
  setVisible(true);
}

// A pending first-customer step still comes before this code. The added code also keeps the next
// HideHint from ending the tutorial.
void WalkThroughHint::addActivity(int code) { _hintList.push_front(code); }

void WalkThroughHint::HideHint() {
  setVisible(false);
  // Between steps only the picture goes: the listener stays as the last ShowHint left it, so it
  // may still hold touches back from the game.
  if (!_hintList.empty()) return;
  // A second call after the end lets no second customer in.
  if (_tutorialEnded) return;
  // Set before the scene is called, so a HideHint made from within that call returns early.
  _tutorialEnded = true;
  isHintAvailable = false;
  _touchListener->setSwallowTouches(false);
  // Needed besides the line above, because a pass-through action still waiting can turn swallowing
  // on again.
  _touchListener->setEnabled(false);
  setPosition(kOutOfSight);
  // Under a parent that is not a PlayScene the cast gives null and nobody is told.
  if (auto* scene = dynamic_cast<PlayScene*>(getParent())) scene->CharacterEntryAfterHint();
}

bool WalkThroughHint::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  _touchPoint = convertToNodeSpace(touch->getLocation());
  if (isVisible() && _stencilCircle) {
    // A 2 by 2 box stands for the finger. At x scale 0.5 the hole's radius is 54.
    const engine::Rect touchBox(_touchPoint.x, _touchPoint.y, 2.0f, 2.0f);
    // The hole's touch area is a circle of the x scale, also when the hole is drawn as an ellipse.
    if (rectTouchesCircle(touchBox, _stencilCircle->getPosition(), kHoleRadius * _stencilCircle->getScaleX())) {
      _touchListener->setSwallowTouches(false);
      runAction(engine::Sequence::create(engine::DelayTime::create(kPassThrough), engine::CallFunc::create([this] {
                                           _touchListener->setSwallowTouches(true);
                                         })));
    }
  }
  return true;
}

void WalkThroughHint::onTouchesMoved(engine::Touch* touch, engine::Event*) {
  _touchPoint = convertToNodeSpace(touch->getLocation());
}

void WalkThroughHint::onTouchesEnded(engine::Touch* touch, engine::Event*) {
  _touchPoint = convertToNodeSpace(touch->getLocation());
}
