/*
 * Opens font files through SDL2_ttf and keeps one face for each path, clamped size and boldness in
 * a map that lasts until the program exits. A face fills its metrics and its pictures separately
 * and on demand, so asking for metrics renders nothing. Callers get pointers and references into
 * these caches and own none of them.
 */
#include "engine/resources/TrueTypeFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// TTF_Init needs no video subsystem: fonts work in headless runs.
bool ensureTtf() {
  // Runs once; a failed start is remembered and not tried again.
  static const bool ready = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    logTagged(LogPriority::Error, "font", "TTF_Init failed: %s", TTF_GetError());
    return false;
  }();
  return ready;
}

using FaceKey = std::tuple<std::string, int, bool>;

std::map<FaceKey, std::unique_ptr<TrueTypeFont>>& faces() {
  static std::map<FaceKey, std::unique_ptr<TrueTypeFont>> cache;
  return cache;
}

}  // namespace

TrueTypeFont* TrueTypeFont::get(const std::string& path, int pixelSize, bool bold) {
  // Clamped before the key is built, so sizes 0 and 1 share one face.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  const FaceKey key{path, pixelSize, bold};
  auto& cache = faces();
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  if (!ensureTtf()) return nullptr;

  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    // Failures are not cached, so each call tries the file again; this set keeps the log to one
    // line per path, whatever the size.
    static std::set<std::string> reported;
    if (reported.insert(path).second)
      logTagged(LogPriority::Error, "font", "cannot open font \"%s\": %s", path.c_str(), TTF_GetError());
    return nullptr;
  }
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  std::unique_ptr<TrueTypeFont> face(new TrueTypeFont());
  // From here the face owns the font and its destructor closes it.
  face->_font = font;
  face->_pixelSize = pixelSize;
  face->_ascent = TTF_FontAscent(font);
  face->_descent = TTF_FontDescent(font);
  face->_height = TTF_FontHeight(font);
  face->_lineSkip = TTF_FontLineSkip(font);
  face->_kerning = TTF_GetFontKerning(font) != 0;
  TrueTypeFont* raw = face.get();
  cache.emplace(key, std::move(face));
  return raw;
}

TrueTypeFont::~TrueTypeFont() {
  // The face cache is destroyed at program exit, when SDL_ttf may already be shut down and closing
  // a font is no longer allowed.
  if (_font && TTF_WasInit()) TTF_CloseFont(_font);
}

// The reference stays valid as more glyphs are added, since unordered_map does not move its
// elements.
const TrueTypeFont::Glyph& TrueTypeFont::glyph(char32_t codePoint) {
  auto it = _glyphs.find(codePoint);
  if (it != _glyphs.end()) return it->second;
  Glyph g;
  const Uint32 ch = static_cast<Uint32>(codePoint);
  g.provided = TTF_GlyphIsProvided32(_font, ch) != 0;
  // On failure every field goes back to its default, including `provided`.
  if (TTF_GlyphMetrics32(_font, ch, &g.minX, &g.maxX, &g.minY, &g.maxY, &g.advance) != 0) g = Glyph{};
  return _glyphs.emplace(codePoint, g).first->second;
}

// A glyph that cannot be rendered is cached as an empty 0 by 0 picture and not tried again.
const TrueTypeFont::GlyphPicture& TrueTypeFont::picture(char32_t codePoint) {
  auto it = _pictures.find(codePoint);
  if (it != _pictures.end()) return *it->second;
  auto picture = std::make_unique<GlyphPicture>();
  const Glyph& g = glyph(codePoint);
  if (SDL_Surface* rendered = TTF_RenderGlyph32_Blended(_font, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255})) {
    // The glyph is drawn in opaque white, so in this format the top byte of each pixel, its alpha,
    // is the coverage.
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0)) {
      picture->width = argb->w;
      picture->height = argb->h;
      // The rendered box starts at the ink's left edge when the ink reaches left of the pen.
      picture->originX = std::min(0, g.minX);
      picture->coverage.resize(static_cast<std::size_t>(argb->w) * argb->h);
      SDL_LockSurface(argb);
      for (int y = 0; y < argb->h; ++y) {
        // Rows may be padded, so they are stepped by pitch in bytes and not by width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
          picture->coverage[static_cast<std::size_t>(y) * argb->w + x] = static_cast<std::uint8_t>(row[x] >> 24);
      }
      SDL_UnlockSurface(argb);
      SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(rendered);
  }
  return *_pictures.emplace(codePoint, std::move(picture)).first->second;
}

int TrueTypeFont::kerning(char32_t previous, char32_t codePoint) {
  // A `previous` of 0 stands for no glyph before this one, as at the start of a line.
  if (!_kerning || previous == 0) return 0;
  return TTF_GetFontKerningSizeGlyphs32(_font, static_cast<Uint32>(previous), static_cast<Uint32>(codePoint));
}

}  // namespace engine
