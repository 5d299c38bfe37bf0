// Feeds arbitrary bytes to the particle loader as a property list, then runs the effect for a second
// of frames, so hostile numbers reach the simulation too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/resources/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto root = engine::PropertyList::parse(std::span<const std::uint8_t>(data, size));
  if (!root || root->getType() != engine::Value::Type::MAP) return 0;
  std::string error;
  const auto definition = engine::ParticleDefinition::fromValueMap(root->asValueMap(), error);
  if (!definition) return 0;
  engine::ParticleSimulation simulation(*definition, 1);
  for (int frame = 0; frame < 60; ++frame) simulation.step(1.0f / 60.0f, engine::Vec2(1, 2));
  return 0;
}
