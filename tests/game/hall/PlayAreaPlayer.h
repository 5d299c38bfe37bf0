#pragma once
// Pieces of a test player that the play areas' tests share: where to tap a node or a customer, whether
// a character has settled, the open mini-game, and following the tutorial's spotlight once per step.
#include "characters/Character.h"
#include "display/WalkThroughHint.h"
#include "engine/core/Rect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "minigames/MiniGameFrame.h"
#include "rules/GameGlobals.h"

namespace play_test {

// The world position of a node's anchor.
inline engine::Vec2 worldOf(const engine::Node* node) {
  return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The world centre of a node's bounding box: where a player taps it.
inline engine::Vec2 centreOfNode(const engine::Node* node) {
  const engine::Rect box = node->getBoundingBox();
  return node->getParent()->convertToWorldSpace(
      engine::Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
}

// Where a player taps a customer: the centre of its visible pose.
inline engine::Vec2 customerPoint(const Character* c) {
  for (Character::Pose pose : {Character::FRONT_SIT, Character::FRONT_STAND, Character::BACK_STAND,
                               Character::SIDE_STAND, Character::SIDE_SIT}) {
    engine::SkeletonAnimation* skeleton = c->getPose(pose);
    if (skeleton && skeleton->isVisible()) return centreOfNode(skeleton);
  }
  return worldOf(c);
}

// The character stands still with nothing to do.
inline bool settled(const Character* c) { return !c->hasWalkLeft() && !c->isBusyCharacter() && !c->isWalking(); }

// The mini-game open over the scene; null when none.
inline MiniGameFrame* openMiniGame(const engine::Node* scene) {
  for (engine::Node* child : scene->getChildren())
    if (auto* game = dynamic_cast<MiniGameFrame*>(child)) return game;
  return nullptr;
}

// Taps the hole of each showing tutorial step, again every `retapEvery` calls while the same step still
// shows (what it points at may not have taken the first tap, a customer whose bubble is still opening).
class SpotlightFollower {
 public:
  explicit SpotlightFollower(int retapEvery = 8) : retapEvery(retapEvery) {}

  // The point to tap now; false when no step shows or this step was tapped just now (`busy` then says
  // whether a step shows).
  bool next(const WalkThroughHint* hint, engine::Vec2& point, bool& busy) {
    busy = false;
    if (!isHintAvailable || !hint || !hint->isVisible()) {
      tapped = false;
      return false;
    }
    busy = true;
    const engine::Vec2 hole = hint->convertToWorldSpace(hint->getStencilCircle()->getPosition());
    if (tapped && hole == lastHole && hint->getCurrentCode() == lastCode && ++waited < retapEvery) return false;
    waited = 0;
    tapped = true;
    lastHole = hole;
    lastCode = hint->getCurrentCode();
    point = hole;
    return true;
  }

 private:
  int retapEvery;
  int waited = 0;
  bool tapped = false;
  engine::Vec2 lastHole;
  int lastCode = 0;
};

}  // namespace play_test
