#pragma once
#include "engine/time/ActionInterval.h"

namespace engine {

// Scales linearly from the node's scale at the start to the given scale.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool initWithDuration(float duration, float scaleX, float scaleY);

  ScaleTo* clone() const override;
  ScaleTo* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float _startX = 1.0f, _startY = 1.0f;
  float _endX = 1.0f, _endY = 1.0f;
  float _deltaX = 0.0f, _deltaY = 0.0f;
};

// Multiplies the node's scale at the start by the given factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);

  ScaleBy* clone() const override;
  ScaleBy* reverse() const override;
  void startWithTarget(Node* target) override;
};

// Rotates linearly from the node's rotation at the start to the absolute `degrees`: no shortest
// path, so a target several turns away spins that many turns.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  bool initWithDuration(float duration, float degrees);

  RotateTo* clone() const override;
  RotateTo* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float _end = 0.0f;
  float _start = 0.0f;
};

// Rotates by `degrees` (clockwise positive); concurrent rotations add.
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  bool initWithDuration(float duration, float degrees);

  RotateBy* clone() const override;
  RotateBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float _delta = 0.0f;
  float _start = 0.0f;
  float _previous = 0.0f;
};

}  // namespace engine
