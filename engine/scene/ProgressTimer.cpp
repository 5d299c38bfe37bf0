/*
 * Turns a percentage into a set of triangles cut from a sprite's picture. buildTriangles first
 * lays out a shape in unit-square space, one rectangle for a bar or a fan around the midpoint for
 * a pie. It then scales that shape to the content size, clips it to the sprite's quad and reads
 * texture coordinates off the quad. draw rebuilds the triangles on each call and hands them to the
 * renderer, so the setters only have to store values that are in range.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

using Polygon = std::vector<Vec2>;

// NaN is tested first because std::clamp would hand it back unchanged.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// Sutherland-Hodgman against one side of an axis-aligned box: keeps points with sign * (p[axis] - bound) >= 0.
Polygon clipSide(const Polygon& in, int axis, float bound, float sign) {
  // Walks the edges a to b, the last one wrapping round to the first point. With bound 3 and sign
  // 1, an edge from x = 2 to x = 6 has da = -1 and db = 3, so t = 0.25 and the crossing lands on x
  // = 3. The signs differ whenever t is computed, so da - db is not zero.
  Polygon out;
  auto coord = [axis](const Vec2& p) { return axis == 0 ? p.x : p.y; };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const Vec2& a = in[i];
    const Vec2& b = in[(i + 1) % in.size()];
    const float da = sign * (coord(a) - bound), db = sign * (coord(b) - bound);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      const float t = da / (da - db);
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  return out;
}

// The input must be convex, as the rectangle and the fan triangles are. Each cut keeps it convex,
// which lets buildTriangles fan the result from its first point.
Polygon clipToBox(Polygon polygon, float minX, float minY, float maxX, float maxY) {
  polygon = clipSide(polygon, 0, minX, 1.0f);
  if (!polygon.empty()) polygon = clipSide(polygon, 0, maxX, -1.0f);
  if (!polygon.empty()) polygon = clipSide(polygon, 1, minY, 1.0f);
  if (!polygon.empty()) polygon = clipSide(polygon, 1, maxY, -1.0f);
  return polygon;
}

// Where the ray from `centre` (inside the unit square) along `dir` leaves the square.
Vec2 leaveUnitSquare(const Vec2& centre, const Vec2& dir) {
  // The nearest side in the direction of travel wins. From (0.5, 0.5) along (0, 1) only the top
  // counts, so t = 0.5 gives (0.5, 1). The 1e-6 threshold skips sides the ray runs parallel to and
  // avoids dividing by almost nothing. A centre already on the side it faces gives t = 0 and a
  // triangle without area.
  float t = std::numeric_limits<float>::max();
  if (dir.x > 1e-6f) t = std::min(t, (1.0f - centre.x) / dir.x);
  if (dir.x < -1e-6f) t = std::min(t, -centre.x / dir.x);
  if (dir.y > 1e-6f) t = std::min(t, (1.0f - centre.y) / dir.y);
  if (dir.y < -1e-6f) t = std::min(t, -centre.y / dir.y);
  return {centre.x + dir.x * t, centre.y + dir.y * t};
}

// The slice of the unit square swept from 12 o'clock by `sweep` radians (clockwise, or
// counter-clockwise when mirrored), as triangles (fan around the centre) in unit-square space.
std::vector<Polygon> radialSlice(const Vec2& centre, float sweep, bool counterClockwise) {
  const float mirror = counterClockwise ? -1.0f : 1.0f;
  auto direction = [mirror](float angle) { return Vec2(mirror * std::sin(angle), std::cos(angle)); };
  // Angle of a point seen from the centre, measured the way the sweep goes, in [0, 2 pi).
  auto angleOf = [&](const Vec2& p) {
    // The x difference goes in as atan2's first argument, so 0 is straight up and angles grow
    // clockwise: corner (1, 1) seen from (0.5, 0.5) is at pi / 4.
    float a = std::atan2(mirror * (p.x - centre.x), p.y - centre.y);
    if (a < 0) a += 2.0f * std::numbers::pi_v<float>;
    return a;
  };
  std::array<Vec2, 4> corners = {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)};
  std::sort(corners.begin(), corners.end(), [&](const Vec2& a, const Vec2& b) { return angleOf(a) < angleOf(b); });

  // The rim runs from the 12 o'clock exit to the exit at the end of the sweep, through the corners
  // passed on the way. Without those corners a triangle would cut straight across them. At 50 %
  // from the middle it is (0.5, 1), (1, 1), (1, 0), (0.5, 0), which makes three triangles.
  Polygon rim{leaveUnitSquare(centre, direction(0.0f))};
  for (const Vec2& corner : corners) {
    const float a = angleOf(corner);
    if (a > 1e-6f && a < sweep) rim.push_back(corner);
  }
  rim.push_back(leaveUnitSquare(centre, direction(sweep)));
  std::vector<Polygon> triangles;
  for (std::size_t i = 0; i + 1 < rim.size(); ++i) triangles.push_back({centre, rim[i], rim[i + 1]});
  return triangles;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  ProgressTimer* timer = engine::create<ProgressTimer>();
  if (timer && !timer->initWithSprite(sprite)) return nullptr;  // autoreleased: the pool frees it
  return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!sprite) {
    logTagged(LogPriority::Warn, "progress", "ProgressTimer::create with a null sprite");
    return false;
  }
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setSprite(sprite);
  return true;
}

ProgressTimer::~ProgressTimer() {
  if (_sprite) _sprite->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
  if (!sprite) {
    logTagged(LogPriority::Warn, "progress", "ProgressTimer::setSprite(null) ignored");
    return;
  }
  // The sprite's size is copied here, so a later change to it reaches the timer only through
  // another setSprite.
  assignRetained(_sprite, sprite);
  setContentSize(_sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
  _percentage = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { _midpoint = {clamp01(midpoint.x), clamp01(midpoint.y)}; }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { _barChangeRate = {clamp01(rate.x), clamp01(rate.y)}; }

std::vector<Vertex> ProgressTimer::buildTriangles() const {
  std::vector<Vertex> out;
  Vertex quad[4];
  if (!_sprite || _percentage <= 0.0f || !_sprite->buildQuad(quad)) return out;
  const Size& size = getContentSize();
  if (size.width <= 0 || size.height <= 0) return out;
  const float alpha = _percentage / 100.0f;

  std::vector<Polygon> shapes;  // unit-square space
  if (_type == Type::BAR) {
    // With rate (1, 0), midpoint (0, 0.5) and 25 %, shareX is 0.25, shareY is 1 and x0 is 0: the
    // left quarter at full height. Midpoint x = 1 moves x0 to 0.75, the right quarter.
    const float shareX = (1.0f - _barChangeRate.x) + _barChangeRate.x * alpha;
    const float shareY = (1.0f - _barChangeRate.y) + _barChangeRate.y * alpha;
    const float x0 = _midpoint.x * (1.0f - shareX), y0 = _midpoint.y * (1.0f - shareY);
    shapes.push_back({{x0, y0}, {x0 + shareX, y0}, {x0 + shareX, y0 + shareY}, {x0, y0 + shareY}});
  } else {
    shapes = radialSlice(_midpoint, alpha * 2.0f * std::numbers::pi_v<float>, _reverse);
  }

  // The picture's quad is axis-aligned in the sprite's space (trimmed frames cover part of the size):
  // clip to it and read texture coordinates off it linearly.
  const Vec2 p0 = quad[0].position, p1 = quad[1].position, p2 = quad[2].position;
  // The clip box needs ordered bounds, while the spans keep their sign so that a mirrored quad
  // still maps each point to the right texture coordinate.
  const float minX = std::min(p0.x, p1.x), maxX = std::max(p0.x, p1.x);
  const float minY = std::min(p0.y, p2.y), maxY = std::max(p0.y, p2.y);
  const float spanX = p1.x - p0.x, spanY = p2.y - p0.y;
  if (spanX == 0 || spanY == 0) return out;

  Color4B color = quad[0].color;
  const Color3B& tint = getDisplayedColor();
  // Adding 127 rounds to the nearest value, and 255 leaves the other factor unchanged.
  auto mul = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
  color = {mul(color.r, tint.r), mul(color.g, tint.g), mul(color.b, tint.b), mul(color.a, getDisplayedOpacity())};

  auto vertexAt = [&](const Vec2& p) {
    const float s = (p.x - p0.x) / spanX, t = (p.y - p0.y) / spanY;
    // Both quad edges contribute to both coordinates, so this also holds when the picture lies
    // turned in its texture.
    const Vec2 tex{quad[0].texCoord.x + s * (quad[1].texCoord.x - quad[0].texCoord.x) +
                       t * (quad[2].texCoord.x - quad[0].texCoord.x),
                   quad[0].texCoord.y + s * (quad[1].texCoord.y - quad[0].texCoord.y) +
                       t * (quad[2].texCoord.y - quad[0].texCoord.y)};
    return Vertex{p, tex, color};
  };
  for (Polygon& shape : shapes) {
    for (Vec2& p : shape) p = {p.x * size.width, p.y * size.height};
    const Polygon clipped = clipToBox(std::move(shape), minX, minY, maxX, maxY);
    for (std::size_t i = 1; i + 1 < clipped.size(); ++i) {
      out.push_back(vertexAt(clipped[0]));
      out.push_back(vertexAt(clipped[i]));
      out.push_back(vertexAt(clipped[i + 1]));
    }
  }
  return out;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t) {
  const std::vector<Vertex> vertices = buildTriangles();
  if (vertices.empty()) return;
  // The vertices are not shared, so the indices just count up. A full pie has at most five
  // triangles before clipping, which keeps the count far within 16 bits.
  std::vector<std::uint16_t> indices(vertices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint16_t>(i);
  renderer.addTriangles(_sprite->getTexture(), _sprite->getBlendMode(), getGlobalZOrder(), vertices, indices,
                        nodeToWorld);
}

}  // namespace engine
