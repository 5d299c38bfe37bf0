#pragma once
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A frame-by-frame animation: sprite frames shown one after another, each for `delayPerUnit` seconds,
// the whole run `loops` times. It holds a reference to every frame (and so to their textures), so a
// texture purge never takes a picture from it. The animate action plays it on a sprite.
class Animation : public Ref {
 public:
  // Autoreleased; no frames, delay 0, one loop, the sprite's frame not restored.
  static Animation* create();
  // Null frames in `frames` are skipped.
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);

  [[nodiscard]] bool init();
  [[nodiscard]] bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);
  ~Animation() override;

  // Appends a frame; null is ignored.
  void addSpriteFrame(SpriteFrame* frame);
  // Appends the whole picture of an image file as a frame (through the texture cache). False, with the
  // cache's one log line, when the image cannot be loaded.
  bool addSpriteFrameWithFile(const std::string& filename);
  // Appends `rect` (texture pixels, origin top-left) of `texture`; false for null or a rect outside it.
  bool addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

  // Seconds each frame shows; negative values count as 0.
  void setDelayPerUnit(float seconds);
  float getDelayPerUnit() const { return _delayPerUnit; }
  // Seconds one loop lasts: frames x delay per unit (11 frames at 0.05 s: 0.55 s).
  float getDuration() const;
  const std::vector<SpriteFrame*>& getFrames() const { return _frames; }

  // Whether the sprite gets its own frame back when the animation ends; false by default.
  void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
  bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
  // How many times the frames run; 1 by default (0 also plays once).
  void setLoops(unsigned loops) { _loops = loops; }
  unsigned getLoops() const { return _loops; }

  // An autoreleased copy sharing the frames.
  Animation* clone() const;

 private:
  std::vector<SpriteFrame*> _frames;
  float _delayPerUnit = 0.0f;
  unsigned _loops = 1;
  bool _restoreOriginalFrame = false;
};

}  // namespace engine
