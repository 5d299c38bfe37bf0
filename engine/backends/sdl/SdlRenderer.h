#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Draws frames through an SDL_Renderer with SDL_RenderGeometry: one call a batch, vertices mapped from
// the design area onto the renderer's whole output (exact fit). Textures are uploaded from their CPU
// pixels the first time they are drawn and dropped with forgetTexture (called when a texture goes).
// Clip groups draw their content into a target texture, cut it with the stencil drawn into a second
// target by a custom blend, and lay the result over what was below; a renderer without target textures
// or custom blending draws the content unclipped, with one log line.
// The caller presents the frame (SDL_RenderPresent) after endFrame.
class SdlRenderer : public Renderer {
 public:
  // `renderer` is not owned and must outlive this object.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;

  // Frees the uploaded copies of a texture (its pixels and its stencil masks).
  void forgetTexture(const Texture2D* texture);
  // Whether clip groups really clip on this renderer.
  bool supportsClipping() const { return _clipSupported; }

 protected:
  void execute(const DrawList& list) override;

 private:
  struct ClipLevel {
    SDL_Texture* mask = nullptr;
    SDL_Texture* content = nullptr;
    ClipSettings settings;
  };
  struct MaskKey {
    const Texture2D* texture;
    std::uint32_t thresholdBits;
    bool operator==(const MaskKey& o) const { return texture == o.texture && thresholdBits == o.thresholdBits; }
  };
  struct MaskKeyHash {
    std::size_t operator()(const MaskKey& k) const {
      return std::hash<const void*>()(k.texture) ^ (std::size_t(k.thresholdBits) * 0x9e3779b97f4a7c15ull);
    }
  };

  SDL_Texture* textureFor(const Texture2D* texture);
  SDL_Texture* maskTextureFor(const Texture2D* texture, float alphaThreshold);
  void drawBatch(const DrawList& list, const DrawOp& op);
  void beginClip(const DrawOp& op);
  void beginClipContent();
  void endClip();
  void ensureTargets(ClipLevel& level);
  void releaseTargets();
  SDL_Texture* currentTarget() const;

  SDL_Renderer* _renderer;
  std::unordered_map<const Texture2D*, SDL_Texture*> _textures;
  std::unordered_map<MaskKey, SDL_Texture*, MaskKeyHash> _masks;
  std::vector<SDL_Vertex> _vertices;  // projected vertices of the current frame
  std::vector<int> _indices;          // one batch's indices
  std::vector<SDL_Vertex> _stencilVertices;
  std::vector<ClipLevel> _clips;      // the first _clipDepth are open
  std::size_t _clipDepth = 0;
  bool _drawingStencil = false;
  bool _clipSupported = false;
  bool _clipWarned = false;
  int _outputWidth = 0;
  int _outputHeight = 0;
  int _targetWidth = 0;
  int _targetHeight = 0;
};

}  // namespace engine
