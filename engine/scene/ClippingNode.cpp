#include "engine/scene/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Create.h"
#include "engine/render/Renderer.h"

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
  _settings.alphaThreshold = std::isnan(threshold) ? 1.0f : std::clamp(threshold, 0.0f, 1.0f);
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint32_t parentFlags) {
  if (!isVisible()) return;
  if (!_stencil) {
    Node::visit(renderer, parentToWorld, parentFlags);
    return;
  }
  renderer.beginClip(_settings, getGlobalZOrder());
  const AffineTransform stencilParentToWorld = _stencil->getParent()
                                                   ? _stencil->getParent()->getNodeToWorldTransform()
                                                   : getNodeToParentTransform().then(parentToWorld);
  _stencil->visit(renderer, stencilParentToWorld, parentFlags | kFlagTransformDirty);
  renderer.beginClipContent();
  Node::visit(renderer, parentToWorld, parentFlags);
  renderer.endClip();
}

}  // namespace engine
