#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/render/sprite_canvas.h"

namespace engine {

ParticleSystem::ParticleSystem(ParticleSystemDef d) : def(d), random_(d.seed) {}

void ParticleSystem::Awake() {
  if (def.playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0;
  emitCarry_ = 0;
  Emit(def.burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int count) { Emit(count, transform().position().xy()); }

void ParticleSystem::Emit(int count, Vec2 worldPoint) {
  for (int i = 0; i < count; ++i) {
    const float angle = random_.Range(0.f, 2 * mathf::kPi);
    const float speed = random_.Range(def.minSpeed, def.maxSpeed);
    particles_.push_back({worldPoint, Vec2{std::cos(angle), std::sin(angle)} * speed, 0});
  }
}

void ParticleSystem::Update() {
  const float dt = context().time.deltaTime;
  for (Particle& p : particles_) {
    p.velocity.y += def.gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= def.lifetime; });

  if (!playing_) return;
  playTime_ += dt;
  const bool within = def.looping || playTime_ < def.duration;
  if (within && def.rateOverTime > 0) {
    emitCarry_ += def.rateOverTime * dt;
    const int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    Emit(whole);
  }
  if (!within) playing_ = false;
}

void ParticleSystem::Draw(DrawContext& draw) {
  if (particles_.empty() || def.lifetime <= 0) return;
  SpriteCanvas canvas;
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / def.lifetime, 0.f, 1.f);
    const float radius = mathf::Lerp(def.startSize, def.endSize, t) * 0.5f;
    if (radius <= 0) continue;
    canvas.FillCircle(p.position, radius, Color::Lerp(def.startColor, def.endColor, t));
  }
  draw.DrawMesh(canvas.mesh(), Affine2{}, ColorTransform::Tint(materialColor()));
}

}  // namespace engine
