#pragma once
// A stand-in for particle effects in the world: round dots thrown out from
// its object that shrink and fade over their lifetime, on game time.

#include "engine/render/particle_emitter.h"
#include "engine/render/renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  explicit ParticleSystem(ParticleSystemDef d = {}) : def(d), emitter_(d.seed) {}

  /// The effect's settings, in world units.
  ParticleSystemDef def;

  /// Starts (or restarts) a play: a burst, then emission by rate.
  void Play() { emitter_.Play(def, transform().position().xy()); }
  /// Stops emitting; dots already out live their time.
  void Stop() { emitter_.Stop(); }
  /// Between Play and Stop, or until a non-looping play's duration has passed.
  bool isPlaying() const { return emitter_.isPlaying(); }
  /// Throws `count` dots from the object's position now.
  void Emit(int count) { emitter_.Emit(def, count, transform().position().xy()); }
  /// Throws `count` dots from a world point now.
  void Emit(int count, Vec2 worldPoint) { emitter_.Emit(def, count, worldPoint); }
  /// Removes every dot.
  void Clear() { emitter_.Clear(); }
  /// Dots alive.
  int particleCount() const { return emitter_.particleCount(); }

  void Awake() override;
  void Update() override;
  void Draw(DrawContext& draw) override;

 private:
  ParticleEmitter emitter_;
};

}  // namespace engine
