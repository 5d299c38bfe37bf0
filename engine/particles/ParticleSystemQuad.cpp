#include "engine/particles/ParticleSystemQuad.h"

#include <new>

namespace engine {
namespace {

template <class Init>
ParticleSystemQuad* make(Init&& init) {
  auto* system = new (std::nothrow) ParticleSystemQuad();
  if (!system) return nullptr;
  if (!init(*system)) {
    delete system;
    return nullptr;
  }
  system->autorelease();
  return system;
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
  return make([&](ParticleSystemQuad& system) { return system.initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithDefinition(const ParticleDefinition& definition,
                                                             Texture2D* texture) {
  return make([&](ParticleSystemQuad& system) { return system.initWithDefinition(definition, texture); });
}

}  // namespace engine
