#include "game/ui/pass/popup_pass_chest.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_reward_tile.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/pass/pass_reward_look.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{320, 420};
constexpr engine::Vec2 kChestSize{120, 120};
constexpr engine::Vec2 kTileSlot{92, 100};
constexpr engine::Vec2 kClaimSize{180, 56};
constexpr std::int32_t kTilesPerRow = 3;
constexpr float kStartScale = 0.3f;

}  // namespace

float PopupPassChest::TileScale(std::int32_t count) { return count <= 1 ? 1.1f : count == 2 ? 1.f : 0.8f; }

void PopupPassChest::Clear() {
  soLuongQua = 0;
  goldValue = 0;
  for (PassChestTile& tile : rewards)
    if (tile.root) tile.root->SetActive(false);
}

void PopupPassChest::SetUpReward(const RewardPassData& reward) {
  if (soLuongQua >= static_cast<std::int32_t>(rewards.size())) return;
  if (reward.RewardPass == RewardPass::gold) goldValue += reward.value;
  PassChestTile& tile = rewards[static_cast<std::size_t>(soLuongQua)];
  if (tile.icon) tile.icon->sprite = std::string(kit::IconSprite(PassRewardIcon(reward.RewardPass)));
  if (tile.amount) tile.amount->text = PassCellLabel(reward);
  ++soLuongQua;
}

void PopupPassChest::Open() {
  gameObject().SetActive(true);
  StartRoutine(Opening());
}

engine::Routine PopupPassChest::Opening() {
  for (const auto& look : {obj_chestFree, obj_chestVip, obj_chestViolet})
    if (look) look->SetActive(false);
  if (obj_buttonClaim) obj_buttonClaim->SetActive(false);
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(rewards.size()); ++k) {
    PassChestTile& tile = rewards[static_cast<std::size_t>(k)];
    // Hidden tiles leave their row; the filled ones start small and hidden.
    if (tile.root) tile.root->SetActive(k < soLuongQua);
    if (tile.content) tile.content->transform().SetLocalScale({0, 0, 1});
  }
  engine::Ref<engine::CanvasGroup> group = canvasGroup;
  if (group) group->alpha = 0;
  context().tweens().Float(0, 1, 0.5f, [group](float a) { if (group) group->alpha = a; }).SetTarget(*this);
  co_await engine::WaitSeconds{0.5f};
  const engine::Ref<engine::GameObject>& look = violet ? obj_chestViolet : vip ? obj_chestVip : obj_chestFree;
  if (engine::GameObject* chest = look.get()) {
    chest->SetActive(true);
    chest->transform().SetLocalScale({0.6f, 0.6f, 1});
    engine::DOScale(chest->transform(), 1, 0.6f).SetEase(engine::Ease::OutBack).SetTarget(*this);
  }
  co_await engine::WaitSeconds{1.6f};
  const float scale = TileScale(soLuongQua);
  for (std::int32_t k = 0; k < soLuongQua && k < static_cast<std::int32_t>(rewards.size()); ++k) {
    if (engine::RectTransform* content = rewards[static_cast<std::size_t>(k)].content.get()) {
      content->transform().SetLocalScale({kStartScale, kStartScale, 1});
      engine::DOScale(content->transform(), scale, 0.8f).SetEase(engine::Ease::OutBack).SetTarget(*this);
    }
    co_await engine::WaitSeconds{0.15f};
  }
  co_await engine::WaitSeconds{1.f};
  if (obj_buttonClaim) obj_buttonClaim->SetActive(true);
}

void PopupPassChest::Btn_claim() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  violet = false;
  gameObject().SetActive(false);
  if (FormHome_2* bar = HomeMenuBar()) {
    bar->hasGift = false;
    if (goldValue > 0)
      if (const SaveData* data = DataManager::LiveData()) bar->TweenGold(data->gold - goldValue, data->gold);
  }
  goldValue = 0;
  OnClaimed.Invoke();
}

PopupPassChest& BuildPopupPassChest(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupPassChest", kit::Term(context, "pass_chest"), kPanelSize);
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  auto& chest = root.AddComponent<PopupPassChest>();
  chest.canvasGroup = root.GetComponent<engine::CanvasGroup>();
  // The chest claims with its own button only.
  frame.closeButton->gameObject().SetActive(false);
  const kit::Column content =
      kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 6, 14}, .size = kit::StackSize::Placed});
  engine::RectTransform& chests = kit::AddRect(context, "Chest", content, kit::Sized(kChestSize));
  struct Look {
    const char* name;
    engine::Color fill, rim;
    engine::Ref<engine::GameObject> PopupPassChest::*field;
  };
  for (const Look& look : {Look{"Free", kit::palette::kWoodLight, kit::palette::kWoodDark, &PopupPassChest::obj_chestFree},
                           Look{"Vip", kit::palette::kGold, kit::palette::kGoldEdge, &PopupPassChest::obj_chestVip},
                           Look{"Violet", kit::palette::kPurple, kit::palette::kPurpleEdge, &PopupPassChest::obj_chestViolet}}) {
    kit::RoundedBox& glow = kit::AddBox(context, look.name, chests.transform(), kit::Sized(kChestSize), look.fill, look.rim,
                                        kChestSize.x / 2);
    kit::AddImage(context, "Icon", glow.transform(), kit::Sized(kChestSize * 0.75f), kit::IconSprite(kit::IconKind::Chest));
    glow.gameObject().SetActive(false);
    chest.*look.field = &glow.gameObject();
  }
  // Two rows of three tiles.
  const kit::Column tiles = kit::AddColumn(context, "Tiles", content, {.spacing = 4});
  kit::Row row = kit::AddRow(context, "Row0", tiles, {.spacing = 4});
  for (std::size_t k = 0; k < kMaxTierRewards; ++k) {
    if (k > 0 && k % kTilesPerRow == 0) row = kit::AddRow(context, "Row" + std::to_string(k / kTilesPerRow), tiles, {.spacing = 4});
    engine::RectTransform& slot = kit::AddRect(context, "Tile" + std::to_string(k), row, kit::Sized(kTileSlot));
    kit::RewardTile tile = kit::AddRewardTile(context, slot.transform(), "Reward", kit::IconKind::Gold, "");
    chest.rewards.push_back({&slot.gameObject(), tile.rect, tile.icon, tile.amount});
    slot.gameObject().SetActive(false);
  }
  kit::AddSpring(context, content);
  engine::Ref<PopupPassChest> owner = &chest;
  kit::KitButton claim = kit::AddButton(context, content,
                                        {"Claim", kit::Term(context, "claim"), kit::ButtonStyle::Primary,
                                         kit::ButtonBadge::None, 0, kit::Sized(kClaimSize)});
  claim.button->onClick.AddListener([owner] { if (owner) owner->Btn_claim(); });
  chest.obj_buttonClaim = &claim.button->gameObject();
  root.SetActive(false);
  return chest;
}

}  // namespace game
