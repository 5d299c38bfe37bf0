// Patience hearts: five bars over a customer's head that drain right to left.
#include "rules/ActivityCodes.h"
#include "characters/Character.h"
#include "rules/GameGlobals.h"
#include "rules/ItemConfig.h"
#include "PlayScene.h"
#include "services/VisualEffects.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/time/ActionProgress.h"
#include "engine/time/Actions.h"

namespace {

constexpr float kDefaultPatience = 60.0f;
constexpr float kShortPatienceLimit = 20.0f;
constexpr float kShortPatience = 25.0f;
// Child order of the hearts layer inside the character; the bubbles are added without one.
constexpr int kHeartsLayerZ = 2;
constexpr float kHeartSpacing = 15.0f;
constexpr float kHeartsLeft = 31.0f;
constexpr float kHeartsHeight = 169.0f;
// Hearts stay paused while the small bubble's quick bar stands above this.
constexpr float kQuickBarGrace = 1.0f;

// Early levels give the customers more time per heart.
double levelFactor(int level) {
  // The limits are inclusive and tested in rising order, so level 9 still gets 2.2 and level 10
  // gets 1.6; from level 30 on the patience is unscaled.
  if (level <= 9) return 2.2;
  if (level <= 19) return 1.6;
  if (level <= 29) return 1.4;
  return 1.0;
}

// A sprite of the atlas frame; an empty one (and the cache's log line) when the frame is missing, so
// the character keeps all its nodes.
engine::Sprite* spriteOfFrame(const std::string& frame) {
  if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame)) return sprite;
  engine::Sprite* empty = engine::Sprite::create();
  empty->setSpriteFrame(frame);
  return empty;
}

// A bar that fills from its bottom edge upward and empties downward, full at first.
engine::ProgressTimer* createBarTimer(const std::string& frame) {
  engine::ProgressTimer* bar = engine::ProgressTimer::create(spriteOfFrame(frame));
  bar->setType(engine::ProgressTimer::Type::BAR);
  // The midpoint's y of 0 pins the bottom edge, and the change rate of 0 across and 1 upward cuts
  // the height while the width stays full.
  bar->setMidpoint({1, 0});
  bar->setBarChangeRate({0, 1});
  bar->setPercentage(100);
  return bar;
}

}  // namespace

// Builds the nodes that the patience and bubble methods work on. Those methods test the stored
// pointers, so a character that never ran this simply has no hearts and no bubbles.
void Character::createHeart() {
  const engine::Vec2 s = windowScale();
  _heartsLayer = engine::Layer::create();
  addChild(_heartsLayer, kHeartsLayerZ);
  for (int i = 0; i < kHearts; ++i) {
    engine::Sprite* back = spriteOfFrame("Heart_Back.png");
    back->setPosition(kHeartSpacing * static_cast<float>(i) - kHeartsLeft * s.x, kHeartsHeight * s.y);
    _heartsLayer->addChild(back);
    // Bar and border are children of the heart's back, so they are placed from its lower left
    // corner and its centre is half its size.
    const engine::Vec2 centre(back->getContentSize().width / 2, back->getContentSize().height / 2);
    engine::ProgressTimer* bar = createBarTimer("Heart_Red.png");
    bar->setPosition(centre);
    back->addChild(bar);
    engine::Sprite* border = spriteOfFrame("Heart_Border.png");
    border->setPosition(centre);
    // The negative order draws the border behind the back, while the red bar lies in front of it.
    back->addChild(border, -1);
    _heartBacks[static_cast<std::size_t>(i)] = back;
    _heartBars[static_cast<std::size_t>(i)] = bar;
  }

  _smallBubble = spriteOfFrame("P1_Thinking_popup_2.png");
  _smallBubble->setAnchorPoint({0, 0.5f});
  // Both bubbles are closed by a scale of 0, not by visibility; ShowThinkingPopup scales one of
  // them up.
  _smallBubble->setScale(0);
  addChild(_smallBubble);
  const engine::Vec2 smallCentre(_smallBubble->getContentSize().width / 2, _smallBubble->getContentSize().height / 2);
  _smallQuickBar = createBarTimer("P1_Thinking_popup_Quick_2.png");
  _smallQuickBar->setPosition(smallCentre);
  _smallBubble->addChild(_smallQuickBar);
  // The chair is just a starting frame, which ShowThinkingPopup replaces with the icon of the
  // order.
  _smallIcon = spriteOfFrame("P1_Thinking_chair.png");
  _smallIcon->setPosition(smallCentre);
  _smallBubble->addChild(_smallIcon);

  const bool screening = CurrentPhase == PHASE_SCREEN_AREA;
  _bigBubble = spriteOfFrame(screening ? "P3_Thinking_popup_1.png" : "P1_Thinking_popup_1.png");
  _bigBubble->setAnchorPoint({0.5f, 0});
  _bigBubble->setScale(0);
  addChild(_bigBubble);
  const engine::Vec2 bigCentre(_bigBubble->getContentSize().width / 2, _bigBubble->getContentSize().height / 2);
  _bigQuickBar = createBarTimer(screening ? "P3_Thinking_popup_Quick_1.png" : "P1_Thinking_popup_Quick_1.png");
  _bigQuickBar->setPosition(bigCentre);
  _bigBubble->addChild(_bigQuickBar);
  _bigIcon = spriteOfFrame("P1_Thinking_chair.png");
  _bigIcon->setPosition(bigCentre);
  _bigBubble->addChild(_bigIcon);
}

void Character::StartHeartInit() {
  // Without bars there is nothing to time, which makes the call harmless for a character that has
  // no hearts.
  if (!_heartBars[0]) return;
  float total = 0.0f;
  for (int code : _activities) total += getActivityPatience(code);
  // No orders, or orders without patience, count as 60 seconds, and a total below 20 is raised to
  // 25. With no orders at level 5 each heart gets 60 / 5 * 2.2 = 26.4 seconds.
  if (_activities.empty() || total <= 0.0f)
    total = kDefaultPatience;
  else if (total < kShortPatienceLimit)
    total = kShortPatience;
  float t = total / kHearts;
  t = static_cast<float>(static_cast<double>(t) * levelFactor(CurrentLevel));

  for (int i = 0; i < kHearts; ++i) {
    engine::ProgressTimer* bar = _heartBars[static_cast<std::size_t>(i)];
    // Drops the drain of an earlier start, so two sequences never work on one bar. The bar is not
    // refilled here and drains from where it stands.
    bar->stopAllActions();
    // Each heart waits for those to its right. With t = 12, heart 4 starts at once, heart 3 after
    // 12 seconds and heart 0 after 48.
    const float wait = static_cast<float>(kHearts - 1 - i) * t;
    // Heart 0 empties last, so the end of its sequence is the end of the customer's patience, and
    // the scene is told there.
    if (i == 0) {
      bar->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::ProgressTo::create(t, 0),
                                              engine::CallFunc::create([this]() {
                                                if (PlayScene* scene = playScene()) scene->TimeOverExit(this);
                                              })));
    } else {
      bar->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::ProgressTo::create(t, 0)));
    }
  }
  // The sequences are set up but held; the drain begins with a ResumeHeart that gets past its
  // checks.
  PauseHeart();
}

void Character::PauseHeart() {
  for (engine::ProgressTimer* bar : _heartBars)
    if (bar) bar->pause();
}

void Character::ResumeHeart() {
  if (isHintAvailable) {
    PauseHeart();
    return;
  }
  // Returning here leaves the hearts as they are. The quick bar's own sequence calls this method
  // again once the bar has reached 0, and then the check passes.
  if (_smallQuickBar && _smallQuickBar->getPercentage() > kQuickBarGrace) return;
  for (engine::ProgressTimer* bar : _heartBars)
    if (bar) bar->resume();
}

void Character::ChangeHeart() {
  for (engine::ProgressTimer* bar : _heartBars) {
    if (!bar) continue;
    // Stopping the actions freezes each percentage and also drops heart 0's pending time-out call,
    // so the customer no longer leaves for lack of patience.
    bar->stopAllActions();
    if (engine::Sprite* sprite = bar->getSprite()) sprite->setSpriteFrame("Heart_Blue.png");
  }
}

float Character::getHeartPercentage(int i) const {
  if (i < 0 || i >= kHearts) return 0.0f;
  const engine::ProgressTimer* bar = _heartBars[static_cast<std::size_t>(i)];
  return bar ? bar->getPercentage() : 0.0f;
}

engine::ProgressTimer* Character::getHeartBar(int i) const {
  if (i < 0 || i >= kHearts) return nullptr;
  return _heartBars[static_cast<std::size_t>(i)];
}

float Character::getHeartProgress() const {
  if (_type != CHARACTER_CUSTOMER) return 100.0f;
  float sum = 0.0f;
  // An absent bar adds 0 and the divisor stays five. Two full hearts, one at half and two empty
  // ones give 250 / 5 = 50.
  for (int i = 0; i < kHearts; ++i) sum += getHeartPercentage(i);
  return sum / kHearts;
}
