#pragma once
// Fits the orthographic board camera to the screen's aspect and the step's
// board size, keeping the whole board between the level HUD's top controls
// and its booster bar; swoops the board in when the second step is built.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/render/mesh.h"
#include "game/board/board_band.h"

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
  /// The HUD's controls along the top edge and its booster bar: the board is seen between them (settings).
  std::vector<engine::Ref<engine::RectTransform>> hudAbove;
  std::vector<engine::Ref<engine::RectTransform>> hudBelow;

  /// Where the second-step swoop puts the camera's parent before sliding it to x = 0.
  static constexpr engine::Vec3 kSwoopStart{-7, -2.2f, 0};

  /// The fitted size for a screen of w x h pixels: the first two levels are seen from further out.
  static float FitSize(float width, float height, bool closer);
  /// Fits the camera to a built step; with the step's `board` (world box), also between the HUD's bars.
  void CheckCam(float boardIncreaseSize, bool step2, std::optional<engine::Bounds2> board = std::nullopt);

  void Awake() override { instance = this; }
  void OnEnable() override;
  /// Fits the board again when the HUD's bars have moved (a banner lifting the booster bar).
  void LateUpdate() override;

 private:
  float ScreenFit() const;
  // The view that keeps the step's board between the HUD's bars; none without a board or a HUD.
  std::optional<BoardView> BoardBetweenBars();
  // Puts the camera at world height y, keeping its place across the rig.
  void SetViewHeight(float y);

  std::optional<engine::Bounds2> board_;
  std::optional<ScreenBand> band_;
  // What the band was last read at.
  struct BandInputs {
    std::uint64_t treeVersion = 0;
    engine::ScreenSize screen{0, 0};
    bool operator==(const BandInputs&) const = default;
  };
  std::optional<BandInputs> bandInputs_;
  // The size the screen rule and the enlargement give, which the board fit only widens.
  float ruleSize_ = 0;
};

}  // namespace game
