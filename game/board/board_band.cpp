/*
 * Finds the free strip of screen between two groups of HUD rects and computes a camera view that
 * fits the board into it. BandBetween works in pixels with y down; FitBoardInBand takes that strip
 * and converts it to world units with y up.
 */
#include "game/board/board_band.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

std::optional<ScreenBand> BandBetween(const std::vector<engine::Ref<engine::RectTransform>>& above,
                                      const std::vector<engine::Ref<engine::RectTransform>>& below,
                                      engine::ScreenSize screen) {
  bool any = false;
  // Starting from the screen's edges lets a group without active rects impose no limit.
  float top = 0;
  auto bottom = static_cast<float>(screen.height);
  for (const auto& ref : above)
    if (const engine::RectTransform* rect = ref.get(); rect && rect->gameObject().activeInHierarchy()) {
      const engine::ScreenRect r = rect->screenRect();
      top = std::max(top, r.y + r.height);
      any = true;
    }
  for (const auto& ref : below)
    if (const engine::RectTransform* rect = ref.get(); rect && rect->gameObject().activeInHierarchy()) {
      const engine::ScreenRect r = rect->screenRect();
      bottom = std::min(bottom, r.y);
      any = true;
    }
  // Rejecting an empty strip here also keeps the height that FitBoardInBand divides by above zero.
  if (!any || bottom <= top) return std::nullopt;
  return ScreenBand{top, bottom};
}

BoardView FitBoardInBand(const engine::Bounds2& board, ScreenBand band, engine::ScreenSize screen, float least) {
  const float width = static_cast<float>(screen.width);
  const float height = static_cast<float>(screen.height);
  const float boardHeight = board.size().y + 2 * kBoardClearance;
  // The view is centred on x = 0, so the farther side decides: -3 to 4 gives 4.15.
  const float halfWidth = std::max(std::abs(board.min.x), std::abs(board.max.x)) + kBoardClearance;
  // The half-height at which the board's height fills the band, and the one at which its width fills the screen.
  const float forHeight = height * boardHeight / (2 * (band.bottom - band.top));
  const float forWidth = halfWidth * height / width;
  BoardView view;
  // The largest half-height satisfies all three limits at once, since a bigger one only shows
  // more.
  view.size = std::max({least, forHeight, forWidth});
  // The band's middle row lies this far above the screen's middle, in world units.
  const float pixelsPerUnit = height / (2 * view.size);
  // At height 1920 and size 8 a unit is 120 pixels; a band from 200 to 1480 has its middle at 840,
  // one unit above 960, so the camera sits one unit below the board's centre.
  const float bandAboveMiddle = (height / 2 - (band.top + band.bottom) / 2) / pixelsPerUnit;
  view.y = board.center().y - bandAboveMiddle;
  return view;
}

}  // namespace game
