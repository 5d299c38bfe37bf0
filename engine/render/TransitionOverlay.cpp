/*
 * Turns a transition's progress into one covering shape above the scene. draw converts progress
 * into an opacity or an opening, then submits either a design-sized rectangle or a ring of
 * triangles with a round hole. Nothing is kept between calls, and a fully transparent fade or a
 * fully open iris submits nothing.
 */
#include "engine/render/TransitionOverlay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Above every scene draw, whatever global z a node asks for.
constexpr float kOverlayGlobalZ = std::numeric_limits<float>::max();
// Enough segments that the circle's edge looks round at a full-screen radius.
constexpr int kIrisSegments = 96;

// NaN needs its own test because std::clamp would hand it back unchanged.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

float TransitionOverlay::fadeOpacity(float progress) {
  const float p = clamp01(progress);
  // Progress 0.25 and 0.75 both give 0.5; the peak of 1 is at 0.5.
  return p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
}

float TransitionOverlay::irisOpening(float progress) {
  const float p = clamp01(progress);
  return p < 0.5f ? 1.0f - p * 2.0f : (p - 0.5f) * 2.0f;
}

void TransitionOverlay::draw(Renderer& renderer, Kind kind, float progress, const Color4B& color) {
  if (kind == Kind::Fade) drawFade(renderer, fadeOpacity(progress), color);
  else drawIris(renderer, irisOpening(progress), color);
}

void TransitionOverlay::drawFade(Renderer& renderer, float opacity, const Color4B& color) {
  const float o = clamp01(opacity);
  if (o <= 0.0f) return;
  const Size& design = renderer.getDesignSize();
  Color4B c = color;
  // Opacity scales the colour's own alpha: 0.5 of 255 rounds to 128.
  c.a = static_cast<std::uint8_t>(std::lround(o * color.a));
  renderer.addSolidRect({0, 0, design.width, design.height}, c, BlendMode::Normal, kOverlayGlobalZ,
                        AffineTransform::IDENTITY);
}

void TransitionOverlay::drawIris(Renderer& renderer, float opening, const Color4B& color) {
  const float open = clamp01(opening);
  const Size& design = renderer.getDesignSize();
  // Fully closed, the hole has no radius, so a plain rectangle does the job.
  if (open <= 0.0f) {
    drawFade(renderer, 1.0f, color);
    return;
  }
  if (open >= 1.0f) return;
  const Vec2 centre(design.width * 0.5f, design.height * 0.5f);
  // For a 1136 x 640 design area this is about 652, so an opening of 0.5 leaves a hole of radius
  // 326.
  const float corner = std::sqrt(centre.x * centre.x + centre.y * centre.y);
  const float inner = open * corner;
  // The outer ring lies well past the corners so the band covers the whole area outside the circle.
  const float outer = corner * 2.0f;
  std::vector<Vertex> vertices;
  std::vector<std::uint16_t> indices;
  vertices.reserve(2 * kIrisSegments);
  indices.reserve(6 * kIrisSegments);
  for (int i = 0; i < kIrisSegments; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kIrisSegments;
    const Vec2 dir(std::cos(angle), std::sin(angle));
    // Inner and outer points alternate: segment i owns vertices 2i and 2i + 1, which the index
    // loop relies on.
    vertices.push_back({centre + dir * inner, {}, color});
    vertices.push_back({centre + dir * outer, {}, color});
  }
  for (int i = 0; i < kIrisSegments; ++i) {
    const auto a = static_cast<std::uint16_t>(2 * i), b = static_cast<std::uint16_t>(2 * i + 1);
    // The modulo joins the last segment to the first: for i = 95, a and b are 190 and 191, c and d
    // are 0 and 1.
    const auto c = static_cast<std::uint16_t>(2 * ((i + 1) % kIrisSegments));
    const auto d = static_cast<std::uint16_t>(c + 1);
    indices.insert(indices.end(), {a, b, c, c, b, d});
  }
  renderer.addTriangles(nullptr, BlendMode::Normal, kOverlayGlobalZ, vertices, indices, AffineTransform::IDENTITY);
}

}  // namespace engine
