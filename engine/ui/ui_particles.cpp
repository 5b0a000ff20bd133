/*
 * Steps a particle emitter on each update and draws its particles as one mesh, tinted by the
 * graphic's colour. The emitter works around the origin and Draw adds the rect's centre, so dots
 * already out move along with the rect.
 */
#include "engine/ui/ui_particles.h"

#include "engine/core/context.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace engine {

namespace {

ParticleSystemDef CanvasDefaults() {
  ParticleSystemDef d;
  d.startSize = 14;
  d.minSpeed = 100;
  d.maxSpeed = 250;
  return d;
}

}  // namespace

UiParticles::UiParticles() : UiParticles(CanvasDefaults()) {}

void UiParticles::Awake() {
  if (def.playOnAwake) Play();
}

void UiParticles::Update() {
  const Time& time = context().time;
  emitter_.Step(def, unscaledTime ? time.unscaledDeltaTime : time.deltaTime, {0, 0});
}

void UiParticles::Draw(UiPainter& painter) {
  if (emitter_.particleCount() == 0) return;
  SpriteCanvas canvas;
  emitter_.AddTo(def, canvas);
  const Vec2 c = rectTransform().rect().center();
  painter.DrawMesh(canvas.mesh(), color, Affine2{1, 0, 0, 1, c.x, c.y});
}

}  // namespace engine
