/*
 * Turns one reward kind and its numbers into a tile's icon and amount label. AddRewardVIP builds
 * the tile and hands its parts to the component; Setup then picks the sprite through IconOf and
 * writes one label from the argument that belongs to the kind. Several kinds share timeLive, which
 * is a duration for some and a plain count for others.
 */
#include "game/ui/views/reward_vip.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_reward_tile.h"

namespace game {
namespace {

kit::IconKind IconOf(RewardChestType kind) {
  switch (kind) {
    case RewardChestType::unscrew: return kit::IconKind::Unscrew;
    case RewardChestType::key: return kit::IconKind::AddHoleKey;
    case RewardChestType::undo: return kit::IconKind::Undo;
    case RewardChestType::hammer: return kit::IconKind::Hammer;
    case RewardChestType::gold: return kit::IconKind::Gold;
    case RewardChestType::live: return kit::IconKind::Life;
    // An infinite boost shares the icon of its counted twin; only the label written in Setup tells
    // the two apart.
    case RewardChestType::hourGlass:
    case RewardChestType::hourGlassInfinity: return kit::IconKind::Hourglass;
    case RewardChestType::lightning:
    case RewardChestType::lightingInfinity: return kit::IconKind::Lightning;
    case RewardChestType::packCard_2:
    case RewardChestType::packCard_3:
    case RewardChestType::packCard_4:
    case RewardChestType::packCard_6:
    case RewardChestType::packCard_6new:
    case RewardChestType::packCard: return kit::IconKind::CardPack;
    case RewardChestType::x2Reward:
    case RewardChestType::Level:
    case RewardChestType::NoAds: return kit::IconKind::NoAds;
  }
  return kit::IconKind::Star;
}

std::string Count(std::int32_t n) { return "x" + std::to_string(n); }

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, and a plain char may be signed,
  // so each character goes in as unsigned char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// Integer division drops the remainder: 5400 gives 1h, 3599 gives 59m, and 0 to 59 seconds give
// 0m.
std::string RewardVIP::LifeText(std::int32_t timeLive) {
  return timeLive < 3600 ? std::to_string(timeLive / 60) + "m" : std::to_string(timeLive / 3600) + "h";
}

void RewardVIP::Setup(RewardChestType type, std::int32_t gold, std::int32_t timeLive, std::int32_t hammer,
                      std::int32_t undo, std::int32_t key, std::int32_t unscrew, const BonusItems& bonusItem) {
  using T = RewardChestType;
  kind = type;
  if (engine::UiImage* icon = imgIcon.get()) icon->sprite = std::string(kit::IconSprite(IconOf(type)));
  std::string text;
  switch (type) {
    case T::unscrew: text = Count(unscrew); break;
    case T::key: text = Count(key); break;
    case T::undo: text = Count(undo); break;
    case T::hammer: text = Count(hammer); break;
    case T::gold: text = std::to_string(gold); break;
    case T::live: text = LifeText(timeLive); break;
    case T::hourGlass:
    case T::lightning: text = Count(timeLive); break;
    case T::hourGlassInfinity:
    case T::lightingInfinity: text = Lower(GameHelper::FormatHHMM2(timeLive)); break;
    // The stored level counts from zero: an itemValue1 of 4 reads Lv.5.
    case T::Level: text = "Lv." + std::to_string(bonusItem.itemValue1 + 1); break;
    case T::NoAds: text = "NoAds"; break;
    default: break;  // a card pack shows its pack alone
  }
  // A kind without a label leaves the text empty, and writing it clears what an earlier Setup
  // showed.
  if (engine::UiText* amount = txtAmount.get()) amount->text = std::move(text);
}

RewardVIP& AddRewardVIP(engine::Context& context, engine::Transform& parent, std::string name,
                        engine::Vec2 position) {
  kit::RewardTile tile = kit::AddRewardTile(context, parent, std::move(name), kit::IconKind::Gold, "", position);
  auto& view = tile.rect->gameObject().AddComponent<RewardVIP>();
  view.imgIcon = tile.icon;
  view.txtAmount = tile.amount;
  // Taken from the same icon as imgIcon, so the two have to be replaced together.
  view.currentReward = &tile.icon->rectTransform();
  return view;
}

}  // namespace game
