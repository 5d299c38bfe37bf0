#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Rounded x / 255 for x in 0..65535, without a division.
inline std::uint32_t div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// A value that varies linearly over the triangle: f(x, y) = base + dx * x + dy * y (pixel space).
struct Plane {
  float base = 0, dx = 0, dy = 0;
  float at(float x, float y) const { return base + dx * x + dy * y; }
};

// A triangle ready to walk: ordered so that det > 0, which makes its edge functions
// E(x, y) = a * x + b * y + c non-negative inside.
struct Setup {
  float a[3], b[3], c[3], invA[3];
  int rowBegin = 0, rowEnd = 0;  // [rowBegin, rowEnd)
  const Vertex* v[3];
  float det = 0;

  Plane plane(float f0, float f1, float f2) const {
    const float x0 = v[0]->position.x, y0 = v[0]->position.y;
    const float ex1 = v[1]->position.x - x0, ey1 = v[1]->position.y - y0;
    const float ex2 = v[2]->position.x - x0, ey2 = v[2]->position.y - y0;
    Plane p;
    p.dx = ((f1 - f0) * ey2 - (f2 - f0) * ey1) / det;
    p.dy = ((f2 - f0) * ex1 - (f1 - f0) * ex2) / det;
    p.base = f0 - p.dx * x0 - p.dy * y0;
    return p;
  }
};

bool setUp(const Vertex& v0, const Vertex& v1, const Vertex& v2, int height, Setup& s) {
  s.v[0] = &v0;
  s.v[1] = &v1;
  s.v[2] = &v2;
  float det = (v1.position.x - v0.position.x) * (v2.position.y - v0.position.y) -
              (v2.position.x - v0.position.x) * (v1.position.y - v0.position.y);
  if (!(std::fabs(det) > 1e-12f)) return false;  // also refuses NaN
  if (det < 0) {
    std::swap(s.v[1], s.v[2]);
    det = -det;
  }
  s.det = det;
  float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
  for (int e = 0; e < 3; ++e) {
    const Vec2& p = s.v[e]->position;
    const Vec2& q = s.v[(e + 1) % 3]->position;
    // Written so that the same edge walked the other way gives exactly the negated function: the two
    // triangles of a quad then agree on every pixel of their diagonal.
    s.a[e] = p.y - q.y;
    s.b[e] = q.x - p.x;
    s.c[e] = p.x * q.y - q.x * p.y;
    s.invA[e] = s.a[e] != 0 ? 1.0f / s.a[e] : 0.0f;
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  if (!(minY < maxY)) return false;
  s.rowBegin = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
  s.rowEnd = std::min(height, static_cast<int>(std::floor(maxY - 0.5f)) + 1);
  return s.rowBegin < s.rowEnd;
}

// Calls span(row, x0, x1) for each row's covered pixels [x0, x1). Left bounds are inclusive and right
// bounds exclusive; on a horizontal edge the side with b > 0 keeps the pixels lying exactly on it.
template <class Span>
void walk(const Setup& s, int width, Span&& span) {
  for (int row = s.rowBegin; row < s.rowEnd; ++row) {
    const float yc = static_cast<float>(row) + 0.5f;
    float left = 0.0f, right = static_cast<float>(width);
    bool empty = false;
    for (int e = 0; e < 3; ++e) {
      const float k = s.b[e] * yc + s.c[e];
      if (s.a[e] > 0) {
        left = std::max(left, -k * s.invA[e]);
      } else if (s.a[e] < 0) {
        right = std::min(right, -k * s.invA[e]);
      } else if (k < 0 || (k == 0 && s.b[e] <= 0)) {
        empty = true;
        break;
      }
    }
    if (empty) continue;
    const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(right - 0.5f)));
    if (x0 < x1) span(row, x0, x1);
  }
}

struct Rgba {
  std::uint32_t r, g, b, a;
};

template <BlendMode Mode>
inline void blendPixel(std::uint8_t* d, const Rgba& s) {
  if constexpr (Mode == BlendMode::None) {
    d[0] = static_cast<std::uint8_t>(s.r);
    d[1] = static_cast<std::uint8_t>(s.g);
    d[2] = static_cast<std::uint8_t>(s.b);
    d[3] = static_cast<std::uint8_t>(s.a);
  } else if constexpr (Mode == BlendMode::Normal) {
    if (s.a == 0) return;
    if (s.a == 255) {
      d[0] = static_cast<std::uint8_t>(s.r);
      d[1] = static_cast<std::uint8_t>(s.g);
      d[2] = static_cast<std::uint8_t>(s.b);
      d[3] = 255;
      return;
    }
    const std::uint32_t inv = 255 - s.a;
    d[0] = static_cast<std::uint8_t>(div255(s.r * s.a + d[0] * inv));
    d[1] = static_cast<std::uint8_t>(div255(s.g * s.a + d[1] * inv));
    d[2] = static_cast<std::uint8_t>(div255(s.b * s.a + d[2] * inv));
    d[3] = static_cast<std::uint8_t>(s.a + div255(d[3] * inv));
  } else if constexpr (Mode == BlendMode::Premultiplied) {
    const std::uint32_t inv = 255 - s.a;
    d[0] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s.r + div255(d[0] * inv)));
    d[1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s.g + div255(d[1] * inv)));
    d[2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s.b + div255(d[2] * inv)));
    d[3] = static_cast<std::uint8_t>(s.a + div255(d[3] * inv));
  } else {  // Additive
    if (s.a == 0) return;
    d[0] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, d[0] + div255(s.r * s.a)));
    d[1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, d[1] + div255(s.g * s.a)));
    d[2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, d[2] + div255(s.b * s.a)));
  }
}

inline std::uint32_t clampChannel(float v) {
  return v <= 0.0f ? 0u : v >= 255.0f ? 255u : static_cast<std::uint32_t>(v + 0.5f);
}

struct Shading {
  Plane u, v, r, g, b, a;
  bool uniformColor = true;
  Rgba color{255, 255, 255, 255};
};

template <BlendMode Mode, bool Textured, bool Uniform>
void fill(const Setup& s, const Shading& sh, const TextureImage& tex, std::uint8_t* pixels, const std::uint8_t* mask,
          int width) {
  const bool white = sh.color.r == 255 && sh.color.g == 255 && sh.color.b == 255 && sh.color.a == 255;
  const int maxU = tex.width - 1, maxV = tex.height - 1;
  walk(s, width, [&](int row, int x0, int x1) {
    const float yc = static_cast<float>(row) + 0.5f;
    const float xc = static_cast<float>(x0) + 0.5f;
    float u = 0, v = 0, r = 0, g = 0, b = 0, a = 0;
    if constexpr (Textured) {
      u = sh.u.at(xc, yc);
      v = sh.v.at(xc, yc);
    }
    if constexpr (!Uniform) {
      r = sh.r.at(xc, yc);
      g = sh.g.at(xc, yc);
      b = sh.b.at(xc, yc);
      a = sh.a.at(xc, yc);
    }
    std::uint8_t* d = pixels + (static_cast<std::size_t>(row) * width + x0) * 4;
    const std::uint8_t* m = mask ? mask + static_cast<std::size_t>(row) * width + x0 : nullptr;
    for (int x = x0; x < x1; ++x, d += 4) {
      const bool write = !m || *m++;
      if (write) {
        Rgba c = Uniform ? sh.color : Rgba{clampChannel(r), clampChannel(g), clampChannel(b), clampChannel(a)};
        if constexpr (Textured) {
          const int tx = std::clamp(static_cast<int>(u), 0, maxU);
          const int ty = std::clamp(static_cast<int>(v), 0, maxV);
          const std::uint8_t* t = tex.rgba + (static_cast<std::size_t>(ty) * tex.width + tx) * 4;
          if (Uniform && white) {
            c = {t[0], t[1], t[2], t[3]};
          } else {
            c = {div255(t[0] * c.r), div255(t[1] * c.g), div255(t[2] * c.b), div255(t[3] * c.a)};
          }
        }
        blendPixel<Mode>(d, c);
      }
      if constexpr (Textured) {
        u += sh.u.dx;
        v += sh.v.dx;
      }
      if constexpr (!Uniform) {
        r += sh.r.dx;
        g += sh.g.dx;
        b += sh.b.dx;
        a += sh.a.dx;
      }
    }
  });
}

template <BlendMode Mode>
void fillMode(const Setup& s, const Shading& sh, const TextureImage& tex, std::uint8_t* pixels,
              const std::uint8_t* mask, int width) {
  const bool textured = !tex.empty();
  if (textured && sh.uniformColor) fill<Mode, true, true>(s, sh, tex, pixels, mask, width);
  else if (textured) fill<Mode, true, false>(s, sh, tex, pixels, mask, width);
  else if (sh.uniformColor) fill<Mode, false, true>(s, sh, tex, pixels, mask, width);
  else fill<Mode, false, false>(s, sh, tex, pixels, mask, width);
}

}  // namespace

void SoftwareRasterizer::setTarget(std::uint8_t* pixels, int width, int height) {
  _pixels = pixels;
  _width = width;
  _height = height;
}

void SoftwareRasterizer::fillTriangle(const Vertex& v0, const Vertex& v1, const Vertex& v2,
                                      const TextureImage& texture, BlendMode blend) {
  if (!_pixels) return;
  Setup s;
  if (!setUp(v0, v1, v2, _height, s)) return;
  Shading sh;
  if (!texture.empty()) {
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    sh.u = s.plane(s.v[0]->texCoord.x * w, s.v[1]->texCoord.x * w, s.v[2]->texCoord.x * w);
    sh.v = s.plane(s.v[0]->texCoord.y * h, s.v[1]->texCoord.y * h, s.v[2]->texCoord.y * h);
  }
  const Color4B& c0 = s.v[0]->color;
  sh.uniformColor = c0 == s.v[1]->color && c0 == s.v[2]->color;
  if (sh.uniformColor) {
    sh.color = {c0.r, c0.g, c0.b, c0.a};
    if (blend != BlendMode::None && blend != BlendMode::Premultiplied && c0.a == 0) return;
  } else {
    sh.r = s.plane(s.v[0]->color.r, s.v[1]->color.r, s.v[2]->color.r);
    sh.g = s.plane(s.v[0]->color.g, s.v[1]->color.g, s.v[2]->color.g);
    sh.b = s.plane(s.v[0]->color.b, s.v[1]->color.b, s.v[2]->color.b);
    sh.a = s.plane(s.v[0]->color.a, s.v[1]->color.a, s.v[2]->color.a);
  }
  switch (blend) {
    case BlendMode::Normal: fillMode<BlendMode::Normal>(s, sh, texture, _pixels, _mask, _width); break;
    case BlendMode::Additive: fillMode<BlendMode::Additive>(s, sh, texture, _pixels, _mask, _width); break;
    case BlendMode::Premultiplied:
      fillMode<BlendMode::Premultiplied>(s, sh, texture, _pixels, _mask, _width);
      break;
    case BlendMode::None: fillMode<BlendMode::None>(s, sh, texture, _pixels, _mask, _width); break;
  }
}

void SoftwareRasterizer::fillStencil(const Vertex& v0, const Vertex& v1, const Vertex& v2,
                                     const TextureImage& texture, float alphaThreshold, std::uint8_t* stencil) {
  if (!stencil) return;
  Setup s;
  if (!setUp(v0, v1, v2, _height, s)) return;
  const int width = _width;
  if (texture.empty() || alphaThreshold >= 1.0f) {
    walk(s, width, [&](int row, int x0, int x1) {
      std::fill(stencil + static_cast<std::size_t>(row) * width + x0,
                stencil + static_cast<std::size_t>(row) * width + x1, std::uint8_t{1});
    });
    return;
  }
  const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
  const Plane u = s.plane(s.v[0]->texCoord.x * w, s.v[1]->texCoord.x * w, s.v[2]->texCoord.x * w);
  const Plane v = s.plane(s.v[0]->texCoord.y * h, s.v[1]->texCoord.y * h, s.v[2]->texCoord.y * h);
  // Alpha above the threshold: the texel's 0..255 alpha compared as a fraction.
  const float limit = std::max(0.0f, alphaThreshold) * 255.0f;
  const int maxU = texture.width - 1, maxV = texture.height - 1;
  walk(s, width, [&](int row, int x0, int x1) {
    const float yc = static_cast<float>(row) + 0.5f;
    float tu = u.at(static_cast<float>(x0) + 0.5f, yc), tv = v.at(static_cast<float>(x0) + 0.5f, yc);
    std::uint8_t* out = stencil + static_cast<std::size_t>(row) * width + x0;
    for (int x = x0; x < x1; ++x, ++out, tu += u.dx, tv += v.dx) {
      const int tx = std::clamp(static_cast<int>(tu), 0, maxU);
      const int ty = std::clamp(static_cast<int>(tv), 0, maxV);
      if (static_cast<float>(texture.rgba[(static_cast<std::size_t>(ty) * texture.width + tx) * 4 + 3]) > limit)
        *out = 1;
    }
  });
}

}  // namespace engine
