/*
 * Gives popups their scale animations, their hit test and their particle bursts. The two
 * animations queue a sequence on the node and return at once, so the motion plays out over later
 * frames. No state is kept here between calls.
 */
#include "pending/PendingEffects.h"

#include "Sounds.h"
#include "engine/core/Rect.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Node.h"
#include "engine/time/Actions.h"

namespace pending {
namespace {
constexpr float kPopInStep = 0.15f;
constexpr float kPopInStart = 2.0f;
constexpr float kJellyStep = 0.15f;
constexpr float kTapGrow = 20.0f;
}  // namespace

void PopupItemEffect(engine::Node* node, float delay, bool sound) {
  if (!node) return;
  // Hides the node at once; the sequence's own first scale comes only after the delay.
  node->setScale(0.0f);
  // With a delay of 0.5 the node jumps to scale 2 at 0.5 s, the sound starting then too, and rests
  // at 1.0 at about 0.95 s.
  node->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay), engine::ScaleTo::create(0.0f, kPopInStart), engine::CallFunc::create([sound] {
        if (sound) playSFX("ItemZoom.mp3");
      }),
      engine::ScaleTo::create(kPopInStep, 0.9f), engine::ScaleTo::create(kPopInStep, 1.1f),
      engine::ScaleTo::create(kPopInStep, 1.0f)));
}

void TapEffect(engine::Node* node) {
  if (!node) return;
  // The scales are absolute, so a node that rests at another scale ends at 1.
  node->runAction(engine::Sequence::create(engine::ScaleTo::create(kJellyStep, 1.2f, 0.9f),
                                           engine::ScaleTo::create(kJellyStep, 0.85f, 1.0f),
                                           engine::ScaleTo::create(kJellyStep, 1.0f, 1.0f)));
}

bool isTapped(const engine::Node* node, const engine::Vec2& worldPoint, bool grow) {
  if (!node || !node->isVisible()) return false;
  engine::Rect box = node->getBoundingBox();
  // A box at (100, 50) sized 80 by 40 becomes (80, 30) sized 120 by 80.
  if (grow) box = engine::Rect(box.origin.x - kTapGrow, box.origin.y - kTapGrow, box.size.width + 2 * kTapGrow,
                               box.size.height + 2 * kTapGrow);
  // The bounding box is in the parent's space, so the point must be brought there too; a node
  // without a parent takes the world point as it is.
  const engine::Vec2 local = node->getParent() ? node->getParent()->convertToNodeSpace(worldPoint) : worldPoint;
  return box.containsPoint(local);
}

engine::Node* AddParticle(engine::Node* parent, const std::string& file, const engine::Vec2& position, int z) {
  if (!parent) return nullptr;
  auto* burst = engine::ParticleSystemQuad::create(file);
  if (!burst) return nullptr;
  burst->setPosition(position);
  burst->setPositionType(engine::ParticleSystem::PositionType::FREE);
  // The burst leaves its parent by itself, so a caller must not rely on the returned pointer after
  // it finishes.
  burst->setAutoRemoveOnFinish(true);
  parent->addChild(burst, z);
  return burst;
}

}  // namespace pending
