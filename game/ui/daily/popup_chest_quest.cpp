/*
 * Turns the rewards of a claimed quest chest into tiles, opens the shared chest animation and
 * closes it on the claim press. ShowChest clears the counts, adds each tile and calls Show;
 * Btn_claim then hides the popup and plays the gold count-up on the home bar. No reward is granted
 * here: goldValue only remembers how much gold to animate.
 */
#include "game/ui/daily/popup_chest_quest.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/ui/daily/reward_chest.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_panel.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{320, 470};

}  // namespace

void PopupChestQuest::SetUpReward(const ChestTile& tile) {
  // Gold is summed even when no tile is free to show it, so the count-up covers the full amount.
  if (tile.type == RewardChestType::gold) goldValue += tile.amount;
  if (rewardChest* shown = NextTile()) shown->Show(tile);
  ++soLuongQua;
}

void PopupChestQuest::ShowChest(const std::vector<ChestTile>& tiles) {
  soLuongQua = 0;
  goldValue = 0;
  for (const ChestTile& tile : tiles) SetUpReward(tile);
  Show();
}

void PopupChestQuest::Btn_claim() {
  if (!Opened()) return;
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  obj_buttonClaim->SetActive(false);
  gameObject().SetActive(false);
  const SaveData* data = DataManager::LiveData();
  if (FormHome_2* bar = HomeMenuBar(); bar && data && goldValue > 0) {
    bar->PlayFxGold();
    // The saved gold already includes the reward, so the count starts below it: with 1250 saved
    // and 200 won it runs from 1050 to 1250.
    bar->TweenGold(data->gold - goldValue, data->gold);
  }
  goldValue = 0;
}

PopupChestQuest& BuildPopupChestQuest(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupChestQuest", "Quest chest", kPanelSize);
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  auto& popup = frame.root->gameObject().AddComponent<PopupChestQuest>();
  popup.lblTitle = frame.title;
  frame.closeButton->gameObject().SetActive(false);
  engine::Ref<PopupChestQuest> owner = &popup;
  BuildChestPopupLayout(context, popup, *frame.root, *frame.content, [owner] { if (owner) owner->Btn_claim(); });
  return popup;
}

}  // namespace game
