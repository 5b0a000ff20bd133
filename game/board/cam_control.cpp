/*
 * Sizes and places the board camera, first by screen shape alone and then by the built step's
 * board. CheckCam stores the board and the rule size, BoardBetweenBars combines them with the HUD
 * band into a view, and LateUpdate repeats that fit when the band changes. LateUpdate therefore
 * stays idle until CheckCam has been given a board, and without a camera nothing is moved.
 */
#include "game/board/cam_control.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"

namespace game {
namespace {

constexpr float kMaxSize = 100;

bool SeenCloser() {
  const SaveData* data = DataManager::LiveData();
  return data && (data->level > 1 || data->isNextLevel);
}

}  // namespace

// The orthographic size is half the view height, so c is the half width kept in view. On 360 x 800
// the far view gives 3 / 360 * 800 = 6.67; on 360 x 640 it gives 5.33, which the minimum raises to
// 6.
float CamControl::FitSize(float width, float height, bool closer) {
  const float c = closer ? 2.75f : 3.f;
  const float m = closer ? 5.25f : 6.f;
  return std::clamp(c / width * height, m, kMaxSize);
}

float CamControl::ScreenFit() const {
  const engine::ScreenSize px = cam ? cam->pixelSize() : engine::ScreenSize{360, 640};
  return FitSize(static_cast<float>(px.width), static_cast<float>(px.height), SeenCloser());
}

void CamControl::OnEnable() {
  engine::Camera* camera = cam.get();
  if (!camera) return;
  float y = 0.25f;
  if (GameConfig::Exists() && GameConfig::instance->isCheatArt) {
    const engine::ScreenSize px = camera->pixelSize();
    camSize = std::clamp(3.25f / static_cast<float>(px.width) * static_cast<float>(px.height), 5.25f, kMaxSize);
    y = -0.25f;
  } else {
    camSize = ScreenFit();
  }
  camera->orthographicSize = camSize;
  camera->transform().SetPosition({0, y, -10});
}

std::optional<BoardView> CamControl::BoardBetweenBars() {
  engine::Camera* camera = cam.get();
  if (!camera) return std::nullopt;
  // The band is stored even when there is no board, since LateUpdate compares against it.
  band_ = BandBetween(hudAbove, hudBelow, camera->pixelSize());
  if (!board_ || !band_) return std::nullopt;
  return FitBoardInBand(*board_, *band_, camera->pixelSize(), ruleSize_);
}

void CamControl::CheckCam(float boardIncreaseSize, bool step2, std::optional<engine::Bounds2> board) {
  engine::Camera* camera = cam.get();
  if (!camera) return;
  camAddSize = std::min(boardIncreaseSize, 0.5f);
  const float size = ScreenFit();
  // An enlargement at the 0.5 cap turns a size of 6 into 9.
  ruleSize_ = size + size * camAddSize;
  board_ = board;
  const std::optional<BoardView> fitted = BoardBetweenBars();
  camSize = fitted ? std::min(fitted->size, kMaxSize) : ruleSize_;
  camera->orthographicSize = camSize;
  if (!step2) {
    camera->transform().SetPosition({0, fitted ? fitted->y : 0.25f, -10});
    return;
  }
  if (fitted) SetViewHeight(fitted->y);
  context()
      .tweens()
      .DelayedCall(0.3f,
                   [this] {
                     engine::Transform* parent = cameraParent.get();
                     if (!parent) return;
                     parent->SetPosition(kSwoopStart);
                     // The slide takes 0.35 s and the tilt starts at 0.3 s, just before it ends;
                     // two yoyo loops bring the tilt back to where it began.
                     engine::DOMoveX(*parent, 0, 0.35f).SetEase(engine::Ease::InQuad);
                     engine::DOLocalRotate(*parent, -7, 0.15f)
                         .SetDelay(0.3f)
                         .SetLoops(2, engine::LoopType::Yoyo)
                         .SetEase(engine::Ease::OutQuad);
                   })
      .SetTarget(*this);
}

void CamControl::LateUpdate() {
  engine::Camera* camera = cam.get();
  if (!camera || !board_) return;
  // The bars move only with the UI tree (its rects, activations) or the screen.
  const BandInputs inputs{context().treeVersion(), camera->pixelSize()};
  if (inputs == bandInputs_) return;
  // Remembered before the band is compared, so a tree change that leaves the bars in place costs
  // one band reading, not one every frame.
  bandInputs_ = inputs;
  if (BandBetween(hudAbove, hudBelow, camera->pixelSize()) == band_) return;
  const std::optional<BoardView> fitted = BoardBetweenBars();
  // With no band to fit into, the camera keeps its last view.
  if (!fitted) return;
  camSize = std::min(fitted->size, kMaxSize);
  camera->orthographicSize = camSize;
  SetViewHeight(fitted->y);
}

// Needs a live camera, which both callers have checked. With the parent at height -2.2 and y at
// 0.25, the local height becomes 2.45.
void CamControl::SetViewHeight(float y) {
  // Only the height within the rig: the rig's swoops move it across, and one may be under way.
  engine::Transform& at = cam->transform();
  engine::Vec3 local = at.localPosition();
  local.y = y - (at.parent() ? at.parent()->position().y : 0);
  at.SetLocalPosition(local);
}

}  // namespace game
