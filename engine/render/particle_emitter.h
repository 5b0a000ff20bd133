#pragma once
// Round dots thrown out from a point that shrink and fade over their
// lifetime: the simulation behind the world's and the UI's particle effects,
// in whatever units its owner draws in.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite_canvas.h"
#include "engine/util/random.h"

namespace engine {

struct ParticleSystemDef {
  /// Seconds a play lasts (emission by rate stops after it unless looping).
  float duration = 1;
  bool looping = false;
  /// Starts playing when the component is enabled the first time.
  bool playOnAwake = false;
  /// Dots thrown at once when it starts playing.
  int burstCount = 12;
  /// Dots per second while playing.
  float rateOverTime = 0;
  /// Seconds a dot lives.
  float lifetime = 0.6f;
  float minSpeed = 1;
  float maxSpeed = 2.5f;
  /// Diameter in world units at birth and at death.
  float startSize = 0.14f;
  float endSize = 0;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  /// Acceleration along y in world units per second squared (negative falls).
  float gravity = 0;
  /// Seed of the dots' directions and speeds (the game's own random sequence is not touched).
  std::uint64_t seed = 1;
};

/// Plays dots by the settings its owner passes in; the owner keeps them.
class ParticleEmitter {
 public:
  explicit ParticleEmitter(std::uint64_t seed) : random_(seed) {}

  /// Starts (or restarts) a play: a burst at `origin`, then emission by rate.
  void Play(const ParticleSystemDef& def, Vec2 origin);
  /// Stops emitting; dots already out live their time.
  void Stop() { playing_ = false; }
  /// Between Play and Stop, or until a non-looping play's duration has passed.
  bool isPlaying() const { return playing_; }
  /// Throws `count` dots from a point now.
  void Emit(const ParticleSystemDef& def, int count, Vec2 point);
  /// Moves and ages the dots by `dt` seconds; while playing, emits by rate from `origin`.
  void Step(const ParticleSystemDef& def, float dt, Vec2 origin);
  /// Removes every dot.
  void Clear() { particles_.clear(); }
  /// Dots alive.
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Adds every dot to `canvas` as a circle at its size and colour.
  void AddTo(const ParticleSystemDef& def, SpriteCanvas& canvas) const;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
  };

  Random random_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0;
  float emitCarry_ = 0;
};

}  // namespace engine
