#pragma once
// A stand-in for particle effects on a canvas: round dots thrown out from
// the rect's centre that shrink and fade, in canvas units, on game time or,
// unscaled, on real time.

#include "engine/render/particle_emitter.h"
#include "engine/ui/graphic.h"

namespace engine {

class UiParticles : public Graphic {
 public:
  /// The settings in canvas units: by default dots of 14 thrown at 100 to 250 a second.
  UiParticles();
  explicit UiParticles(ParticleSystemDef d) : def(d), emitter_(d.seed) { raycastTarget = false; }

  ParticleSystemDef def;
  /// True: plays on real time, unaffected by the game's time scale.
  bool unscaledTime = false;

  /// Starts (or restarts) a play: a burst, then emission by rate.
  void Play() { emitter_.Play(def, {0, 0}); }
  /// Stops emitting; dots already out live their time.
  void Stop() { emitter_.Stop(); }
  bool isPlaying() const { return emitter_.isPlaying(); }
  /// Throws `count` dots from the centre now.
  void Emit(int count) { emitter_.Emit(def, count, {0, 0}); }
  void Clear() { emitter_.Clear(); }
  int particleCount() const { return emitter_.particleCount(); }

  void Awake() override;
  void Update() override;
  void Draw(UiPainter& painter) override;

 private:
  ParticleEmitter emitter_;
};

}  // namespace engine
