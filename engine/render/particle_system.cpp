/*
 * Runs an emitter in world space on game time, feeding it the object's current position, so new
 * dots follow a moving object while earlier ones stay on their own paths.
 */
#include "engine/render/particle_system.h"

#include "engine/core/context.h"

namespace engine {

void ParticleSystem::Awake() {
  if (def.playOnAwake) Play();
}

void ParticleSystem::Update() { emitter_.Step(def, context().time.deltaTime, transform().position().xy()); }

void ParticleSystem::Draw(DrawContext& draw) {
  if (emitter_.particleCount() == 0) return;
  SpriteCanvas canvas;
  emitter_.AddTo(def, canvas);
  draw.DrawMesh(canvas.mesh(), Affine2{}, ColorTransform::Tint(materialColor()));
}

}  // namespace engine
