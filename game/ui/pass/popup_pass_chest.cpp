/*
 * Builds a reward chest popup and plays it: the panel fades in, the chest pops up, the tiles pop
 * out one after another, then the claim button appears. A caller picks the look, calls Clear,
 * hands over rewards one by one through SetUpReward, then calls Open, which starts the timed
 * Opening routine. AddTile keeps one running count, soLuongQua, which both picks the next tile and
 * tells Opening how many to show. Btn_claim ends the run: it hides the popup, counts the gold up
 * on the home bar, opens queued packs and raises OnClaimed.
 */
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
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_reward_tile.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/pass/pass_reward_look.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/bonus_item_asset_data.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{320, 420};
constexpr engine::Vec2 kChestSize{120, 120};
// A chest of three rows: a smaller chest, shorter rows (its tiles land at 0.8) and a taller panel.
constexpr engine::Vec2 kSmallChestSize{72, 72};
constexpr engine::Vec2 kShortTileSlot{92, 84};
constexpr float kThirdRowPanelGrowth = 80;
constexpr engine::Vec2 kTileSlot{92, 100};
constexpr engine::Vec2 kClaimSize{180, 56};
constexpr std::size_t kTilesPerRow = 3;
constexpr float kTileSpacing = 4;
constexpr float kStartScale = 0.3f;

}  // namespace

float PopupPassChest::TileScale(std::int32_t count) { return count <= 1 ? 1.1f : count == 2 ? 1.f : 0.8f; }

// The look flags and place are left as they are, so the caller sets them itself.
// RewardChestType::gold stands for "no pack" here and in the rest of the class.
void PopupPassChest::Clear() {
  soLuongQua = 0;
  goldValue = 0;
  packType = RewardChestType::gold;
  for (PassChestTile& tile : rewards)
    if (tile.root) tile.root->SetActive(false);
}

// AsBonusItem may give nothing, so the pack kind is asked for only when there is an item and the
// reward is a card pack. Gold passes its value on to be counted; other kinds pass 0.
void PopupPassChest::SetUpReward(const RewardPassData& reward) {
  const std::optional<BonusItems> item = AsBonusItem(reward);
  AddTile(PassRewardIcon(reward.RewardPass), PassCellLabel(reward), reward.RewardPass == RewardPass::gold ? reward.value : 0,
          item && IsCardPack(reward.RewardPass) ? CardPackKind(*item) : RewardChestType::gold);
}

void PopupPassChest::SetUpReward(const BonusItems& reward) {
  // A pack's tile gets an empty label, while other items show their amount.
  const bool pack = reward.bonusItemTypes == RewardType::CardCollection;
  AddTile(kit::RewardIcon(reward.bonusItemTypes), pack ? "" : RewardAmountText(reward),
          reward.bonusItemTypes == RewardType::COIN ? reward.itemValue1 : 0,
          pack ? CardPackKind(reward) : RewardChestType::gold);
}

void PopupPassChest::AddTile(kit::IconKind icon, const std::string& label, std::int32_t gold, RewardChestType pack) {
  // Once the tiles are used up, a reward is dropped whole, before its gold or pack is noted, so
  // the claim does not count up gold that has no tile.
  if (soLuongQua >= static_cast<std::int32_t>(rewards.size())) return;
  goldValue += gold;
  // The first pack wins and later ones leave packType alone. One is enough, as the claim only asks
  // whether there is a pack at all.
  if (pack != RewardChestType::gold && packType == RewardChestType::gold) packType = pack;
  PassChestTile& tile = rewards[static_cast<std::size_t>(soLuongQua)];
  if (tile.icon) tile.icon->sprite = std::string(kit::IconSprite(icon));
  if (tile.amount) tile.amount->text = label;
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
    // Scale zero, not inactive: the root keeps its place in the row, so the row has its final
    // spacing before anything pops.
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
  // The chest's own pop takes 0.6 of these 1.6 seconds, which leaves it alone on screen for a
  // second before the first tile.
  co_await engine::WaitSeconds{1.6f};
  const float scale = TileScale(soLuongQua);
  for (std::int32_t k = 0; k < soLuongQua && k < static_cast<std::int32_t>(rewards.size()); ++k) {
    if (engine::RectTransform* content = rewards[static_cast<std::size_t>(k)].content.get()) {
      content->transform().SetLocalScale({kStartScale, kStartScale, 1});
      engine::DOScale(content->transform(), scale, 0.8f).SetEase(engine::Ease::OutBack).SetTarget(*this);
    }
    // Shorter than the 0.8 second pop, so neighbouring tiles overlap in motion. The last tile has
    // 0.15 + 1 seconds until the button shows, enough to land.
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
    if (goldValue > 0) {
      bar->PlayFxGold();
      // The saved balance already includes the chest's gold, so the count starts below it: with
      // 500 saved and 120 in the chest, the bar runs from 380 to 500.
      if (const SaveData* data = DataManager::LiveData()) bar->TweenGold(data->gold - goldValue, data->gold);
    }
  }
  goldValue = 0;
  // The chest's packs were queued with its grant: they open now, one after the other.
  const bool opensPacks = packType != RewardChestType::gold;
  // Reset before the packs open and the listeners run, with the answer kept in a local, so a
  // listener that refills the chest does not have its new values wiped afterwards.
  packType = RewardChestType::gold;
  if (opensPacks)
    if (UIManager* shell = UIManager::instance.get(); shell && shell->formHome) shell->formHome->OpenNextCardPack(place);
  OnClaimed.Invoke();
}

PopupPassChest& BuildPopupPassChest(engine::Context& context, engine::Transform& parent, std::size_t tiles) {
  // Two rows of tiles fit the panel; a third takes the room of a smaller chest and makes the panel taller.
  const bool thirdRow = tiles > 2 * kTilesPerRow;
  const engine::Vec2 chestSize = thirdRow ? kSmallChestSize : kChestSize;
  const engine::Vec2 slot = thirdRow ? kShortTileSlot : kTileSlot;
  const engine::Vec2 panelSize{kPanelSize.x, kPanelSize.y + (thirdRow ? kThirdRowPanelGrowth : 0)};
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupPassChest", kit::Term(context, "pass_chest"), panelSize);
  // First among its siblings, so that it lies behind the panel and not over it.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  auto& chest = root.AddComponent<PopupPassChest>();
  chest.canvasGroup = root.GetComponent<engine::CanvasGroup>();
  // The chest claims with its own button only.
  frame.closeButton->gameObject().SetActive(false);
  const kit::Column content =
      kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 6, 14}, .size = kit::StackSize::Placed});
  engine::RectTransform& chests = kit::AddRect(context, "Chest", content, kit::Sized(chestSize));
  // Pairs each look's colours with the member that will hold its object, so one loop can build and
  // store all three.
  struct Look {
    const char* name;
    engine::Color fill, rim;
    engine::Ref<engine::GameObject> PopupPassChest::*field;
  };
  for (const Look& look : {Look{"Free", kit::palette::kWoodLight, kit::palette::kWoodDark, &PopupPassChest::obj_chestFree},
                           Look{"Vip", kit::palette::kGold, kit::palette::kGoldEdge, &PopupPassChest::obj_chestVip},
                           Look{"Violet", kit::palette::kPurple, kit::palette::kPurpleEdge, &PopupPassChest::obj_chestViolet}}) {
    // Half the width as corner radius turns the square box into a disc: 60 for the 120 chest, 36
    // for the 72 one.
    kit::RoundedBox& glow = kit::AddBox(context, look.name, chests.transform(), kit::Sized(chestSize), look.fill, look.rim,
                                        chestSize.x / 2);
    kit::AddImage(context, "Icon", glow.transform(), kit::Sized(chestSize * 0.75f), kit::IconSprite(kit::IconKind::Chest));
    glow.gameObject().SetActive(false);
    chest.*look.field = &glow.gameObject();
  }
  // Rows of three tiles.
  const kit::Column column = kit::AddColumn(context, "Tiles", content, {.spacing = kTileSpacing});
  kit::Row row = kit::AddRow(context, "Row0", column, {.spacing = kTileSpacing});
  for (std::size_t k = 0; k < tiles; ++k) {
    // Row0 exists already, hence the check for k > 0. Tile 3 opens Row1 and tile 6 opens Row2.
    if (k > 0 && k % kTilesPerRow == 0)
      row = kit::AddRow(context, "Row" + std::to_string(k / kTilesPerRow), column, {.spacing = kTileSpacing});
    engine::RectTransform& place = kit::AddRect(context, "Tile" + std::to_string(k), row, kit::Sized(slot));
    kit::RewardTile tile = kit::AddRewardTile(context, place.transform(), "Reward", kit::IconKind::Gold, "");
    // The slot becomes the root and the reward inside it the content, so scaling the content
    // leaves the slot's size, and with it the row, unchanged. The push order must match k, since
    // AddTile and Opening find tiles by index.
    chest.rewards.push_back({&place.gameObject(), tile.rect, tile.icon, tile.amount});
    place.gameObject().SetActive(false);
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
