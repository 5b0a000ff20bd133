/*
 * Simulates dots that fly out from a point and draws them as circles. Play resets the clock and
 * throws the burst, Step moves the dots and emits by rate, and AddTo derives size and colour from
 * age. Settings come with each call, so a changed lifetime or gravity also affects dots already
 * out.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Dots from an earlier play are kept.
void ParticleEmitter::Play(const ParticleSystemDef& def, Vec2 origin) {
  playing_ = true;
  playTime_ = 0;
  emitCarry_ = 0;
  Emit(def, def.burstCount, origin);
}

void ParticleEmitter::Emit(const ParticleSystemDef& def, int count, Vec2 point) {
  for (int i = 0; i < count; ++i) {
    const float angle = random_.Range(0.f, 2 * mathf::kPi);
    const float speed = random_.Range(def.minSpeed, def.maxSpeed);
    particles_.push_back({point, Vec2{std::cos(angle), std::sin(angle)} * speed, 0});
  }
}

void ParticleEmitter::Step(const ParticleSystemDef& def, float dt, Vec2 origin) {
  for (Particle& p : particles_) {
    p.velocity.y += def.gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= def.lifetime; });

  // Placed after the ageing, so dots already out finish their flight once emission stops.
  if (!playing_) return;
  playTime_ += dt;
  const bool within = def.looping || playTime_ < def.duration;
  if (within && def.rateOverTime > 0) {
    // The fraction carries over: 10 dots a second at 0.25 s gives 2.5, so 2 now and 3 next step.
    emitCarry_ += def.rateOverTime * dt;
    const int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    Emit(def, whole, origin);
  }
  if (!within) playing_ = false;
}

void ParticleEmitter::AddTo(const ParticleSystemDef& def, SpriteCanvas& canvas) const {
  if (def.lifetime <= 0) return;
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / def.lifetime, 0.f, 1.f);
    const float radius = mathf::Lerp(def.startSize, def.endSize, t) * 0.5f;
    if (radius <= 0) continue;
    canvas.FillCircle(p.position, radius, Color::Lerp(def.startColor, def.endColor, t));
  }
}

}  // namespace engine
