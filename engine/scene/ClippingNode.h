#pragma once
#include "engine/render/ClipSettings.h"
#include "engine/scene/Node.h"

namespace engine {

// Draws its children only where its stencil node draws (or, inverted, everywhere else), through the
// renderer's clip groups.
//
// Defaults: anchor (0, 0), no stencil (the children draw unclipped), not inverted, alpha threshold 1
// (every pixel the stencil's triangles cover counts). With a threshold below 1 a stencil pixel counts
// where the stencil's TEXTURE alpha is above it; the stencil node's opacity and colour never matter, so
// a stencil at opacity 0 still cuts.
//
// The stencil is retained, not a child. It is drawn where it really is: a stencil that has a parent
// (one placed in the tree for positioning, for example) follows its own world transform; one without a
// parent is placed in the clipping node's space. An invisible stencil cuts nothing.
class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  // A null stencil is allowed (nothing is clipped until one is set).
  static ClippingNode* create(Node* stencil);

  bool init() override;
  [[nodiscard]] bool init(Node* stencil);
  ~ClippingNode() override;

  void setStencil(Node* stencil);
  Node* getStencil() const { return _stencil; }
  void setInverted(bool inverted) { _settings.inverted = inverted; }
  bool isInverted() const { return _settings.inverted; }
  // 0..1 (clamped; NaN counts as 1).
  void setAlphaThreshold(float threshold);
  float getAlphaThreshold() const { return _settings.alphaThreshold; }

  // Whether drawing at `worldPoint` (design units, y up) would pass the clip, so widgets inside take
  // touches only where they show: true without a stencil; otherwise inside the stencil's content
  // rectangle (and, for a sprite stencil with a threshold below 1, where its texture alpha is above
  // the threshold), the other way round when inverted. An invisible stencil counts as empty.
  bool containsWorldPoint(const Vec2& worldPoint) const;

  void visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint32_t parentFlags) override;

 private:
  Node* _stencil = nullptr;
  ClipSettings _settings;
};

}  // namespace engine
