#pragma once
#include "engine/time/ActionInterval.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

// Plays an Animation on a Sprite: frame i of a loop shows from i x delay to (i + 1) x delay seconds into
// that loop; the duration is frames x delay x loops (loops 0 counts as 1). The last frame stays shown at
// the end unless the animation asks for the sprite's own frame back (restore original frame), which
// also happens when the action is stopped early. Run on a node that is not a Sprite, or with an
// animation without frames, it waits out its duration and changes nothing (one log line).
class Animate : public ActionInterval {
 public:
  // Null for a null animation. The animation is retained (its frames with it).
  static Animate* create(Animation* animation);
  [[nodiscard]] bool initWithAnimation(Animation* animation);
  ~Animate() override;

  Animation* getAnimation() const { return _animation; }
  // The frame index (0-based, within a loop) shown at progress t; -1 without frames.
  int frameIndexAt(float t) const;

  Animate* clone() const override;
  // The frames in the opposite order, same delay and loops.
  Animate* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  Animation* _animation = nullptr;
  Sprite* _sprite = nullptr;             // the target when it is a Sprite (not retained: it runs us)
  SpriteFrame* _originalFrame = nullptr;  // retained while running
  int _shownIndex = -1;
};

}  // namespace engine
