/*
 * Builds a reward tile from a box, an icon and a label, and returns pointers to all three so that
 * a caller can change them later.
 */
#include "game/ui/kit/kit_reward_tile.h"

#include "engine/ui/rect_transform.h"
#include "game/ui/kit/rounded_box.h"

namespace game::kit {

RewardTile AddRewardTile(engine::Context& context, engine::Transform& parent, std::string name, IconKind kind,
                         std::string amount, engine::Vec2 position, engine::Vec2 anchor) {
  const float side = kRewardTileSize;
  RoundedBox& tile = AddBox(context, std::move(name), parent, {anchor, position, {side, side}}, palette::kInset,
                            palette::kPanelEdge, 14);
  // Icon and label ignore touches too, so the tile never blocks a control it lies on.
  tile.raycastTarget = false;
  RewardTile built;
  built.rect = &tile.rectTransform();
  // On a tile of 84 the icon covers heights from about 29 to 75, just above the amount, which
  // covers 4 to 28.
  built.icon = &AddImage(context, "Icon", tile.transform(), {{0.5f, 0.5f}, {0, 10}, {side * 0.55f, side * 0.55f}},
                         IconSprite(kind));
  built.amount = &AddLabel(context, "Amount", tile.transform(), {{0.5f, 0}, {0, 16}, {side - 10, 24}},
                           std::move(amount), type::kBody);
  return built;
}

}  // namespace game::kit
