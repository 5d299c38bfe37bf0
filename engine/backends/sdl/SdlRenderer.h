#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SoftwareRenderer;

// Draws frames through an SDL_Renderer with SDL_RenderGeometry: one call a batch, vertices mapped from
// the design area onto the renderer's whole output (exact fit). Textures are uploaded from their CPU
// pixels the first time they are drawn; the upload rides in the texture's backend handle slot, so it
// is freed when the texture goes (or with this renderer, whichever is first). One SdlRenderer at a
// time should draw a given texture: a second would take over the slot and upload again.
// Clip groups draw their content into a target texture, cut it with the stencil drawn into a second
// target by a custom blend, and lay the result over what was below. On a renderer without target
// textures or custom blending (SDL's own software renderer), a frame with clip groups is drawn by the
// CPU renderer at the output size and shown as one texture, so it still clips.
// The caller presents the frame (SDL_RenderPresent) after endFrame.
class SdlRenderer : public Renderer {
 public:
  // `renderer` is not owned and must outlive this object.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;

  // Whether clip groups are drawn on the GPU path (otherwise through the CPU fallback).
  bool supportsClipping() const { return _clipSupported; }
  // Draws every frame through the CPU renderer, uploading no texture: where SDL renders in software
  // anyway, a texture then lives once (its CPU pixels) instead of twice.
  void setDrawingOnCpu(bool onCpu) { _drawOnCpu = onCpu; }

 protected:
  void execute(const DrawList& list) override;

 private:
  struct ClipLevel {
    SDL_Texture* mask = nullptr;
    SDL_Texture* content = nullptr;
    ClipSettings settings;
  };
  struct TextureRegistry;

  SDL_Texture* textureFor(const Texture2D* texture);
  SDL_Texture* maskTextureFor(const Texture2D* texture, float alphaThreshold);
  void drawBatch(const DrawList& list, const DrawOp& op);
  void openClip(const DrawOp& op);
  void switchToClipContent();
  void closeClip();
  void ensureTargets(ClipLevel& level);
  void releaseTargets();
  SDL_Texture* currentTarget() const;
  // Draws the whole frame on the CPU and shows it as one streaming texture.
  void executeOnCpu(const DrawList& list);

  SDL_Renderer* _renderer;
  std::shared_ptr<TextureRegistry> _registry;  // textures' release hooks hold it weakly
  std::vector<SDL_Vertex> _vertices;  // projected vertices of the current frame
  std::vector<int> _indices;          // one batch's indices
  std::vector<SDL_Vertex> _stencilVertices;
  std::vector<ClipLevel> _clips;      // the first _clipDepth are open
  std::size_t _clipDepth = 0;
  bool _drawingStencil = false;
  bool _clipSupported = false;
  bool _drawOnCpu = false;
  std::unique_ptr<SoftwareRenderer> _cpu;
  SDL_Texture* _cpuFrame = nullptr;
  int _outputWidth = 0;
  int _outputHeight = 0;
};

}  // namespace engine
