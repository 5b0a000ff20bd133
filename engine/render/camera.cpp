/*
 * Maps between world units and screen pixels for an orthographic view and picks the main camera.
 * The mapping is worked out anew on each call from the transform, orthographicSize and the
 * renderer's screen size, so a resize or a move shows at once. Enabling and disabling keep
 * Renderer2D's camera list current, and main() searches that list.
 */
#include "engine/render/camera.h"

#include "engine/core/context.h"
#include "engine/render/renderer_2d.h"

namespace engine {

Camera* Camera::main(Context& context) {
  // Asked every frame: the renderer keeps the enabled cameras, so no search of the scene.
  const Renderer2D* renderer = context.GetSubsystem<Renderer2D>();
  // Stays empty when a renderer exists; it is a named local because `cameras` below may refer to
  // it.
  const std::vector<Camera*> found = renderer ? std::vector<Camera*>{} : context.FindObjectsOfType<Camera>();
  const std::vector<Camera*>& cameras = renderer ? renderer->cameras() : found;
  Camera* first = nullptr;
  for (Camera* camera : cameras) {
    if (!camera->isActiveAndEnabled()) continue;
    if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
    if (!first) first = camera;
  }
  return first;
}

void Camera::OnEnable() {
  if (auto* renderer = context().GetSubsystem<Renderer2D>()) renderer->AddCamera(*this);
}

void Camera::OnDisable() {
  if (auto* renderer = context().GetSubsystem<Renderer2D>()) renderer->RemoveCamera(*this);
}

ScreenSize Camera::pixelSize() const {
  if (const auto* renderer = context().GetSubsystem<Renderer2D>()) return renderer->screenSize();
  return {};
}

float Camera::aspect() const {
  const ScreenSize s = pixelSize();
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.f;
}

float Camera::pixelsPerUnit() const {
  // Half the screen height spans orthographicSize units: 640 pixels at size 5 give 320 / 5 = 64. A
  // size of zero or less gives 1 instead of dividing.
  return orthographicSize > 0 ? static_cast<float>(pixelSize().height) * 0.5f / orthographicSize : 1.f;
}

Affine2 Camera::WorldToScreenMatrix() const {
  const ScreenSize s = pixelSize();
  const float ppu = pixelsPerUnit();
  // World to camera space (position and rotation only), then to pixels with y flipped.
  const Affine2 view = Affine2::Trs(transform().position().xy(), transform().rotation(), {1, 1}).Inverse();
  // At 360 x 640 and 64 pixels per unit, camera-space (1, 1) lands on (180 + 64, 320 - 64) = (244,
  // 256).
  const Affine2 toPixels{ppu, 0, 0, -ppu, s.width * 0.5f, s.height * 0.5f};
  return toPixels * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return {WorldToScreenMatrix().Apply(world.xy()), world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return {WorldToScreenMatrix().Inverse().Apply(screen.xy()), transform().position().z + screen.z};
}

}  // namespace engine
