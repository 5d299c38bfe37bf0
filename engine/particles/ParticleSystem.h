#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A particle emitter node made from a particle-designer property list (see ParticleDefinition for
// the keys and units, ParticleSimulation for the order of a step).
//
// It simulates in its per-frame update, scheduled when it enters the running scene, so it stops with
// the node's pause and with the director's. It starts active. Particles are emitted at the node's
// origin; where they stay afterwards depends on the position type:
//   FREE:     in the world: moving the node or any ancestor leaves emitted particles where they were;
//   RELATIVE: in the parent's space: they follow the parent, not the node's own moves;
//   GROUPED:  in the node's space: they follow the node.
// With auto-remove on, the node removes itself from its parent (with cleanup) once the emitter has
// stopped and the last particle has died.
//
// Drawing: one textured quad a particle, `size` wide (and tall in the texture's proportion), turned by
// its spin, coloured by its colour times the node's displayed colour and opacity, with the blend pair's
// built-in mode (an unsupported pair draws with normal blending and logs once). Without a texture the
// particles are simulated but not drawn.
class ParticleSystem : public Node {
 public:
  enum class PositionType { FREE, RELATIVE, GROUPED };
  static constexpr float DURATION_INFINITY = ParticleDefinition::kDurationForever;

  // From a property list found through FileUtils; its texture file is looked up beside the list
  // first, then by name, then the list's embedded image data is used. Null and one log line when the
  // list is missing or broken.
  [[nodiscard]] static ParticleSystem* create(const std::string& plistFile);
  // From a definition in memory; `texture` may be null (nothing is drawn).
  [[nodiscard]] static ParticleSystem* createWithDefinition(const ParticleDefinition& definition,
                                                            Texture2D* texture = nullptr);

  ~ParticleSystem() override;
  bool initWithFile(const std::string& plistFile);
  bool initWithDefinition(const ParticleDefinition& definition, Texture2D* texture);

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

  // Emission stops at once; live particles run out their lives.
  void stopSystem();
  // Removes every particle and emits again from elapsed time 0.
  void resetSystem();
  // True while emitting.
  bool isActive() const { return _simulation.isActive(); }
  // Live particles.
  std::size_t getParticleCount() const { return _simulation.particleCount(); }
  // The world position (design units) of every live particle, in emission order.
  std::vector<Vec2> getParticleWorldPositions() const;

  void setPositionType(PositionType type) { _positionType = type; }
  PositionType getPositionType() const { return _positionType; }
  void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
  bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

  // Seconds of emission from the start; DURATION_INFINITY for ever.
  void setDuration(float seconds) { settings().duration = seconds; }
  float getDuration() const { return settings().duration; }
  // Particles a second.
  void setEmissionRate(float perSecond) { settings().emissionRate = perSecond; }
  float getEmissionRate() const { return settings().emissionRate; }
  // The pool size (at most ParticleDefinition::kMaxParticles).
  void setTotalParticles(std::uint32_t total) { _simulation.setTotalParticles(total); }
  std::uint32_t getTotalParticles() const { return _simulation.getTotalParticles(); }
  // Colours (0..1) and their half ranges; they apply to particles emitted afterwards.
  void setStartColor(const Color4F& color) { settings().startColor = color; }
  const Color4F& getStartColor() const { return settings().startColor; }
  void setStartColorVar(const Color4F& variance) { settings().startColorVariance = variance; }
  const Color4F& getStartColorVar() const { return settings().startColorVariance; }
  void setEndColor(const Color4F& color) { settings().finishColor = color; }
  const Color4F& getEndColor() const { return settings().finishColor; }
  void setEndColorVar(const Color4F& variance) { settings().finishColorVariance = variance; }
  const Color4F& getEndColorVar() const { return settings().finishColorVariance; }
  // Every other setting, live (changes apply to particles emitted afterwards).
  ParticleDefinition& settings() { return _simulation.settings(); }
  const ParticleDefinition& settings() const { return _simulation.settings(); }

  // On: (SRC_ALPHA, ONE); off: (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
  void setBlendAdditive(bool additive);
  bool isBlendAdditive() const;
  void setBlendFunc(const BlendFunc& blend);
  const BlendFunc& getBlendFunc() const { return _blendFunc; }
  // The built-in mode the pair draws with.
  BlendMode getBlendMode() const { return _blendMode; }

  // Retained; null draws nothing.
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return _texture; }

  const ParticleSimulation& getSimulation() const { return _simulation; }

 private:
  // Where the particles emitted now are anchored (see Particle::origin).
  Vec2 currentOrigin() const;
  // Maps a point of a particle's own space (its position plus a corner offset) to the world.
  struct Placement {
    AffineTransform linear;  // no translation
    AffineTransform outer;   // applied last
    bool perParticleOrigin;
  };
  Placement placement() const;

  ParticleSimulation _simulation;
  PositionType _positionType = PositionType::FREE;
  bool _autoRemoveOnFinish = false;
  BlendFunc _blendFunc;
  BlendMode _blendMode = BlendMode::Normal;
  Texture2D* _texture = nullptr;
  std::vector<Vertex> _vertices;
  std::vector<std::uint16_t> _indices;
};

}  // namespace engine
