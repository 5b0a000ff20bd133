#pragma once
// An orthographic camera: what part of the world the screen shows. Screen
// points are pixels with the origin at the top-left and y going down.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/render_backend.h"

namespace engine {

/// The tag that marks the main camera.
inline constexpr const char* kMainCameraTag = "MainCamera";

class Camera : public Component {
 public:
  /// Half the height of the view, in world units.
  float orthographicSize = 5;
  /// Fills the screen before anything is drawn.
  Color backgroundColor = Color::FromRgb(0x1E2129);

  /// The camera tagged "MainCamera" (enabled, active), else the first such camera; null without one.
  static Camera* main(Context& context);

  /// Pixel size of the screen it renders to (the renderer's, else 360 x 640).
  ScreenSize pixelSize() const;
  /// Width over height.
  float aspect() const;
  /// World point to screen pixels; z is kept.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// Screen pixels to a world point; z of the result is the camera's z plus the given z.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// The map from world to screen pixels (follows the camera's position and rotation).
  Affine2 WorldToScreenMatrix() const;
  /// World units to pixels.
  float pixelsPerUnit() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
