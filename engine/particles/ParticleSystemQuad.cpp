/*
 * Builds particle nodes of the subclass type by passing the init methods inherited from
 * ParticleSystem to createInitialised; simulation and drawing stay in the base class, so nothing
 * here needs overriding.
 */
#include "engine/particles/ParticleSystemQuad.h"

#include <new>

#include "engine/core/Create.h"

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
  return createInitialised<ParticleSystemQuad>(&ParticleSystemQuad::initWithFile, plistFile);
}

ParticleSystemQuad* ParticleSystemQuad::createWithDefinition(const ParticleDefinition& definition,
                                                             Texture2D* texture) {
  return createInitialised<ParticleSystemQuad>(&ParticleSystemQuad::initWithDefinition, definition, texture);
}

}  // namespace engine
