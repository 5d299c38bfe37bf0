/*
 * Fills triangles, given in pixel coordinates, on the CPU into an RGBA byte buffer or a
 * one-byte-per-pixel stencil. Both entry points prepare the triangle with setUp, and walk then
 * yields the covered pixel span of each row. fillTriangle also derives planes for texture
 * coordinates and colours, and picks a fill specialised by blend mode, texturing, tint and mask,
 * so the pixel loop need not decide these again. setTarget has to come first, because its size
 * bounds the rows and spans of both entry points.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Rounded x / 255 for x in 0..65535, without a division.
inline std::uint32_t div255(std::uint32_t x) {
  // Adding 128 rounds to nearest, and adding x >> 8 corrects dividing by 256 in place of 255. For
  // 255 * 255 = 65025 the steps give 65153, then 65407, then 255.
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
  // invA is 0 for a horizontal edge, where a is 0; walk handles that case without dividing.
  float a[3], b[3], c[3], invA[3];
  int rowBegin = 0, rowEnd = 0;  // [rowBegin, rowEnd)
  // These point at the caller's vertices, so a Setup must not outlive them.
  const Vertex* v[3];
  float det = 0;

  // Solves for the plane through three corner values. The values must come in the order of v,
  // which setUp may have changed. With corners (0,0), (10,0), (0,10) and values 0, 10, 0, det is
  // 100, dx is 10 * 10 / 100 = 1, and dy and base are 0.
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

// Returns false when there is nothing to fill: the triangle has almost no area or covers no row
// centre within the target. The other fields of s may then be only partly set.
bool setUp(const Vertex& v0, const Vertex& v1, const Vertex& v2, int height, Setup& s) {
  s.v[0] = &v0;
  s.v[1] = &v1;
  s.v[2] = &v2;
  // Twice the signed area; its sign tells the winding.
  float det = (v1.position.x - v0.position.x) * (v2.position.y - v0.position.y) -
              (v2.position.x - v0.position.x) * (v1.position.y - v0.position.y);
  if (!(std::fabs(det) > 1e-12f)) return false;  // also refuses NaN
  // Swapping two corners reverses the winding, so mirrored triangles are filled too and the inside
  // test needs just one sign.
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
  // A row counts by its centre at row + 0.5. With minY 2.3 the first row is 2, whose centre is
  // 2.5. A maxY of 5.5 still admits row 5, and walk then decides whether pixels exactly on that
  // edge belong to the triangle.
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
      // On a fixed row an edge function is a * x + k, so it is non-negative from x = -k / a
      // rightwards when a > 0 and leftwards when a < 0. The span is where all three conditions
      // meet.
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
    // Both bounds round the same way, so triangles sharing an edge neither overlap nor leave a
    // gap. If the edge crosses the row at 2.5, exactly on the centre of pixel 2, the triangle to
    // its right starts at 2 and the one to its left ends before 2.
    const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(right - 0.5f)));
    if (x0 < x1) span(row, x0, x1);
  }
}

// A pixel as one word: R | G << 8 | B << 16 | A << 24, which is the buffer's byte order R, G, B, A.
using Pixel = std::uint32_t;
static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

// memcpy reads the word without requiring the byte pointer to be aligned for it.
inline Pixel loadPixel(const std::uint8_t* p) {
  Pixel v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void storePixel(std::uint8_t* p, Pixel v) { std::memcpy(p, &v, 4); }
inline Pixel makePixel(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}

// Rounded x / 255 in both 16-bit lanes of a word at once (each lane at most 65535).
inline std::uint32_t lanesDiv255(std::uint32_t x) {
  // In blendPixel a lane holds at most 255 * 255 = 65025. With the rounding terms it reaches
  // 65407, which still fits in 16 bits, so the lower lane cannot carry into the upper one.
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

template <BlendMode Mode>
inline Pixel blendPixel(Pixel d, Pixel s) {
  // The source alpha, which already includes the vertex colour's alpha where one applies.
  const std::uint32_t a = s >> 24;
  if constexpr (Mode == BlendMode::None) {
    return s;
  } else if constexpr (Mode == BlendMode::Normal) {
    // The two shortcuts return what the full formula would give, without the multiplications.
    if (a == 0) return d;
    if (a == 255) return s;
    const std::uint32_t inv = 255 - a;
    // Red and blue are blended in one word. A source of 200 at alpha 128 over 100 gives (200 * 128
    // + 100 * 127) / 255, rounded to 150.
    const std::uint32_t rb = lanesDiv255((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * inv);
    const std::uint32_t g = lanesDiv255(((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * inv);
    // Coverage accumulates, so an opaque target stays opaque: 128 + 255 * 127 / 255 = 255.
    const std::uint32_t outA = a + div255((d >> 24) * inv);
    return rb | (g << 8) | (outA << 24);
  } else if constexpr (Mode == BlendMode::Premultiplied) {
    // There is no shortcut for alpha 0 here, because such a source can still add its colour to the
    // target.
    const std::uint32_t inv = 255 - a;
    auto channel = [&](int shift) {
      // A colour channel larger than its alpha can push the sum past 255, and without the limit it
      // would spill into the next channel. The alpha sum cannot exceed 255 and needs none.
      return std::min<std::uint32_t>(255, ((s >> shift) & 0xFFu) + div255(((d >> shift) & 0xFFu) * inv));
    };
    return makePixel(channel(0), channel(8), channel(16), a + div255((d >> 24) * inv));
  } else {  // Additive
    if (a == 0) return d;
    auto channel = [&](int shift) {
      // Bright sums saturate: 200 plus 100 at full alpha stays at 255.
      return std::min<std::uint32_t>(255, ((d >> shift) & 0xFFu) + div255(((s >> shift) & 0xFFu) * a));
    };
    // Added light leaves the target's alpha as it was.
    return makePixel(channel(0), channel(8), channel(16), d >> 24);
  }
}

inline std::uint32_t clampChannel(float v) {
  // Interpolated colours can land slightly outside 0..255 through float rounding, so they are
  // limited before conversion; adding 0.5 rounds to nearest.
  return v <= 0.0f ? 0u : v >= 255.0f ? 255u : static_cast<std::uint32_t>(v + 0.5f);
}

// Texel times colour, channel by channel.
inline Pixel modulate(Pixel t, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  // A factor of 255 returns the channel unchanged, which is why Tint::White can skip this step.
  return makePixel(div255((t & 0xFFu) * r), div255(((t >> 8) & 0xFFu) * g), div255(((t >> 16) & 0xFFu) * b),
                   div255((t >> 24) * a));
}

// Blends two texels, `f` (0..256) of the way from p to q, both lane pairs at once.
inline Pixel lerpPixel(Pixel p, Pixel q, std::uint32_t f) {
  constexpr std::uint32_t kLanes = 0x00FF00FFu;
  const std::uint32_t g = 256 - f;
  const std::uint32_t rb = ((((p & kLanes) * g) + ((q & kLanes) * f)) >> 8) & kLanes;
  // The products for green and alpha already have their result in the high byte of each lane,
  // where those channels belong, so they are masked without a shift. The weights add up to 256: f
  // = 128 between 100 and 200 gives 150.
  const std::uint32_t ag = ((((p >> 8) & kLanes) * g) + (((q >> 8) & kLanes) * f)) & ~kLanes;
  return rb | ag;
}

struct Shading {
  // u and v are set only for textured fills, and r, g, b and a only when the corner colours
  // differ. A single colour travels in cr, cg, cb and ca instead.
  Plane u, v, r, g, b, a;
  bool uniformColor = true;
  // Scaled, rotated or mirrored pictures are sampled bilinearly (as the window's renderer does);
  // upright pictures at one texel a pixel take the nearest texel, which is exact there.
  bool filtered = false;
  std::uint32_t cr = 255, cg = 255, cb = 255, ca = 255;
};

// Colour source of a fill: the texture or not, and the vertex colour as white (texel as it is), one
// colour for the whole triangle, or interpolated.
enum class Tint { White, Uniform, Gradient };

// Texture coordinates step in 16.16 fixed point: 1.5 texels is 98304. The signed integer part
// limits coordinates to roughly -32768..32767 texels.
constexpr int kFixedShift = 16;
constexpr float kFixedOne = 65536.0f;

template <BlendMode Mode, bool Textured, Tint Colour, bool Masked>
void fill(const Setup& s, const Shading& sh, const TextureImage& tex, std::uint8_t* pixels, const std::uint8_t* mask,
          int width) {
  const int maxU = tex.width - 1, maxV = tex.height - 1;
  // Only the x slopes are needed as steps, since y is constant within a span.
  const std::int32_t du = Textured ? static_cast<std::int32_t>(sh.u.dx * kFixedOne) : 0;
  const std::int32_t dv = Textured ? static_cast<std::int32_t>(sh.v.dx * kFixedOne) : 0;
  const Pixel uniform = makePixel(sh.cr, sh.cg, sh.cb, sh.ca);
  walk(s, width, [&](int row, int x0, int x1) {
    const float yc = static_cast<float>(row) + 0.5f;
    const float xc = static_cast<float>(x0) + 0.5f;
    std::int32_t fu = 0, fv = 0;
    if constexpr (Textured) {
      // Each span starts from the plane at its first pixel centre, so stepping errors do not build
      // up from row to row.
      fu = static_cast<std::int32_t>(sh.u.at(xc, yc) * kFixedOne);
      fv = static_cast<std::int32_t>(sh.v.at(xc, yc) * kFixedOne);
    }
    float r = 0, g = 0, b = 0, a = 0;
    if constexpr (Colour == Tint::Gradient) {
      r = sh.r.at(xc, yc);
      g = sh.g.at(xc, yc);
      b = sh.b.at(xc, yc);
      a = sh.a.at(xc, yc);
    }
    std::uint8_t* d = pixels + (static_cast<std::size_t>(row) * width + x0) * 4;
    // The mask has the target's dimensions at one byte per pixel; a zero byte leaves the pixel
    // untouched.
    const std::uint8_t* m = Masked ? mask + static_cast<std::size_t>(row) * width + x0 : nullptr;
    auto sampleFiltered = [&](std::int32_t su, std::int32_t sv) {
      // Texel centres lie at half-texel positions.
      su -= 1 << (kFixedShift - 1);
      sv -= 1 << (kFixedShift - 1);
      // The shift rounds down for negative values as well. At u = 0.25 the shifted position is
      // -0.25, giving x = -1 and a fraction of 192 out of 256. Clamping then makes both columns 0,
      // so the border texel is repeated and not blended with something outside the picture.
      const int x = su >> kFixedShift, y = sv >> kFixedShift;
      const auto fx = static_cast<std::uint32_t>((su >> 8) & 0xFF), fy = static_cast<std::uint32_t>((sv >> 8) & 0xFF);
      const std::size_t xa = static_cast<std::size_t>(std::clamp(x, 0, maxU)) * 4;
      const std::size_t xb = static_cast<std::size_t>(std::clamp(x + 1, 0, maxU)) * 4;
      const std::uint8_t* ra = tex.rgba + static_cast<std::size_t>(std::clamp(y, 0, maxV)) * tex.width * 4;
      const std::uint8_t* rb = tex.rgba + static_cast<std::size_t>(std::clamp(y + 1, 0, maxV)) * tex.width * 4;
      // Blends along x within the two rows first, then between the rows along y.
      return lerpPixel(lerpPixel(loadPixel(ra + xa), loadPixel(ra + xb), fx),
                       lerpPixel(loadPixel(rb + xa), loadPixel(rb + xb), fx), fy);
    };
    // texRow is read only in the upright, unfiltered form; the other forms pass null and work out
    // their rows per pixel.
    auto span = [&]<bool Upright, bool Filtered>(const std::uint8_t* texRow) {
      for (int x = x0; x < x1; ++x, d += 4) {
        bool write = true;
        if constexpr (Masked) write = *m++ != 0;
        if (write) {
          Pixel c = uniform;
          if constexpr (Colour == Tint::Gradient)
            c = makePixel(clampChannel(r), clampChannel(g), clampChannel(b), clampChannel(a));
          if constexpr (Textured) {
            Pixel t;
            if constexpr (Filtered) {
              t = sampleFiltered(fu, fv);
            } else {
              const std::uint8_t* rowBase = texRow;
              if constexpr (!Upright)
                rowBase = tex.rgba + static_cast<std::size_t>(std::clamp(fv >> kFixedShift, 0, maxV)) * tex.width * 4;
              // Without filtering, dropping the fraction gives the nearest texel: u = 10.5 is the
              // centre of texel 10.
              t = loadPixel(rowBase + static_cast<std::size_t>(std::clamp(fu >> kFixedShift, 0, maxU)) * 4);
            }
            if constexpr (Colour == Tint::White) c = t;
            else c = modulate(t, c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu, c >> 24);
          }
          storePixel(d, blendPixel<Mode>(loadPixel(d), c));
        }
        // Steps are taken for masked-out pixels too; otherwise the picture would shift after each
        // gap in the mask.
        if constexpr (Textured) {
          fu += du;
          if constexpr (!Upright) fv += dv;
        }
        if constexpr (Colour == Tint::Gradient) {
          r += sh.r.dx;
          g += sh.g.dx;
          b += sh.b.dx;
          a += sh.a.dx;
        }
      }
    };
    // Upright pictures keep one texture row across the span.
    if (Textured && sh.filtered) {
      span.template operator()<false, true>(nullptr);
    } else if (Textured && dv == 0) {
      // With no v step the texture row is looked up once for the whole span.
      span.template operator()<true, false>(
          tex.rgba + static_cast<std::size_t>(std::clamp(fv >> kFixedShift, 0, maxV)) * tex.width * 4);
    } else {
      // Serves untextured fills, and one-to-one pictures whose v slope is within the tolerance in
      // fillTriangle but not zero in fixed point.
      span.template operator()<false, false>(nullptr);
    }
  });
}

template <BlendMode Mode, bool Textured, Tint Colour>
void fillMasked(const Setup& s, const Shading& sh, const TextureImage& tex, std::uint8_t* pixels,
                const std::uint8_t* mask, int width) {
  // A null mask selects the form whose pixel loop has no mask test.
  if (mask) fill<Mode, Textured, Colour, true>(s, sh, tex, pixels, mask, width);
  else fill<Mode, Textured, Colour, false>(s, sh, tex, pixels, mask, width);
}

template <BlendMode Mode>
void fillMode(const Setup& s, const Shading& sh, const TextureImage& tex, std::uint8_t* pixels,
              const std::uint8_t* mask, int width) {
  // Only opaque white counts, because any other alpha would still have to scale the texel.
  const bool white = sh.uniformColor && sh.cr == 255 && sh.cg == 255 && sh.cb == 255 && sh.ca == 255;
  if (!tex.empty()) {
    if (white) fillMasked<Mode, true, Tint::White>(s, sh, tex, pixels, mask, width);
    else if (sh.uniformColor) fillMasked<Mode, true, Tint::Uniform>(s, sh, tex, pixels, mask, width);
    else fillMasked<Mode, true, Tint::Gradient>(s, sh, tex, pixels, mask, width);
  } else {
    // White needs no form of its own here, since the uniform colour is written directly.
    if (sh.uniformColor) fillMasked<Mode, false, Tint::Uniform>(s, sh, tex, pixels, mask, width);
    else fillMasked<Mode, false, Tint::Gradient>(s, sh, tex, pixels, mask, width);
  }
}

}  // namespace

// Keeps the pointer without copying or owning the buffer, which must hold width * height * 4 bytes
// and outlive the fills. Rows are packed without padding.
void SoftwareRasterizer::setTarget(std::uint8_t* pixels, int width, int height) {
  _pixels = pixels;
  _width = width;
  _height = height;
}

void SoftwareRasterizer::fillTriangle(const Vertex& v0, const Vertex& v1, const Vertex& v2,
                                      const TextureImage& texture, BlendMode blend) {
  if (!_pixels) return;
  Setup s;
  // setUp may swap two corners, so everything after it reads s.v and not v0, v1 and v2.
  if (!setUp(v0, v1, v2, _height, s)) return;
  Shading sh;
  if (!texture.empty()) {
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    // Multiplying by the texture size turns 0..1 coordinates into texel units, so a slope of 1
    // means one texel per pixel.
    sh.u = s.plane(s.v[0]->texCoord.x * w, s.v[1]->texCoord.x * w, s.v[2]->texCoord.x * w);
    sh.v = s.plane(s.v[0]->texCoord.y * h, s.v[1]->texCoord.y * h, s.v[2]->texCoord.y * h);
    constexpr float kSlack = 1e-3f;
    // One to one means u advances by one per column, v by one per row, and neither changes along
    // the other axis. A picture flipped vertically has a v slope of -1 and is filtered. Only
    // slopes are compared, so the picture's position plays no part.
    const bool oneToOne = std::fabs(sh.u.dx - 1.0f) < kSlack && std::fabs(sh.u.dy) < kSlack &&
                          std::fabs(sh.v.dx) < kSlack && std::fabs(sh.v.dy - 1.0f) < kSlack;
    sh.filtered = !oneToOne;
  }
  const Color4B& c0 = s.v[0]->color;
  sh.uniformColor = c0 == s.v[1]->color && c0 == s.v[2]->color;
  if (sh.uniformColor) {
    sh.cr = c0.r;
    sh.cg = c0.g;
    sh.cb = c0.b;
    sh.ca = c0.a;
    // Alpha 0 changes nothing in Normal and Additive, so the triangle is skipped. None would still
    // write the pixels, and Premultiplied could still add colour.
    if (blend != BlendMode::None && blend != BlendMode::Premultiplied && c0.a == 0) return;
  } else {
    sh.r = s.plane(s.v[0]->color.r, s.v[1]->color.r, s.v[2]->color.r);
    sh.g = s.plane(s.v[0]->color.g, s.v[1]->color.g, s.v[2]->color.g);
    sh.b = s.plane(s.v[0]->color.b, s.v[1]->color.b, s.v[2]->color.b);
    sh.a = s.plane(s.v[0]->color.a, s.v[1]->color.a, s.v[2]->color.a);
  }
  // Turns the runtime blend mode into a template argument once per triangle.
  switch (blend) {
    case BlendMode::Normal: fillMode<BlendMode::Normal>(s, sh, texture, _pixels, _mask, _width); break;
    case BlendMode::Additive: fillMode<BlendMode::Additive>(s, sh, texture, _pixels, _mask, _width); break;
    case BlendMode::Premultiplied:
      fillMode<BlendMode::Premultiplied>(s, sh, texture, _pixels, _mask, _width);
      break;
    case BlendMode::None: fillMode<BlendMode::None>(s, sh, texture, _pixels, _mask, _width); break;
  }
}

// Marks covered pixels with 1 and never writes 0, so successive triangles add up to a union. The
// caller has to clear the buffer, one byte per target pixel, before the first triangle of a new
// stencil. No vertex colour is read.
void SoftwareRasterizer::fillStencil(const Vertex& v0, const Vertex& v1, const Vertex& v2,
                                     const TextureImage& texture, float alphaThreshold, std::uint8_t* stencil) {
  if (!stencil) return;
  Setup s;
  if (!setUp(v0, v1, v2, _height, s)) return;
  const int width = _width;
  // With no alpha to test, whole spans are marked directly.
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
      // Takes the nearest texel even for scaled pictures, unlike fillTriangle; coordinates outside
      // the picture use its border texels.
      const int tx = std::clamp(static_cast<int>(tu), 0, maxU);
      const int ty = std::clamp(static_cast<int>(tv), 0, maxV);
      // The comparison is strict. A threshold of 0.5 gives a limit of 127.5, so alpha 128 counts
      // and 127 does not; at 0 or below, fully transparent texels still do not count.
      if (static_cast<float>(texture.rgba[(static_cast<std::size_t>(ty) * texture.width + tx) * 4 + 3]) > limit)
        *out = 1;
    }
  });
}

}  // namespace engine
