/*
 * Limits where a node's children draw by wrapping them in a clip group of the renderer, and
 * answers the same question for single points. Drawing hands the stencil to the renderer first and
 * the children second; the point test works without the renderer, from the stencil's rectangle
 * and, if needed, its texture's pixels. Both read the same stencil and settings, so a change to
 * one path usually needs a matching change to the other.
 */
#include "engine/scene/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Create.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureImage.h"
#include "engine/scene/Sprite.h"

namespace engine {

ClippingNode* ClippingNode::create() { return engine::create<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return engine::create<ClippingNode>(stencil); }

bool ClippingNode::init() { return Node::init(); }

bool ClippingNode::init(Node* stencil) {
  if (!init()) return false;
  setStencil(stencil);
  return true;
}

ClippingNode::~ClippingNode() {
  if (_stencil) _stencil->release();
}

void ClippingNode::setStencil(Node* stencil) { assignRetained(_stencil, stencil); }

void ClippingNode::setAlphaThreshold(float threshold) {
  // NaN is caught first because std::clamp would pass it through, and then the comparisons with
  // the threshold would all be false.
  _settings.alphaThreshold = std::isnan(threshold) ? 1.0f : std::clamp(threshold, 0.0f, 1.0f);
}

namespace {

// The stencil sprite's texture alpha (0..1) at a point of the sprite's space; 0 off its picture.
float spriteAlphaAt(const Sprite& sprite, const Vec2& local) {
  Vertex quad[4];
  if (!sprite.buildQuad(quad)) return 0.0f;
  // Corner 1 lies along x from corner 0 and corner 2 along y. A span may be negative: the division
  // still yields 0..1 inside the quad.
  const float spanX = quad[1].position.x - quad[0].position.x, spanY = quad[2].position.y - quad[0].position.y;
  if (spanX == 0 || spanY == 0) return 0.0f;
  const float s = (local.x - quad[0].position.x) / spanX, t = (local.y - quad[0].position.y) / spanY;
  if (s < 0 || s > 1 || t < 0 || t > 1) return 0.0f;
  const TextureImage image = textureImageOf(sprite.getTexture());
  if (image.empty()) return 0.0f;
  // Both edges contribute, so a picture whose texture coordinates run crosswise to its quad is
  // still read at the right pixel.
  const float u = quad[0].texCoord.x + s * (quad[1].texCoord.x - quad[0].texCoord.x) + t * (quad[2].texCoord.x - quad[0].texCoord.x);
  const float v = quad[0].texCoord.y + s * (quad[1].texCoord.y - quad[0].texCoord.y) + t * (quad[2].texCoord.y - quad[0].texCoord.y);
  // At u = 1 a 64 pixel wide image would give column 64; the clamp makes it 63.
  const int x = std::clamp(static_cast<int>(u * static_cast<float>(image.width)), 0, image.width - 1);
  const int y = std::clamp(static_cast<int>(v * static_cast<float>(image.height)), 0, image.height - 1);
  return static_cast<float>(image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3]) / 255.0f;
}

}  // namespace

bool ClippingNode::containsWorldPoint(const Vec2& worldPoint) const {
  if (!_stencil) return true;
  bool inside = false;
  if (_stencil->isVisible()) {
    // A stencil without a parent lives in this node's space, so the point goes into that space
    // first and then through the stencil's own transform.
    const Vec2 local = _stencil->getParent() ? _stencil->convertToNodeSpace(worldPoint)
                                             : _stencil->getParentToNodeTransform().apply(convertToNodeSpace(worldPoint));
    const Size& size = _stencil->getContentSize();
    inside = local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
    if (inside && _settings.alphaThreshold < 1.0f)
      if (const auto* sprite = dynamic_cast<const Sprite*>(_stencil))
        inside = spriteAlphaAt(*sprite, local) > _settings.alphaThreshold;
  }
  // Differs from `inside` only when inverted, so an inverted clip with an invisible stencil
  // accepts every point.
  return inside != _settings.inverted;
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint32_t parentFlags) {
  if (!isVisible()) return;
  if (!_stencil) {
    Node::visit(renderer, parentToWorld, parentFlags);
    return;
  }
  // The calls must keep this order: what is drawn up to beginClipContent() is the stencil, and
  // what follows up to endClip() is clipped by it.
  renderer.beginClip(_settings, getGlobalZOrder());
  const AffineTransform stencilParentToWorld = _stencil->getParent()
                                                   ? _stencil->getParent()->getNodeToWorldTransform()
                                                   : getNodeToParentTransform().then(parentToWorld);
  // The flags passed in describe this node's parent, not the stencil's, so the transform is marked
  // as changed regardless.
  _stencil->visit(renderer, stencilParentToWorld, parentFlags | kFlagTransformDirty);
  renderer.beginClipContent();
  Node::visit(renderer, parentToWorld, parentFlags);
  renderer.endClip();
}

}  // namespace engine
