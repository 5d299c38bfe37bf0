#pragma once
// TEMPORARY SEAM: the engine's progress display is being written elsewhere. This stand-in is a
// horizontal bar filling from the left: a picture scaled along x by the percentage, 0 to 100, with the
// calls the result popup uses. When the engine's lands: `using ProgressBar = engine::ProgressTimer;`.
#include <string>

#include "engine/scene/Node.h"
#include "engine/time/ActionInterval.h"

namespace engine {
class Sprite;
}

namespace pending {

class ProgressBar : public engine::Node {
 public:
  // Null when the frame cannot be made.
  static ProgressBar* createWithFrame(const std::string& frame);
  bool initWithFrame(const std::string& frame);

  // Clamped to 0..100.
  void setPercentage(float percentage);
  float getPercentage() const { return _percentage; }

 private:
  engine::Sprite* _fill = nullptr;
  float _percentage = 0.0f;
};

// Fills a ProgressBar from its current percentage to `to` over `duration`.
class ProgressTo : public engine::ActionInterval {
 public:
  static ProgressTo* create(float duration, float to);
  bool initWithDuration(float duration, float to);
  ProgressTo* clone() const override;
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;

 private:
  float _from = 0.0f;
  float _to = 0.0f;
};

}  // namespace pending
