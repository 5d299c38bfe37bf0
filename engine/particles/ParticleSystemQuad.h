#pragma once
#include <string>

#include "engine/particles/ParticleSystem.h"

namespace engine {

// The particle node under the name game code creates it by; it behaves exactly as ParticleSystem.
class ParticleSystemQuad : public ParticleSystem {
 public:
  // Null and one log line when the list is missing or broken.
  [[nodiscard]] static ParticleSystemQuad* create(const std::string& plistFile);
  [[nodiscard]] static ParticleSystemQuad* createWithDefinition(const ParticleDefinition& definition,
                                                                Texture2D* texture = nullptr);
};

}  // namespace engine
