/*
 * Turns a string into one texture and draws it as a single quad. Setters that can change line
 * breaks or size run the layout at once, which fixes the pixel size and the content size; the
 * others only mark the texture as out of date. The texture is made on the next request, from the
 * pixel size the layout settled on, so several changes between two draws cost one picture.
 * Coverage masks are built first, with row 0 at the top, and then coloured, while label space has
 * y pointing up; the code converts between the two wherever it goes from a baseline to a row.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Create.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FontRegistry.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TrueTypeFont.h"
#include "engine/scene/TextLayout.h"

namespace engine {

namespace {

// Where the lines of a layout sit in the label's space.
struct Placement {
  // One entry per layout line, in the same order, as are the baselines.
  std::vector<float> lefts;
  std::vector<float> baselines;
  float textHeight = 0;
  // What the lines cover; it can reach outside the content rectangle when the text is larger than
  // the label.
  Rect bounds;
};

// One face height plus a step for each further line; no lines count as one. The outer max keeps a
// strongly negative spacing from going below one line: height 20, skip 24 and spacing -30 give a
// step of -6, so three lines would come to 8 and 20 is returned.
float textHeightOf(const TextLayout& layout, const TrueTypeFont& face, float lineSpacing) {
  const std::size_t n = std::max<std::size_t>(1, layout.lines().size());
  const float step = static_cast<float>(face.lineSkip()) + lineSpacing;
  return std::max(static_cast<float>(face.height()), static_cast<float>(face.height()) + static_cast<float>(n - 1) * step);
}

Placement place(const TextLayout& layout, const TrueTypeFont& face, float lineSpacing, const Size& content,
                TextHAlignment h, TextVAlignment v) {
  Placement p;
  p.textHeight = textHeightOf(layout, face, lineSpacing);
  const float step = static_cast<float>(face.lineSkip()) + lineSpacing;
  // `top` is the upper edge of the text block, y up. With content height 100 and text height 40 it
  // is 100 for top, 70 for centre and 40 for bottom alignment, so the block spans 60 to 100, 30 to
  // 70 or 0 to 40.
  float top = content.height;
  if (v == TextVAlignment::CENTER) top = (content.height + p.textHeight) * 0.5f;
  if (v == TextVAlignment::BOTTOM) top = p.textHeight;
  float minX = 0, maxX = 0;
  bool any = false;
  for (std::size_t i = 0; i < layout.lines().size(); ++i) {
    const float width = static_cast<float>(layout.lines()[i].width);
    float left = 0;
    if (h == TextHAlignment::CENTER) left = std::round((content.width - width) * 0.5f);
    if (h == TextHAlignment::RIGHT) left = content.width - width;
    p.lefts.push_back(left);
    p.baselines.push_back(std::round(top - static_cast<float>(face.ascent()) - static_cast<float>(i) * step));
    // The first line sets both limits outright; starting from the zeros above would stretch the
    // bounds to x = 0 even where no line reaches it.
    minX = any ? std::min(minX, left) : left;
    maxX = any ? std::max(maxX, left + width) : left + width;
    any = true;
  }
  p.bounds = Rect(minX, top - p.textHeight, maxX - minX, p.textHeight);
  return p;
}

Rect unite(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
  const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

using Mask = std::vector<std::uint8_t>;

// Grows the mask by giving each pixel the highest coverage found within a disc around it, which
// keeps soft edges soft. The cost rises with the square of the radius, apart from the early stop
// once 255 is found.
Mask dilate(const Mask& in, int w, int h, int radius) {
  Mask out(in.size(), 0);
  const int r2 = radius * radius;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t best = 0;
      for (int dy = -radius; dy <= radius && best < 255; ++dy) {
        const int yy = y + dy;
        if (yy < 0 || yy >= h) continue;
        for (int dx = -radius; dx <= radius; ++dx) {
          const int xx = x + dx;
          // Adding `radius` to the squared limit rounds the disc out. Radius 1 allows up to 2,
          // which takes in the diagonal neighbours; radius 2 allows up to 6, so (2, 1) counts and
          // (2, 2) does not.
          if (xx < 0 || xx >= w || dx * dx + dy * dy > r2 + radius) continue;
          best = std::max(best, in[static_cast<std::size_t>(yy) * w + xx]);
        }
      }
      out[static_cast<std::size_t>(y) * w + x] = best;
    }
  return out;
}

// Two box passes each way: close enough to a gaussian for a soft shadow.
void blur(Mask& mask, int w, int h, int radius) {
  if (radius <= 0) return;
  Mask tmp(mask.size());
  // Dividing by the full window even at the border treats pixels outside as empty, so the mask
  // fades there, and the result cannot exceed 255. With radius 2 a lone 255 becomes 51 across five
  // columns, then 10 across five rows after the first pass.
  const int window = 2 * radius + 1;
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int k = -radius; k <= radius; ++k) {
          const int xx = x + k;
          if (xx >= 0 && xx < w) sum += mask[static_cast<std::size_t>(y) * w + xx];
        }
        tmp[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(sum / window);
      }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int k = -radius; k <= radius; ++k) {
          const int yy = y + k;
          if (yy >= 0 && yy < h) sum += tmp[static_cast<std::size_t>(yy) * w + x];
        }
        mask[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(sum / window);
      }
  }
}

Mask shifted(const Mask& in, int w, int h, int dx, int dy) {
  Mask out(in.size(), 0);
  for (int y = 0; y < h; ++y) {
    // Reads backwards from the target, so a positive dy moves the picture down and whatever leaves
    // the mask is lost.
    const int sy = y - dy;
    if (sy < 0 || sy >= h) continue;
    for (int x = 0; x < w; ++x) {
      const int sx = x - dx;
      if (sx >= 0 && sx < w) out[static_cast<std::size_t>(y) * w + x] = in[static_cast<std::size_t>(sy) * w + sx];
    }
  }
  return out;
}

// Straight-alpha "over" of a colour at coverage `mask` onto `rgba`.
void paint(std::vector<std::uint8_t>& rgba, const Mask& mask, const Color4B& color) {
  for (std::size_t i = 0; i < mask.size(); ++i) {
    // Mask and colour alpha both run to 255, hence the double division. Skipping zero here also
    // keeps `oa` above zero for the division in `channel`.
    const float sa = static_cast<float>(mask[i]) * static_cast<float>(color.a) / (255.0f * 255.0f);
    if (sa <= 0.0f) continue;
    std::uint8_t* d = &rgba[i * 4];
    const float da = static_cast<float>(d[3]) / 255.0f;
    // On an empty pixel `da` is 0, so the colour is stored unchanged and only alpha carries the
    // coverage: mask 128 with an opaque colour gives alpha 128.
    const float oa = sa + da * (1.0f - sa);
    auto channel = [&](std::uint8_t src, std::uint8_t dst) {
      const float v = (static_cast<float>(src) * sa + static_cast<float>(dst) * da * (1.0f - sa)) / oa;
      return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    d[0] = channel(color.r, d[0]);
    d[1] = channel(color.g, d[1]);
    d[2] = channel(color.b, d[2]);
    d[3] = static_cast<std::uint8_t>(std::clamp(std::lround(oa * 255.0f), 0L, 255L));
  }
}

int wholePixels(float size) {
  return std::clamp(static_cast<int>(std::lround(size)), TrueTypeFont::kMinPixelSize, TrueTypeFont::kMaxPixelSize);
}

}  // namespace

Label* Label::create() { return engine::create<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  Label* label = engine::create<Label>();
  if (!label) return nullptr;
  // The fields are written directly rather than through the setters, so the layout runs once,
  // after all of them are in place.
  label->_fontName = fontFile;
  label->_fontPath = FontRegistry::getInstance().resolve(fontFile);
  label->_fontSize = std::max(1.0f, std::isnan(fontSize) ? kDefaultFontSize : fontSize);
  label->_dimensions = {std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height)};
  label->_hAlignment = hAlignment;
  label->_vAlignment = vAlignment;
  label->_text = text;
  label->_codePoints = TextLayout::decodeUtf8(text);
  label->relayout();
  return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return createWithTTF(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  _fontPath = FontRegistry::getInstance().resolve(FontRegistry::kDefaultFontPath);
  return true;
}

Label::~Label() {
  if (_texture) _texture->release();
}

void Label::setString(const std::string& text) {
  if (text == _text) return;
  _text = text;
  // The decoded form is what layout and rendering read, so it has to change together with `_text`,
  // before relayout().
  _codePoints = TextLayout::decodeUtf8(text);
  relayout();
}

void Label::setFontName(const std::string& name) {
  _fontName = name;
  _fontPath = FontRegistry::getInstance().resolve(name);
  relayout();
}

void Label::setFontSize(float size) {
  _fontSize = std::max(1.0f, std::isnan(size) ? kDefaultFontSize : size);
  relayout();
}

void Label::setDimensions(float width, float height) {
  _dimensions = {std::isnan(width) ? 0.0f : std::max(0.0f, width), std::isnan(height) ? 0.0f : std::max(0.0f, height)};
  relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
  _hAlignment = alignment;
  // Alignment moves lines inside the content rectangle without changing breaks or size, so a new
  // picture is enough.
  _textureDirty = true;
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
  _vAlignment = alignment;
  _textureDirty = true;
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  _hAlignment = h;
  _vAlignment = v;
  _textureDirty = true;
}

void Label::setOverflow(Overflow overflow) {
  if (overflow == _overflow) return;
  _overflow = overflow;
  relayout();
}

void Label::setLineSpacing(float spacing) {
  _lineSpacing = std::isnan(spacing) ? 0.0f : spacing;
  relayout();
}

void Label::setLineBreakWithoutSpace(bool enabled) {
  _breakWithoutSpace = enabled;
  relayout();
}

void Label::setTextColor(const Color4B& color) {
  _textColor = color;
  _textureDirty = true;
}

void Label::enableOutline(const Color4B& color, int width) {
  _outlineColor = color;
  // The outline widens the texture, not the content size, so no layout is needed.
  _outlineWidth = std::max(0, width);
  _textureDirty = true;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
  _shadow = true;
  _shadowColor = color;
  _shadowOffset = offset;
  _shadowBlur = std::max(0, blurRadius);
  _textureDirty = true;
}

void Label::enableBold() {
  // Bold is part of the request for a face, so glyph widths may change and the text is laid out
  // again.
  _bold = true;
  relayout();
}

void Label::enableUnderline() {
  _underline = true;
  _textureDirty = true;
}

void Label::disableEffects() {
  _outlineWidth = 0;
  _shadow = false;
  _bold = false;
  _underline = false;
  relayout();
}

// Returns the faces in order of preference. The list is empty only when neither the primary nor
// any fallback opens; if just the primary fails, the first fallback becomes the front face, whose
// metrics set the line heights.
std::vector<TrueTypeFont*> Label::facesAt(int pixelSize) const {
  std::vector<TrueTypeFont*> faces;
  TrueTypeFont* primary = TrueTypeFont::get(_fontPath, pixelSize, _bold);
  if (primary) faces.push_back(primary);
  // The fallbacks are only consulted for glyphs the primary face lacks, and each is a face per size
  // (the CJK ones hundreds of kilobytes): text the primary covers never opens them.
  const bool primaryCovers = primary && std::all_of(_codePoints.begin(), _codePoints.end(), [primary](char32_t c) {
                               // Line breaks need no glyph, so they must not be what brings in the
                               // fallbacks.
                               return c == U'\n' || c == U'\r' || primary->glyph(c).provided;
                             });
  if (primaryCovers) return faces;
  for (const std::string& path : FontRegistry::getInstance().fallbacks())
    if (TrueTypeFont* fallback = TrueTypeFont::get(path, pixelSize, _bold)) faces.push_back(fallback);
  return faces;
}

void Label::relayout() {
  _textureDirty = true;
  const float wrapWidth = _dimensions.width;
  int size = wholePixels(_fontSize);
  auto layoutAt = [&](int pixels, TextLayout& out, std::vector<TrueTypeFont*>& faces) {
    faces = facesAt(pixels);
    if (faces.empty()) return false;
    out = TextLayout::build(_codePoints, faces, wrapWidth, _breakWithoutSpace);
    return true;
  };
  TextLayout layout;
  std::vector<TrueTypeFont*> faces;
  if (!layoutAt(size, layout, faces)) {
    // Without a face the label still takes its set dimensions, so a parent that arranges it by
    // size sees the box asked for.
    _usedPixelSize = size;
    _lineCount = 0;
    setContentSize(_dimensions);
    return;
  }
  if (_overflow == Overflow::SHRINK && (_dimensions.width > 0 || _dimensions.height > 0)) {
    auto fits = [&](const TextLayout& l, const std::vector<TrueTypeFont*>& f) {
      // A word split across lines counts as not fitting, so the text shrinks until whole words
      // fit. A dimension of 0 sets no limit.
      if (l.brokeInsideWord()) return false;
      if (_dimensions.width > 0 && static_cast<float>(l.maxLineWidth()) > _dimensions.width) return false;
      return _dimensions.height <= 0 || textHeightOf(l, *f.front(), _lineSpacing) <= _dimensions.height;
    };
    if (!fits(layout, faces)) {
      // The largest whole size that fits (or 1): binary search, the fit being monotonic in the size.
      int lo = 1, hi = size - 1, best = 1;
      // With size 40 and 17 the largest that fits, the sizes tried are 20, 10, 15, 17 and 18,
      // leaving 17 in `best`.
      while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        TextLayout trial;
        std::vector<TrueTypeFont*> trialFaces;
        if (layoutAt(mid, trial, trialFaces) && fits(trial, trialFaces)) {
          best = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      size = best;
      // The last trial may have been one that failed, so the layout is built again at the chosen
      // size.
      layoutAt(size, layout, faces);
    }
  }
  _usedPixelSize = size;
  _lineCount = layout.lines().size();
  const float textHeight = textHeightOf(layout, *faces.front(), _lineSpacing);
  Size content = _dimensions;
  if (content.width <= 0) content.width = static_cast<float>(layout.maxLineWidth());
  // RESIZE_HEIGHT takes the text's height even over a set one; the other modes do so only when no
  // height was set.
  if (content.height <= 0 || _overflow == Overflow::RESIZE_HEIGHT) content.height = textHeight;
  // Needed because an empty text still measures one line high.
  if (_codePoints.empty() && _dimensions.width <= 0 && _dimensions.height <= 0) content = Size::ZERO;
  setContentSize(content);
}

void Label::renderTexture() {
  // Cleared before the work, so a failure below is not tried again on each draw but only after a
  // setter marks the texture again.
  _textureDirty = false;
  if (_texture) {
    _texture->release();
    _texture = nullptr;
  }
  if (_codePoints.empty()) return;
  std::vector<TrueTypeFont*> faces = facesAt(_usedPixelSize);
  if (faces.empty()) return;
  // Uses the inputs relayout() ended with, so the lines match the content size it set. A setter
  // that changes one of these inputs must therefore call relayout().
  const TextLayout layout = TextLayout::build(_codePoints, faces, _dimensions.width, _breakWithoutSpace);
  const Size& content = getContentSize();
  const Placement placement = place(layout, *faces.front(), _lineSpacing, content, _hAlignment, _vAlignment);

  // Clamped text gets a texture of exactly the content size, and the pixel loops drop whatever
  // falls outside it, outline and shadow included.
  const bool clamp = _overflow == Overflow::CLAMP && content.width > 0 && content.height > 0;
  Rect area = clamp ? Rect(0, 0, content.width, content.height) : unite(Rect(0, 0, content.width, content.height), placement.bounds);
  if (!clamp) {
    float margin = static_cast<float>(_outlineWidth) + 2.0f;
    // The blur's two passes each spread by the radius, hence twice the radius. Outline 2, offset
    // (3, -3) and blur 4 give a margin of 2 + 2 + 3 + 8 = 15 on each side.
    if (_shadow)
      margin += std::max(std::fabs(_shadowOffset.width), std::fabs(_shadowOffset.height)) + 2.0f * static_cast<float>(_shadowBlur);
    // Flooring the origin can move it by almost a pixel, so the size gets one more to still reach
    // the far edge.
    area = Rect(std::floor(area.getMinX() - margin), std::floor(area.getMinY() - margin),
                std::ceil(area.size.width + 2 * margin) + 1, std::ceil(area.size.height + 2 * margin) + 1);
  }
  int w = std::max(1, static_cast<int>(std::ceil(area.size.width)));
  int h = std::max(1, static_cast<int>(std::ceil(area.size.height)));
  if (w > kMaxTextureSide || h > kMaxTextureSide) {
    // Backends cannot hold bigger textures: keep the top-left part (where reading starts).
    logTagged(LogPriority::Warn, "label", "text picture of %d x %d cut to %d x %d", w, h, std::min(w, kMaxTextureSide),
              std::min(h, kMaxTextureSide));
    const float top = area.getMaxY();
    w = std::min(w, kMaxTextureSide);
    h = std::min(h, kMaxTextureSide);
    area = Rect(area.getMinX(), top - static_cast<float>(h), static_cast<float>(w), static_cast<float>(h));
  }
  // The y of the upper edge of row 0. It is built from the whole number of rows, as `h` may have
  // been rounded up from the area's height.
  const float originX = area.getMinX(), originTop = area.getMinY() + static_cast<float>(h);

  Mask text(static_cast<std::size_t>(w) * h, 0);
  for (std::size_t i = 0; i < layout.lines().size(); ++i) {
    const TextLayout::Line& line = layout.lines()[i];
    const float left = placement.lefts[i], baseline = placement.baselines[i];
    for (const TextLayout::PlacedGlyph& g : line.glyphs) {
      const TrueTypeFont::GlyphPicture& pic = g.face->picture(g.codePoint);
      const int x0 = static_cast<int>(std::lround(left + static_cast<float>(g.x + pic.originX) - originX));
      // Pictures start at their face's ascent above the baseline, so glyphs from different faces
      // share one baseline. With originTop 50, baseline 20 and ascent 16 the first row is 14.
      const int y0 = static_cast<int>(std::lround(originTop - (baseline + static_cast<float>(g.face->ascent()))));
      for (int y = 0; y < pic.height; ++y) {
        const int ty = y0 + y;
        if (ty < 0 || ty >= h) continue;
        for (int x = 0; x < pic.width; ++x) {
          const int tx = x0 + x;
          if (tx < 0 || tx >= w) continue;
          std::uint8_t& d = text[static_cast<std::size_t>(ty) * w + tx];
          // Taking the maximum lets neighbouring glyph boxes overlap without erasing each other or
          // overflowing the byte.
          d = std::max(d, pic.coverage[static_cast<std::size_t>(y) * pic.width + x]);
        }
      }
    }
    if (_underline && line.width > 0) {
      // Both values follow the size but stay at 1 or more: 28 pixels give 2 and 2, 10 pixels give
      // 1 and 1. The bar goes into the text mask, so it gets the same colour, outline and shadow
      // as the letters.
      const int thickness = std::max(1, _usedPixelSize / 14);
      const int below = std::max(1, _usedPixelSize / 10);
      const int ty0 = static_cast<int>(std::lround(originTop - (baseline - static_cast<float>(below))));
      const int tx0 = static_cast<int>(std::lround(left - originX));
      for (int y = ty0; y < ty0 + thickness; ++y)
        for (int x = tx0; x < tx0 + line.width; ++x)
          if (x >= 0 && x < w && y >= 0 && y < h) text[static_cast<std::size_t>(y) * w + x] = 255;
    }
  }

  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
  const Mask outline = _outlineWidth > 0 ? dilate(text, w, h, _outlineWidth) : Mask();
  if (_shadow) {
    // The shadow is cast by the outlined shape when there is an outline. Its height is negated
    // because the offset points up and rows run down.
    Mask shadow = shifted(outline.empty() ? text : outline, w, h, static_cast<int>(std::lround(_shadowOffset.width)),
                          static_cast<int>(std::lround(-_shadowOffset.height)));
    blur(shadow, w, h, _shadowBlur);
    paint(rgba, shadow, _shadowColor);
  }
  // Painted from back to front. The outline mask also covers the letters, so their soft edges
  // blend into the outline colour.
  if (!outline.empty()) paint(rgba, outline, _outlineColor);
  paint(rgba, text, _textColor);

  auto* texture = new Texture2D();
  if (!texture->init(rgba.data(), w, h)) {
    texture->release();
    return;
  }
  // Takes over the reference from `new`; the next render or the destructor releases it.
  _texture = texture;
  // Where the texture lies in label space, margins included, for draw() to place its quad.
  _textureRect = Rect(originX, originTop - static_cast<float>(h), static_cast<float>(w), static_cast<float>(h));
}

Texture2D* Label::getRenderedTexture() {
  if (_textureDirty) renderTexture();
  return _texture;
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t) {
  Texture2D* texture = getRenderedTexture();
  if (!texture) return;
  // Node colour and opacity are applied to the quad's corners, so changing them needs no new
  // texture.
  const Color4B color(getDisplayedColor(), getDisplayedOpacity());
  const float x0 = _textureRect.getMinX(), x1 = _textureRect.getMaxX();
  const float y0 = _textureRect.getMinY(), y1 = _textureRect.getMaxY();
  // Row 0 of the picture is its top, so the lower corners take v = 1.
  const Vertex corners[4] = {{{x0, y0}, {0, 1}, color}, {{x1, y0}, {1, 1}, color},
                             {{x0, y1}, {0, 0}, color}, {{x1, y1}, {1, 0}, color}};
  renderer.addQuad(texture, BlendMode::Normal, getGlobalZOrder(), corners, nodeToWorld);
}

}  // namespace engine
