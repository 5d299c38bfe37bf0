#pragma once
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/time/ActionInterval.h"

namespace engine {

// Fades the node's own opacity linearly from its value at the start to `opacity`.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, std::uint8_t opacity);
  bool initWithDuration(float duration, std::uint8_t opacity);

  FadeTo* clone() const override;
  FadeTo* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  std::uint8_t _to = 255;
  std::uint8_t _from = 255;
};

// To 255; reverses to FadeOut.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  FadeTo* reverse() const override;
};

// To 0; reverses to FadeIn.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  FadeTo* reverse() const override;
};

// Tints the node's own colour linearly to `color`.
class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  static TintTo* create(float duration, const Color3B& color);
  bool initWithDuration(float duration, const Color3B& color);

  TintTo* clone() const override;
  TintTo* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B _to;
  Color3B _from;
};

// Adds signed deltas to the colour channels (results clamped to 0..255).
class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);
  bool initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue);

  TintBy* clone() const override;
  TintBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  std::int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
  Color3B _from;
};

}  // namespace engine
