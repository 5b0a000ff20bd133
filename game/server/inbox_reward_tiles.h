#pragma once
// A message's rewards as small kit tiles in a row, reused from one fill to the next.

#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/progression/bonus_items.h"

namespace game::XEOServerPlugins::Inbox {

/// One shown reward tile and the parts a fill changes.
struct RewardTileView {
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::UiText> amount;
  engine::Ref<engine::CanvasGroup> fade;
};

/// Shows one tile a reward under `container`, taking the tiles made so far in
/// order and making more when needed; tiles beyond the list are hidden; a
/// claimed message's tiles are faded.
void FillRewardTiles(engine::Context& context, engine::Transform& container,
                     std::vector<RewardTileView>& tiles, const std::vector<BonusItems>& rewards,
                     bool claimed);

}  // namespace game::XEOServerPlugins::Inbox
