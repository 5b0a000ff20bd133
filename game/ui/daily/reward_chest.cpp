/*
 * Turns a reward kind into a visible tile. The kind picks a kit icon, and the same kind then picks
 * which of the passed numbers becomes the text, written as a count ("x3") or as a duration
 * ("15m"). AddRewardChest builds the tile hidden and hands its parts to the component; Setup or
 * Show fills it afterwards, and whoever fills it must also activate it, since neither does.
 */
#include "game/ui/daily/reward_chest.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_reward_tile.h"

namespace game {
namespace {

using T = RewardChestType;

// The kit's icon of a tile kind; none for the kinds a tile does not draw.
std::optional<kit::IconKind> IconOf(RewardChestType kind) {
  // A counted kind and its timed counterpart share one picture, so only the text tells them apart:
  // "x2" against "15m".
  switch (kind) {
    case T::unscrew: return kit::IconKind::Unscrew;
    case T::key: return kit::IconKind::AddHoleKey;
    case T::undo: return kit::IconKind::Undo;
    case T::hammer: return kit::IconKind::Hammer;
    case T::gold: return kit::IconKind::Gold;
    case T::live: return kit::IconKind::Life;
    case T::hourGlass:
    case T::hourGlassInfinity: return kit::IconKind::Hourglass;
    case T::lightning:
    case T::lightingInfinity: return kit::IconKind::Lightning;
    case T::packCard_2:
    case T::packCard_3:
    case T::packCard_4:
    case T::packCard_6:
    case T::packCard_6new: return kit::IconKind::CardPack;
    default: return std::nullopt;
  }
}

std::string Count(std::int32_t n) { return "x" + std::to_string(n); }

}  // namespace

// Integer division drops the remainder, so the text never promises too much: 3599 gives "59m",
// 7199 gives "1h", and below a minute it reads "0m".
std::string rewardChest::Duration(std::int32_t seconds) {
  if (seconds < 3600) return std::to_string(seconds / 60) + "m";
  return std::to_string(seconds / 3600) + "h";
}

void rewardChest::Setup(RewardChestType rewardChestType, std::int32_t gold, std::int32_t timeLive,
                        std::int32_t _hammer, std::int32_t _undo, std::int32_t _key, std::int32_t _unscrew,
                        std::int32_t _hourGlassTime, std::int32_t _lightning, std::int32_t _hourglass,
                        std::int32_t _timeLightning) {
  const std::optional<kit::IconKind> kind = IconOf(rewardChestType);
  // Leaves before anything is written, so icon, text and `shown` keep describing the same earlier
  // reward.
  if (!kind) return;
  shown = rewardChestType;
  if (engine::UiImage* image = icon.get()) image->sprite = std::string(kit::IconSprite(*kind));
  std::string text;
  switch (rewardChestType) {
    case T::unscrew: text = Count(_unscrew); break;
    case T::key: text = Count(_key); break;
    case T::undo: text = Count(_undo); break;
    case T::hammer: text = Count(_hammer); break;
    case T::gold: text = Count(gold); break;
    case T::live: text = Duration(timeLive); break;
    case T::hourGlass: text = Count(_hourglass); break;
    case T::lightning: text = Count(_lightning); break;
    case T::hourGlassInfinity: text = Duration(_hourGlassTime); break;
    case T::lightingInfinity: text = Duration(_timeLightning); break;
    default: break;  // a card pack shows its picture alone
  }
  if (engine::UiText* label = amount.get()) label->text = text;
}

void rewardChest::Show(const ChestTile& tile) {
  const std::int32_t n = tile.amount;
  // Setup reads at most one number, the one that belongs to the kind, so the same amount can fill
  // all ten places.
  Setup(tile.type, n, n, n, n, n, n, n, n, n, n);
}

rewardChest& AddRewardChest(engine::Context& context, engine::Transform& parent, std::string name) {
  // The gold icon and the empty text only fill the tile until the first Setup.
  kit::RewardTile tile = kit::AddRewardTile(context, parent, std::move(name), kit::IconKind::Gold, "");
  auto& reward = tile.rect->gameObject().AddComponent<rewardChest>();
  reward.icon = tile.icon;
  reward.amount = tile.amount;
  reward.currentReward = &tile.icon->rectTransform();
  tile.rect->gameObject().SetActive(false);
  return reward;
}

}  // namespace game
