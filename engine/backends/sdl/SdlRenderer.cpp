/*
 * Draws a list of operations through SDL's renderer, scaling design units to output pixels and
 * caching one GPU copy per texture. Each clip nesting level has two targets, a mask for the
 * stencil and a content target for what it cuts; closing the level combines them and lays the
 * result over the level below. The clip depth and the stencil flag carry this state from one
 * operation to the next, so begin, content and end must come in that order. When SDL cannot do
 * this, a list with clips is drawn by the software renderer and shown as one texture.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/platform/Log.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureImage.h"
#include "engine/resources/Texture2D.h"

namespace engine {

namespace {

// The result is source + target * (1 - source alpha), for colour already multiplied by its alpha.
// Half-transparent white stored as 0.5 over a white target gives 0.5 + 0.5 = 1; a normal blend
// would apply the alpha twice and darken it.
SDL_BlendMode premultipliedOver() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Keeps the target where the mask is transparent (inverted clip) ...
SDL_BlendMode keepOutsideMask() {
  // The source factor is zero, so the mask's colour adds nothing; the target's colour and alpha
  // are both scaled by 1 - mask alpha.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// ... or where it is opaque.
SDL_BlendMode keepInsideMask() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode sdlBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::Normal: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Premultiplied: return premultipliedOver();
    case BlendMode::None: return SDL_BLENDMODE_NONE;
  }
  return SDL_BLENDMODE_BLEND;
}

// The caller owns the returned texture; null means it could not be created, which is already
// logged here.
SDL_Texture* uploadRgba(SDL_Renderer* renderer, const std::uint8_t* rgba, int width, int height) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    logTagged(LogPriority::Error, "render", "cannot make a %d x %d texture: %s", width, height, SDL_GetError());
    return nullptr;
  }
  // ABGR8888 is R, G, B, A in memory order on little-endian machines: the decoder's byte order.
  SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
  // Linear suits pictures; maskTextureFor switches its own textures to nearest afterwards.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : _renderer(renderer), _registry(std::make_shared<TextureRegistry>()) {
  SDL_RendererInfo info;
  // The order of the tests matters: `info` is read only after the query has filled it, and a null
  // renderer stops at the first test.
  bool targets = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
  // Custom blending is what cuts the content by the mask; probe it once on a throwaway texture.
  bool custom = false;
  if (targets) {
    if (SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
      custom = SDL_SetTextureBlendMode(probe, keepOutsideMask()) == 0 &&
               SDL_SetTextureBlendMode(probe, premultipliedOver()) == 0;
      SDL_DestroyTexture(probe);
    }
  }
  _clipSupported = targets && custom;
}

// Every upload of this renderer, by texture id (ids are never reused within a run).
struct SdlRenderer::TextureRegistry {
  struct Uploaded {
    SDL_Texture* texture = nullptr;  // null when the upload failed (not retried)
    std::vector<std::pair<std::uint32_t, SDL_Texture*>> masks;  // by alpha-threshold bits
  };
  std::unordered_map<std::uint64_t, Uploaded> entries;

  // Called back through a texture's backend handle. An id that is no longer registered is ignored.
  void drop(std::uint64_t id) {
    const auto it = entries.find(id);
    if (it == entries.end()) return;
    destroy(it->second);
    entries.erase(it);
  }
  static void destroy(Uploaded& u) {
    if (u.texture) SDL_DestroyTexture(u.texture);
    for (auto& [bits, mask] : u.masks)
      if (mask) SDL_DestroyTexture(mask);
    u = {};
  }
  ~TextureRegistry() {
    for (auto& [id, uploaded] : entries) destroy(uploaded);
  }
};

SdlRenderer::~SdlRenderer() {
  releaseTargets();
  if (_cpuFrame) SDL_DestroyTexture(_cpuFrame);
  _registry.reset();  // before the SDL_Renderer its textures belong to
}

// Only the SDL textures go; the level entries stay, and ensureTargets fills them again at the
// current output size.
void SdlRenderer::releaseTargets() {
  for (ClipLevel& level : _clips) {
    if (level.mask) SDL_DestroyTexture(level.mask);
    if (level.content) SDL_DestroyTexture(level.content);
    level.mask = level.content = nullptr;
  }
}

// Null means either that there is no texture or that its upload failed, so a caller that must tell
// them apart also checks its own pointer.
SDL_Texture* SdlRenderer::textureFor(const Texture2D* texture) {
  if (!texture) return nullptr;
  const std::uint64_t id = texture->getUniqueId();
  if (auto it = _registry->entries.find(id); it != _registry->entries.end()) return it->second.texture;
  const TextureImage image = textureImageOf(texture);
  SDL_Texture* uploaded = image.empty() ? nullptr : uploadRgba(_renderer, image.rgba, image.width, image.height);
  // A failed upload is recorded as null too, so the lookup above finds it and the error is logged
  // once, not every frame.
  _registry->entries[id].texture = uploaded;
  if (uploaded) {
    // The handle slot is the texture's cache for its backend copy; taking it does not change the
    // picture, so a drawn (const) texture may carry it.
    std::weak_ptr<TextureRegistry> registry = _registry;
    // A texture may outlive this renderer. The callback holds only a weak reference, so it then
    // finds the registry gone and does not touch SDL textures that were already destroyed.
    const_cast<Texture2D*>(texture)->setBackendHandle(uploaded, [registry, id](void*) {
      if (auto r = registry.lock()) r->drop(id);
    });
    // The GPU copy is the one drawn from now on; the CPU one comes back from the file if a mask, a
    // clip through the CPU or a screenshot asks for it.
    const_cast<Texture2D*>(texture)->releasePixels();
  }
  return uploaded;
}

SDL_Texture* SdlRenderer::maskTextureFor(const Texture2D* texture, float alphaThreshold) {
  std::uint32_t bits;
  // The threshold's exact bit pattern is the key, so each distinct value gets its own mask and no
  // float comparison is needed.
  std::memcpy(&bits, &alphaThreshold, sizeof bits);
  if (!textureFor(texture)) return nullptr;  // registers the texture, so its masks go with it
  auto& masks = _registry->entries[texture->getUniqueId()].masks;
  for (auto& [maskBits, mask] : masks)
    if (maskBits == bits) return mask;
  const TextureImage image = textureImageOf(texture);
  // White where the texel's alpha passes the test, transparent elsewhere: the threshold is baked in.
  const float limit = alphaThreshold * 255.0f;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(image.width) * image.height * 4);
  // With a threshold of 0.5 the limit is 127.5, so alpha 127 fails and 128 passes. The test is
  // strict: a threshold of 0 still drops fully transparent texels.
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const bool pass = static_cast<float>(image.rgba[i + 3]) > limit;
    pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    pixels[i + 3] = pass ? 255 : 0;
  }
  SDL_Texture* mask = uploadRgba(_renderer, pixels.data(), image.width, image.height);
  // Linear filtering would mix 0 and 255 into partial alpha along the edges and soften the pass or
  // fail result.
  if (mask) SDL_SetTextureScaleMode(mask, SDL_ScaleModeNearest);
  // A failed mask is stored as null as well, so it is not built again on every draw.
  masks.emplace_back(bits, mask);
  return mask;
}

// Null stands for the window, SDL's default target. Since closeClip lowers the depth before
// asking, it gets the enclosing level's content and not its own.
SDL_Texture* SdlRenderer::currentTarget() const {
  return _clipDepth > 0 ? _clips[_clipDepth - 1].content : nullptr;
}

// Creates only what is missing, so a level keeps its targets between frames. Either may still be
// null afterwards, which openClip checks.
void SdlRenderer::ensureTargets(ClipLevel& level) {
  auto make = [this]() {
    SDL_Texture* t =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, _outputWidth, _outputHeight);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
  };
  if (!level.mask) level.mask = make();
  if (!level.content) level.content = make();
}

void SdlRenderer::execute(const DrawList& list) {
  if (!_renderer) return;
  // The window must be the target before its size is read, because SDL reports the size of a bound
  // target texture instead.
  SDL_SetRenderTarget(_renderer, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  if (w != _outputWidth || h != _outputHeight) {
    releaseTargets();  // clip targets and the CPU frame match the output
    if (_cpuFrame) SDL_DestroyTexture(_cpuFrame);
    _cpuFrame = nullptr;
    _cpu.reset();
    _outputWidth = w;
    _outputHeight = h;
  }
  // Even without clip support, a list that contains no clip group stays on the GPU. An output of
  // zero size never reaches the software renderer.
  if (w > 0 && h > 0 &&
      (_drawOnCpu || (!_clipSupported && std::any_of(list.ops.begin(), list.ops.end(), [](const DrawOp& op) {
                        return op.kind == DrawOp::Kind::ClipBegin;
                      })))) {
    executeOnCpu(list);
    return;
  }
  const Color4B clear = getClearColor();
  SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(_renderer);

  const Size& design = getDesignSize();
  const float sx = static_cast<float>(w) / design.width;
  const float sy = static_cast<float>(h) / design.height;
  _vertices.resize(list.vertices.size());
  for (std::size_t i = 0; i < list.vertices.size(); ++i) {
    const Vertex& v = list.vertices[i];
    SDL_Vertex& out = _vertices[i];
    // The design's y axis points up and SDL's points down. With a 960 x 640 design on a 1920 x
    // 1280 output, the point (100, 600) lands at (200, 80).
    out.position = {v.position.x * sx, (design.height - v.position.y) * sy};
    out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
    out.tex_coord = {v.texCoord.x, v.texCoord.y};
  }

  _clipDepth = 0;
  _drawingStencil = false;
  // Clips still open when the list ends are closed after this loop, so their content is not lost.
  for (const DrawOp& op : list.ops) {
    switch (op.kind) {
      case DrawOp::Kind::Triangles: drawBatch(list, op); break;
      case DrawOp::Kind::ClipBegin: openClip(op); break;
      case DrawOp::Kind::ClipContent: switchToClipContent(); break;
      case DrawOp::Kind::ClipEnd: closeClip(); break;
    }
  }
  while (_clipDepth > 0) closeClip();
  SDL_SetRenderTarget(_renderer, nullptr);
}

void SdlRenderer::executeOnCpu(const DrawList& list) {
  // Made on first use and kept until the output size changes, when execute discards it together
  // with the frame texture.
  if (!_cpu) _cpu = std::make_unique<SoftwareRenderer>(_outputWidth, _outputHeight);
  _cpu->setDesignSize(getDesignSize());
  _cpu->setClearColor(getClearColor());
  _cpu->drawList(list);
  if (!_cpuFrame) {
    _cpuFrame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, _outputWidth,
                                  _outputHeight);
    if (!_cpuFrame) {
      logTagged(LogPriority::Error, "render", "cannot make a %d x %d frame texture: %s", _outputWidth, _outputHeight,
                SDL_GetError());
      return;
    }
    // The frame covers the whole output and replaces what is there, which is why this path needs
    // no clear of its own.
    SDL_SetTextureBlendMode(_cpuFrame, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(_cpuFrame, nullptr, _cpu->getPixels().data(), _outputWidth * 4);
  SDL_RenderCopy(_renderer, _cpuFrame, nullptr, nullptr);
}

void SdlRenderer::drawBatch(const DrawList& list, const DrawOp& op) {
  if (_drawingStencil && !_clipSupported) return;  // never show a stencil
  // SDL takes int indices. They count from the start of the whole list's vertices, so the draw
  // below passes the full vertex array with only this operation's indices.
  _indices.resize(op.indexCount);
  for (std::uint32_t i = 0; i < op.indexCount; ++i) _indices[i] = static_cast<int>(list.indices[op.firstIndex + i]);

  if (_drawingStencil) {
    const ClipSettings& settings = _clips[_clipDepth - 1].settings;
    SDL_Texture* mask = nullptr;
    // A threshold of 1 or more means no alpha test: the mask stays null and the triangles cover
    // their full area, as they do without a texture.
    if (op.texture && settings.alphaThreshold < 1.0f) {
      mask = maskTextureFor(op.texture, settings.alphaThreshold);
      if (!mask) return;
    }
    // The stencil's own colour and opacity never matter: only where it covers (and passes the test).
    _stencilVertices.clear();
    // The vertices are copied out index by index, since recolouring `_vertices` in place would
    // also whiten later operations that share them.
    for (int index : _indices) {
      SDL_Vertex v = _vertices[static_cast<std::size_t>(index)];
      v.color = {255, 255, 255, 255};
      _stencilVertices.push_back(v);
    }
    // Blending makes overlapping stencil shapes add up; without it, the transparent texels of a
    // later shape would erase the mask drawn by an earlier one.
    if (mask) SDL_SetTextureBlendMode(mask, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, mask, _stencilVertices.data(), static_cast<int>(_stencilVertices.size()), nullptr,
                       0);
    return;
  }

  SDL_Texture* texture = textureFor(op.texture);
  // With a null texture SDL would fill the triangles with plain vertex colour, so a failed upload
  // skips the batch.
  if (op.texture && !texture) return;
  const SDL_BlendMode blend = sdlBlend(op.blend);
  // SDL takes the blend mode from the texture when there is one, and from the renderer's draw
  // state otherwise.
  if (texture) SDL_SetTextureBlendMode(texture, blend);
  else SDL_SetRenderDrawBlendMode(_renderer, blend);
  SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                     static_cast<int>(_indices.size()));
}

void SdlRenderer::openClip(const DrawOp& op) {
  // Levels are reused, so the vector grows only at a new greatest depth. The reference is taken
  // after growing, because growth can move the elements.
  if (_clips.size() == _clipDepth) _clips.emplace_back();
  ClipLevel& level = _clips[_clipDepth];
  level.settings = op.clip;
  ensureTargets(level);
  // Raised even if the targets are missing, so that the matching content and end operations still
  // balance.
  ++_clipDepth;
  _drawingStencil = true;
  if (!level.mask || !level.content) {
    // From the next frame on, frames with clip groups take the CPU path.
    logTagged(LogPriority::Error, "render", "cannot make clip targets: %s; clipping goes through the CPU",
              SDL_GetError());
    // For the rest of this frame drawBatch skips stencils and closeClip combines nothing.
    _clipSupported = false;
    return;
  }
  // The mask starts fully transparent, so only stencil shapes make it opaque. An empty stencil
  // therefore hides all of the content, or none of it when the clip is inverted.
  SDL_SetRenderTarget(_renderer, level.mask);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
}

void SdlRenderer::switchToClipContent() {
  if (_clipDepth == 0) return;
  _drawingStencil = false;
  if (!_clipSupported) return;
  ClipLevel& level = _clips[_clipDepth - 1];
  // Starting transparent lets the level below show wherever nothing is drawn. It also makes normal
  // blending store premultiplied colour: red 1.0 at alpha 0.5 over empty pixels is stored as red
  // 0.5, alpha 0.5.
  SDL_SetRenderTarget(_renderer, level.content);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
}

void SdlRenderer::closeClip() {
  if (_clipDepth == 0) return;
  _drawingStencil = false;
  ClipLevel& level = _clips[_clipDepth - 1];
  // Lowered before the early return below, so the depth stays right even when there is nothing to
  // combine.
  --_clipDepth;
  if (!_clipSupported || !level.mask || !level.content) return;
  // The content target holds premultiplied colour: cut it by the mask, then lay it over the level below.
  SDL_SetRenderTarget(_renderer, level.content);
  // For a normal clip, mask alpha 0 clears the content's colour and alpha, and 255 leaves them as
  // they are; an inverted clip does the reverse.
  SDL_SetTextureBlendMode(level.mask, level.settings.inverted ? keepOutsideMask() : keepInsideMask());
  SDL_RenderCopy(_renderer, level.mask, nullptr, nullptr);
  SDL_SetRenderTarget(_renderer, currentTarget());
  SDL_SetTextureBlendMode(level.content, premultipliedOver());
  SDL_RenderCopy(_renderer, level.content, nullptr, nullptr);
}

}  // namespace engine
