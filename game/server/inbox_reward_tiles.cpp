/*
 * Shows a list of rewards by reusing a pool of tiles that the caller keeps between calls. A fill
 * first drops tiles whose objects are gone, then rewrites or creates one tile per reward by index,
 * and last hides the surplus. Icon, amount and fade are set on every fill, because a reused tile
 * still carries the previous message's values.
 */
#include "game/server/inbox_reward_tiles.h"

#include <string>

#include "engine/core/context.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_reward_tile.h"

namespace game::XEOServerPlugins::Inbox {
namespace {

constexpr float kClaimedAlpha = 0.45f;

// Minutes for lives and unlimited boosts, the amount of gold, a count otherwise.
std::string AmountOf(const BonusItems& reward) {
  // An amount of 30 reads "30m" for LIVE, "30" for COIN and "x30" in the default case.
  const std::string value = std::to_string(reward.itemValue1);
  switch (reward.bonusItemTypes) {
    case RewardType::LIVE:
    case RewardType::UnlimitedLighting:
    case RewardType::UnlimitedHourglass: return value + "m";
    case RewardType::COIN: return value;
    default: return "x" + value;
  }
}

}  // namespace

void FillRewardTiles(engine::Context& context, engine::Transform& container,
                     std::vector<RewardTileView>& tiles, const std::vector<BonusItems>& rewards,
                     bool claimed) {
  // Must come before the indexed loop, which would otherwise reach through a dead rect.
  std::erase_if(tiles, [](const RewardTileView& tile) { return !tile.rect.exists(); });
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    // `i` can equal the size but never pass it, since each miss appends one tile.
    if (i == tiles.size()) {
      kit::RewardTile made =
          kit::AddRewardTile(context, container, "Reward" + std::to_string(i), kit::RewardIcon(rewards[i].bonusItemTypes), "",
                             {0, 0});
      auto& fade = made.rect->gameObject().AddComponent<engine::CanvasGroup>();
      tiles.push_back({made.rect, made.icon, made.amount, &fade});
    }
    // Taken after the push_back, which may move the vector's storage.
    RewardTileView& tile = tiles[i];
    tile.rect->gameObject().SetActive(true);
    tile.icon->sprite = std::string(kit::IconSprite(kit::RewardIcon(rewards[i].bonusItemTypes)));
    tile.amount->text = AmountOf(rewards[i]);
    tile.fade->alpha = claimed ? kClaimedAlpha : 1.f;
  }
  for (std::size_t i = rewards.size(); i < tiles.size(); ++i) tiles[i].rect->gameObject().SetActive(false);
}

}  // namespace game::XEOServerPlugins::Inbox
