#pragma once
// Fits the orthographic board camera to the screen's aspect and the step's
// board size; swoops the board in when the second step is built.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class CamControl : public engine::Component {
 public:
  static inline engine::Ref<CamControl> instance;
  /// The board camera (setting).
  engine::Ref<engine::Camera> cam;
  /// The camera's parent, moved by the second-step swoop (setting).
  engine::Ref<engine::Transform> cameraParent;
  /// The last fitted size.
  float camSize = 0;
  /// The board enlargement applied, at most 0.5.
  float camAddSize = 0;

  /// Where the second-step swoop puts the camera's parent before sliding it to x = 0.
  static constexpr engine::Vec3 kSwoopStart{-7, -2.2f, 0};

  /// The fitted size for a screen of w x h pixels: the first two levels are seen from further out.
  static float FitSize(float width, float height, bool closer);
  /// Fits the camera to a built step.
  void CheckCam(float boardIncreaseSize, bool step2);

  void Awake() override { instance = this; }
  void OnEnable() override;

 private:
  float ScreenFit() const;
};

}  // namespace game
