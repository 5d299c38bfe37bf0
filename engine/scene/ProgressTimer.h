#pragma once
#include <vector>

#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Shows part of a sprite's picture by a percentage: a pie slice (RADIAL) or a growing rectangle (BAR).
//
// Defaults: RADIAL, percentage 0, midpoint (0.5, 0.5), bar change rate (1, 1), not reversed, anchor
// (0.5, 0.5); the content size is the sprite's. The sprite is held (retained), not a child: it is
// drawn through the timer, tinted by both the sprite's own colour and opacity and the timer's
// displayed ones.
//
// RADIAL: a slice around the midpoint (fractions of the content size) starting at 12 o'clock and
// sweeping clockwise by percentage x 3.6 degrees; reversed, it sweeps counter-clockwise.
// BAR: a rectangle whose share of each axis is (1 - rate) + rate x percentage / 100 (so a rate of 0
// keeps that axis whole); it grows away from the midpoint: midpoint (0, y) fills from the left,
// (1, y) from the right, (x, 0) from the bottom, 0.5 from the centre outwards.
class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  // Null for a null sprite.
  static ProgressTimer* create(Sprite* sprite);
  [[nodiscard]] bool initWithSprite(Sprite* sprite);
  ~ProgressTimer() override;

  // Replaces the sprite (null is ignored with one log line); the percentage is kept, the content size
  // becomes the new sprite's.
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return _sprite; }

  void setType(Type type) { _type = type; }
  Type getType() const { return _type; }
  // 0..100; values outside are clamped (NaN counts as 0).
  void setPercentage(float percentage);
  float getPercentage() const { return _percentage; }
  void setReverseDirection(bool reverse) { _reverse = reverse; }
  bool isReverseDirection() const { return _reverse; }
  // Fractions of the content size, each clamped to 0..1.
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return _midpoint; }
  // Per axis, 0..1 (clamped): how much of that axis the percentage governs.
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return _barChangeRate; }

  // The shown part as triangles in the timer's space (three vertices each, texture coordinates and
  // colours of the sprite's picture); empty at 0 % or without a picture.
  std::vector<Vertex> buildTriangles() const;

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

 private:
  Sprite* _sprite = nullptr;
  Type _type = Type::RADIAL;
  float _percentage = 0.0f;
  bool _reverse = false;
  Vec2 _midpoint{0.5f, 0.5f};
  Vec2 _barChangeRate{1.0f, 1.0f};
};

}  // namespace engine
