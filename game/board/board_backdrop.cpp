/*
 * Places a workbench sprite under the camera's transform and stretches it to fill the view.
 * AddBoardBackdrop builds and links the parts, then LateUpdate refits the sprite when the camera's
 * size or aspect differs from the last fitted pair.
 */
#include "game/board/board_backdrop.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_palette.h"
#include "game/board/board_sprites.h"

namespace game {
namespace {

// The workbench drawing's own width over its height.
constexpr float kDrawingAspect = 0.5625f;

}  // namespace

void BoardBackdrop::LateUpdate() {
  const engine::Camera* view = cam.get();
  if (!view || !bench) return;
  const float size = view->orthographicSize, aspect = view->aspect();
  if (size == fittedSize_ && aspect == fittedAspect_) return;
  fittedSize_ = size;
  fittedAspect_ = aspect;
  // Dividing by the drawing's own aspect cancels its narrow shape: size 9 and aspect 0.5625 give a
  // view 10.125 wide, and 10.125 / 0.5625 = 18, equal to the y scale.
  bench->transform().SetLocalScale({2 * size * aspect / kDrawingAspect, 2 * size, 1});
}

BoardBackdrop& AddBoardBackdrop(engine::Context& context, engine::Camera& camera) {
  camera.backgroundColor = board_palette::kBench;
  engine::GameObject& object = context.CreateGameObject("Workbench", &camera.transform());
  auto& bench = object.AddComponent<engine::SpriteRenderer>(sprites::kWorkbench);
  bench.sortingOrder = BoardBackdrop::kSortingOrder;
  auto& backdrop = object.AddComponent<BoardBackdrop>();
  backdrop.cam = &camera;
  backdrop.bench = &bench;
  return backdrop;
}

}  // namespace game
