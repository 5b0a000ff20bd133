#pragma once
// A stand-in for particle effects: round dots thrown out from a point that
// shrink and fade over their lifetime. Simulated in world space on game time.

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"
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

class ParticleSystem : public Renderer {
 public:
  explicit ParticleSystem(ParticleSystemDef def = {});

  ParticleSystemDef def;

  /// Starts (or restarts) a play: a burst, then emission by rate.
  void Play();
  /// Stops emitting; dots already out live their time.
  void Stop();
  /// Between Play and Stop, or until a non-looping play's duration has passed.
  bool isPlaying() const { return playing_; }
  /// Throws `count` dots from the object's position now.
  void Emit(int count);
  /// Throws `count` dots from a world point now.
  void Emit(int count, Vec2 worldPoint);
  /// Removes every dot.
  void Clear() { particles_.clear(); }
  /// Dots alive.
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void Awake() override;
  void Update() override;
  void Draw(DrawContext& draw) override;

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
