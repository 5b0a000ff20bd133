#include "game/ui/views/reward_vip.h"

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

std::string AmountOf(RewardChestType kind, std::int32_t count, const BonusItems& record) {
  switch (kind) {
    case RewardChestType::live: return GameHelper::FormatHHMM2(count / 60);
    case RewardChestType::hourGlassInfinity:
    case RewardChestType::lightingInfinity: return GameHelper::FormatHHMM2(count);
    case RewardChestType::packCard: return "X" + std::to_string(record.itemValue1);
    case RewardChestType::Level: return "Lv." + std::to_string(record.itemValue1 + 1);
    case RewardChestType::NoAds: return "No ads";
    default: return "X" + std::to_string(count);
  }
}

}  // namespace

void RewardVIP::Setup(RewardChestType tileKind, std::int32_t count, const BonusItems& record) {
  kind = tileKind;
  if (engine::UiImage* icon = imgIcon.get()) icon->sprite = std::string(kit::IconSprite(IconOf(tileKind)));
  if (engine::UiText* amount = txtAmount.get()) amount->text = AmountOf(tileKind, count, record);
}

RewardVIP& AddRewardVIP(engine::Context& context, engine::Transform& parent, std::string name,
                        engine::Vec2 position) {
  kit::RewardTile tile = kit::AddRewardTile(context, parent, std::move(name), kit::IconKind::Gold, "", position);
  auto& view = tile.rect->gameObject().AddComponent<RewardVIP>();
  view.imgIcon = tile.icon;
  view.txtAmount = tile.amount;
  return view;
}

}  // namespace game
