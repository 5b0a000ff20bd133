/*
 * Presents a prize that is already paid and animates its gold on Home when the player collects.
 * Open copies the rewards into the tiles, picks the look for the phase and remembers the gold
 * amount; Btn_claim hides the popup and hands that amount to the counter. Nothing here changes the
 * save. The builder makes one tile for each reward of the phase 0 prize, and Open refills those
 * tiles by index.
 */
#include "game/ui/cards/popup_grand_prize.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/progression/collection_manager.h"
#include "game/ui/cards/press_feedback.h"
#include "game/ui/cards/reward_look.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_type_name.h"
#include "game/ui/views/bonus_item_asset_data.h"
#include "game/ui/views/bonus_item_ui.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{320, 400};
constexpr engine::Vec2 kTile{84, 84};

}  // namespace

void PopupGrandPrize::Open(const GrandPrize& prize) {
  const std::vector<BonusItems> rewards = prize.rewards();
  // Tiles and rewards are paired by index, and the shorter list ends the loop. A reward whose kind
  // has no asset entry leaves its tile as it was.
  for (std::size_t i = 0; i < tiles.size() && i < rewards.size(); ++i)
    if (BonusItemUI* tile = tiles[i].get())
      if (const BonusItemAssetModel* kind = BonusItemAssetData::Default().GetItemWithType(rewards[i].bonusItemTypes))
        tile->SetItemData(rewards[i], *kind);
  // Phase 0 shows the first look and any other phase the second, so one of the two is active at a
  // time.
  if (obj_quaPha1) obj_quaPha1->SetActive(prize.phase == 0);
  if (obj_quaPha2) obj_quaPha2->SetActive(prize.phase != 0);
  // Kept for Btn_claim, which needs the amount to work out where the counter starts.
  goldValue = prize.gold;
  gameObject().SetActive(true);
}

void PopupGrandPrize::Btn_claim() {
  PressFeedback();
  gameObject().SetActive(false);
  // The gold was paid with the prize; the counter only catches up.
  const SaveData* data = DataManager::LiveData();
  // The saved gold already includes the prize, so the start is found by subtracting it: with 1500
  // saved and a prize of 500, the counter runs from 1000 to 1500. A prize without gold skips the
  // count.
  if (FormHome_2* bar = HomeMenuBar(); bar && data && goldValue > 0) bar->TweenGold(data->gold - goldValue, data->gold);
  // Cleared so that another call cannot count the same gold again.
  goldValue = 0;
}

PopupGrandPrize& PlacePopupGrandPrize(engine::Context& ctx, engine::Transform& parent, LoadPopupHomeManager& registry) {
  kit::PopupPanel frame =
      kit::AddPopupPanel(ctx, parent, "PopupGrandPrize", kit::Term(ctx, "cards_album_complete"), kPanelSize);
  kit::AddDimmer(ctx, frame.root->transform()).transform().SetAsFirstSibling();
  // Collect is the way out here, so the gold count is not skipped by closing the panel.
  frame.closeButton->gameObject().SetActive(false);
  engine::GameObject& object = frame.root->gameObject();
  auto& popup = object.AddComponent<PopupGrandPrize>();
  engine::Ref<PopupGrandPrize> self = &popup;
  kit::Column column =
      kit::AsColumn(*frame.content, {.spacing = 10, .padding = {0, 0, 10, 14}, .size = kit::StackSize::Placed});
  // Holds both phase pictures at the same spot; Open switches between them.
  engine::RectTransform& chest = kit::AddRect(ctx, "Chest", column, kit::Sized({100, 90}));
  popup.obj_quaPha1 =
      &kit::AddImage(ctx, "Phase1", chest.transform(), kit::Sized({90, 90}), kit::IconSprite(kit::IconKind::Chest))
           .gameObject();
  engine::UiImage& second =
      kit::AddImage(ctx, "Phase2", chest.transform(), kit::Sized({90, 90}), kit::IconSprite(kit::IconKind::Chest));
  // Both phases use the same chest icon; the tint alone tells the second from the first.
  second.color = engine::Color::FromRgb(0xC9A8FF);
  popup.obj_quaPha2 = &second.gameObject();
  kit::AddLabel(ctx, "Text", column, kit::Sized({280, 44}), kit::Term(ctx, "cards_own_every_card"), kit::type::kBody);
  kit::Row row = kit::AddRow(ctx, "Tiles", column, {.spacing = 10});
  // Used for the number of tiles and their first look. Open replaces the contents with those of
  // the prize it is given.
  const GrandPrize first = CollectionManager::GrandPrizeOf(0);
  const std::vector<BonusItems> rewards = first.rewards();
  for (std::size_t i = 0; i < rewards.size(); ++i)
    popup.tiles.push_back(&AddRewardLook(ctx, row, "Tile" + std::to_string(i), rewards[i], kTile));
  kit::AddSpring(ctx, column);
  kit::AddButton(ctx, column,
                 {"Collect", kit::Term(ctx, "cards_collect"), kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                  kit::Sized({200, kit::measure::kButtonHeight})})
      .button->onClick.AddListener([self] {
        // The Ref is tested first, so a click after the popup is gone does nothing.
        if (self) self->Btn_claim();
      });
  object.SetActive(false);
  registry.popupConfigModels.push_back({FullTypeName<PopupGrandPrize>(), &object});
  return popup;
}

}  // namespace game
