#pragma once
// The strip of screen the level HUD leaves free between its top controls and
// its booster bar, and the board camera's view that puts a step's whole board
// inside it, so that no tap on the board lands on a HUD control.

#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/render/mesh.h"
#include "engine/render/render_backend.h"

namespace game {

/// Screen pixels, y down.
struct ScreenBand {
  float top = 0;
  float bottom = 0;
  bool operator==(const ScreenBand&) const = default;
};

/// The strip under the lowest edge of the active `above` rects and over the highest edge of the
/// active `below` rects, read where they stand now; a side without an active rect leaves the screen's
/// edge. None when no rect is active (no HUD, or the HUD hidden) or no room is left.
std::optional<ScreenBand> BandBetween(const std::vector<engine::Ref<engine::RectTransform>>& above,
                                      const std::vector<engine::Ref<engine::RectTransform>>& below,
                                      engine::ScreenSize screen);

/// The orthographic camera's half-height and y.
struct BoardView {
  float size = 0;
  float y = 0;
};

/// World units kept clear between the board and the HUD's edges.
inline constexpr float kBoardClearance = 0.15f;

/// The view, centred on x = 0, that shows `board` inside `band` and across the screen's width on a
/// screen of `screen` pixels; its size is never below `least`, and the board is centred in the band.
BoardView FitBoardInBand(const engine::Bounds2& board, ScreenBand band, engine::ScreenSize screen, float least);

}  // namespace game
