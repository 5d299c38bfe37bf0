// Feeds arbitrary bytes to the particle loader as a property list, then runs the effect for a second
// of frames and draws it, so hostile numbers reach the simulation and the quad building too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/Texture2D.h"

namespace {

class DiscardingRenderer : public engine::Renderer {
 protected:
  void execute(const engine::DrawList&) override {}
};

engine::Texture2D* texture() {
  static engine::Texture2D* made = [] {
    auto* t = new engine::Texture2D();
    const std::uint8_t pixels[2 * 1 * 4] = {255, 255, 255, 255, 255, 255, 255, 128};
    (void)t->init(pixels, 2, 1);
    return t;
  }();
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto root = engine::PropertyList::parse(std::span<const std::uint8_t>(data, size));
  if (!root || root->getType() != engine::Value::Type::MAP) return 0;
  std::string error;
  const auto definition = engine::ParticleDefinition::fromValueMap(root->asValueMap(), error);
  if (!definition) return 0;
  engine::ParticleSystem* system = engine::ParticleSystem::createWithDefinition(*definition, texture());
  if (!system) return 0;
  system->setPositionType(static_cast<engine::ParticleSystem::PositionType>(size % 3));
  DiscardingRenderer renderer;
  renderer.setDrawingEnabled(false);
  for (int frame = 0; frame < 60; ++frame) {
    system->update(1.0f / 60.0f);
    system->setPosition(system->getPosition() + engine::Vec2(1, 2));
  }
  renderer.beginFrame();
  system->visit(renderer, engine::AffineTransform::IDENTITY, 0);
  renderer.endFrame();
  engine::AutoreleasePool::current().drain();
  return 0;
}
