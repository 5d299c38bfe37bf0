/*
 * Turns short requests for feedback into engine actions, particle systems and sounds, and also
 * answers the tap test. The jelly effects take their target scales from windowScale, whereas the
 * item pop-in and the hand pulse use plain scales. The engine plays out the actions and particles
 * after the functions have returned. HandPulse differs in that it only builds its action, which
 * the caller has to run on a node.
 */
#include "services/VisualEffects.h"

#include "services/Sounds.h"
#include "engine/core/Rect.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Node.h"
#include "engine/time/ActionComposites.h"
#include "engine/time/ActionInstants.h"
#include "engine/time/ActionIntervalMoves.h"
#include "engine/time/ActionIntervalTransforms.h"

namespace {

constexpr float kTapStepSeconds = 0.15f;
constexpr float kPopStepSeconds = 0.15f;
constexpr float kPopStartScale = 2.0f;
constexpr float kShakeSeconds = 0.05f;
constexpr float kShakeDistance = 5.0f;
constexpr int kTapParticleZ = 100;
constexpr const char* kTapParticleFile = "TapParticleNew1.plist";
constexpr float kLongSide = 1136.0f;
constexpr float kShortSide = 640.0f;

}  // namespace

engine::Vec2 windowScale() {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (window.width <= 0.0f || window.height <= 0.0f) return {1.0f, 1.0f};
  // Each axis is divided by the design side that matches its orientation: 2272 x 1280 gives (2,
  // 2), and a portrait 640 x 1136 gives (1, 1). In a square window neither strict comparison
  // holds, so both axes use 1136.
  return {window.width / (window.width < window.height ? kShortSide : kLongSide),
          window.height / (window.width > window.height ? kShortSide : kLongSide)};
}

void JellyEffect(engine::Node* node, float step, float delay) {
  if (!node) return;
  const engine::Vec2 scale = windowScale();
  // The targets are absolute, not factors of the node's present scale. With a window scale of (2,
  // 2) the first one is (2.4, 1.8).
  node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::ScaleTo::create(step, 1.2f * scale.x, 0.9f * scale.y),
                                           engine::ScaleTo::create(step, 0.85f * scale.x, 1.0f * scale.y),
                                           engine::ScaleTo::create(step, scale.x, scale.y)));
}

void TapEffect(engine::Node* node) { JellyEffect(node, kTapStepSeconds, 0.0f); }

bool isTapped(const engine::Node* node, const engine::Vec2& worldPoint, bool grow) {
  if (!node || !node->isVisible()) return false;
  engine::Rect box = node->getBoundingBox();
  if (grow) {
    // The origin moves back by one margin and the size grows by two, which keeps the box centred:
    // 100 x 50 at (10, 10) becomes 140 x 90 at (-10, -10).
    box = engine::Rect(box.origin.x - kTapGrowMargin, box.origin.y - kTapGrowMargin, box.size.width + 2 * kTapGrowMargin,
                       box.size.height + 2 * kTapGrowMargin);
  }
  const engine::Node* parent = node->getParent();
  // The box is in the parent's space, so the point has to be converted there too. A node without a
  // parent is compared with the world point as it is.
  const engine::Vec2 point = parent ? parent->convertToNodeSpace(worldPoint) : worldPoint;
  return box.containsPoint(point);
}

void Wrong_Tap(engine::Node* node, int shakes) {
  // Played before the test, so a null node or a count of 0 still gives the sound. The test also
  // keeps a negative count out of the unsigned cast below.
  playSFX("wrong put.mp3");
  if (!node || shakes <= 0) return;
  auto* shake = engine::Sequence::create(engine::MoveBy::create(kShakeSeconds, engine::Vec2(-kShakeDistance, 0.0f)),
                                         engine::MoveBy::create(kShakeSeconds, engine::Vec2(kShakeDistance, 0.0f)));
  node->runAction(engine::Repeat::create(shake, static_cast<std::uint32_t>(shakes)));
}

// One pulse lasts 0.3 + 0.1 + 0.3 + 0.3 = 1 s. The node is not hidden here, so a hand that should
// stay unseen during the wait must be invisible beforehand.
engine::FiniteTimeAction* HandPulse(float wait) {
  auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.8f), engine::DelayTime::create(0.1f),
                                         engine::ScaleTo::create(0.3f, 1.0f), engine::DelayTime::create(0.3f));
  return engine::Sequence::create(engine::DelayTime::create(wait), engine::Show::create(),
                                  engine::Repeat::create(pulse, engine::Node::kRepeatForever));
}

void PopupItemEffect(engine::Node* node, float delay, bool sound) {
  if (!node) return;
  // Set outside the sequence so that the item is already invisible while the delay runs.
  node->setScale(0.0f);
  node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::ScaleTo::create(0.0f, kPopStartScale),
                                           engine::CallFunc::create([sound] {
                                             if (sound) playSFX("ItemZoom.mp3");
                                           }),
                                           engine::ScaleTo::create(kPopStepSeconds, 0.9f),
                                           engine::ScaleTo::create(kPopStepSeconds, 1.1f),
                                           engine::ScaleTo::create(kPopStepSeconds, 1.0f)));
}

// The number of arguments picks the overload: (node, 5, 0.2, true) acts as (node, 0.2, true), with
// a delay of 0.2 s.
void PopupItemEffect(engine::Node* node, float, float delay, bool sound) { PopupItemEffect(node, delay, sound); }

void TapParticle(engine::Node* parent, const engine::Vec2& position) {
  if (!parent) return;
  engine::ParticleSystem* burst = engine::ParticleSystemQuad::create(kTapParticleFile);
  if (!burst) return;
  const engine::Size size = parent->getContentSize();
  // Zero serves as "no position given": in a 200 x 100 parent the burst then sits at (100, 50).
  burst->setPosition(position == engine::Vec2::ZERO ? engine::Vec2(size.width / 2.0f, size.height / 2.0f) : position);
  burst->setAutoRemoveOnFinish(true);
  parent->addChild(burst, kTapParticleZ);
}

engine::ParticleSystem* AddParticle(engine::Node* parent, const char* file, const engine::Vec2& position,
                                    bool stopAtOnce, bool autoRemove, int z) {
  // A null file name ends here without a load attempt. Callers have to expect a null result.
  if (!parent || !file) return nullptr;
  engine::ParticleSystem* particles = engine::ParticleSystemQuad::create(file);
  if (!particles) return nullptr;
  particles->setPosition(position);
  particles->setPositionType(engine::ParticleSystem::PositionType::FREE);
  particles->setAutoRemoveOnFinish(autoRemove);
  parent->addChild(particles, z);
  if (stopAtOnce) particles->stopSystem();
  return particles;
}
