/*
 * Works out the window's scale against the design size, hit-tests a node in its parent's space and
 * starts particle effects; the functions do not depend on one another.
 */
#include "VisualEffects.h"

#include "engine/core/Rect.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Node.h"

namespace {
constexpr float kDesignLongSide = 1136.0f;
constexpr float kDesignShortSide = 640.0f;
}  // namespace

engine::Vec2 windowScale() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // A window without a size would otherwise give a zero scale and collapse offsets multiplied by
  // it.
  if (win.width <= 0 || win.height <= 0) return {1.0f, 1.0f};
  const float sx = win.width / (win.width < win.height ? kDesignShortSide : kDesignLongSide);
  const float sy = win.height / (win.width > win.height ? kDesignShortSide : kDesignLongSide);
  return {sx, sy};
}

bool isTapped(engine::Node* node, const engine::Vec2& worldPoint, bool grow) {
  if (!node || !node->isVisible()) return false;
  engine::Rect box = node->getBoundingBox();
  if (grow) {
    // The origin moves by one margin and the size grows by two, so the box stays centred: 100 x 50
    // at (0, 0) becomes 140 x 90 at (-20, -20).
    box.origin.x -= kTapGrowMargin;
    box.origin.y -= kTapGrowMargin;
    box.size.width += 2 * kTapGrowMargin;
    box.size.height += 2 * kTapGrowMargin;
  }
  // A bounding box is expressed in the parent's coordinates, so the point must be brought there
  // before the two are compared.
  const engine::Node* parent = node->getParent();
  const engine::Vec2 point = parent ? parent->convertToNodeSpace(worldPoint) : worldPoint;
  return box.containsPoint(point);
}

engine::ParticleSystem* AddParticle(engine::Node* parent, const char* file, const engine::Vec2& position,
                                    bool stopAtOnce, bool autoRemove, int zOrder) {
  if (!parent || !file) return nullptr;
  engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
  if (!particles) return nullptr;
  particles->setPosition(position);
  particles->setPositionType(engine::ParticleSystem::PositionType::FREE);
  particles->setAutoRemoveOnFinish(autoRemove);
  parent->addChild(particles, zOrder);
  if (stopAtOnce) particles->stopSystem();
  return particles;
}
