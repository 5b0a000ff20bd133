#pragma once
// The pass chest: a chest in its look (free, pass or violet) opens and its
// reward tiles pop out, then a claim button closes it. It only shows: the
// claim that fills it has granted and saved the rewards already, so a chest
// closed early or a killed app neither loses nor repeats them. Card packs it
// holds wait in the collection's queue and open one by one at the claim.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/util/event.h"
#include "game/progression/bonus_items.h"
#include "game/progression/pass/pass_data.h"
#include "game/progression/reward_chest_type.h"
#include "game/ui/kit/kit_icons.h"

namespace game {

/// One reward tile of the chest.
struct PassChestTile {
  engine::Ref<engine::GameObject> root;
  /// What pops out: scaled from small to the count's scale.
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::UiText> amount;
};

class PopupPassChest final : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// Tile k shows the k-th reward handed over.
  std::vector<PassChestTile> rewards;
  engine::Ref<engine::GameObject> obj_buttonClaim;
  /// The three looks of the chest.
  engine::Ref<engine::GameObject> obj_chestFree;
  engine::Ref<engine::GameObject> obj_chestVip;
  engine::Ref<engine::GameObject> obj_chestViolet;
  /// Rewards handed over; set to 0 before the first.
  std::int32_t soLuongQua = 0;
  /// Gold among them, counted up on Home at the claim.
  std::int32_t goldValue = 0;
  /// Which look opens: violet over pass over free.
  bool vip = false;
  bool violet = false;
  /// The first card pack handed over (`gold` for none): the claim opens the queued packs.
  RewardChestType packType = RewardChestType::gold;
  /// Where the packs opened at the claim are booked.
  std::string place;

  /// Raised at the claim, once the chest is hidden.
  engine::Event<> OnClaimed;

  /// Empties the chest for a new list.
  void Clear();
  /// Hands over one reward: the next tile shows it.
  void SetUpReward(const RewardPassData& reward);
  void SetUpReward(const BonusItems& reward);
  /// Shows the chest and starts its opening.
  void Open();
  void Btn_claim();

  /// The scale the tiles land at: 1.1 for one reward, 1 for two, 0.8 for more.
  static float TileScale(std::int32_t count);

 private:
  void AddTile(kit::IconKind icon, const std::string& label, std::int32_t gold, RewardChestType pack);
  engine::Routine Opening();
};

/// The chest, hidden, over `parent`, with room for `tiles` rewards.
PopupPassChest& BuildPopupPassChest(engine::Context& context, engine::Transform& parent,
                                    std::size_t tiles = kMaxTierRewards);

}  // namespace game
