/*
 * Fills the chest popup with reward tiles and settles the rest at the claim. SetUpReward grants
 * gold and unlimited boosters as it adds a tile, while AddGrantedTile only shows what its caller
 * has granted; both leave gold in goldValue for the count-up. Btn_claim then pays the pending
 * lives, hides the popup, animates the gold, moves the chest index and saves.
 */
#include "game/ui/daily/popup_level_chest_2.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_text.h"
#include "engine/util/random.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/ui/daily/reward_chest.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

constexpr std::int32_t kRandomGoldMin = 50;
constexpr std::int32_t kRandomGoldMax = 100;
constexpr engine::Vec2 kPanelSize{320, 470};

void Save() {
  if (DataManager::Exists()) DataManager::instance->SaveData();
}

}  // namespace

void PopupLevelChest_2::SetUpReward(RewardChestType type, std::int32_t _timeLive, std::int32_t _gold,
                                    const std::string& event_gold, std::int32_t _undo, std::int32_t _lightning,
                                    std::int32_t _hourglass, std::int32_t _timeLightning, std::int32_t _timeHourglass,
                                    const std::string& placement, const std::string& title) {
  if (lblTitle) lblTitle->text = title;
  _placement = placement;
  GameManager* central = GameManager::instance.get();
  if (type == RewardChestType::gold) {
    // Range leaves its upper bound out, so the + 1 lets 100 come up.
    if (_gold <= 0) _gold = context().random().Range(kRandomGoldMin, kRandomGoldMax + 1);
    goldValue = _gold;
    if (central) central->ChangeGold(_gold, event_gold);
  }
  // Only remembered here: Btn_claim adds the lives, so a chest left unclaimed has not paid them.
  if (_timeLive > 0) timeLive = _timeLive;
  if (central && _timeLightning > 0) central->AddLightning_infinity(_timeLightning);
  if (central && _timeHourglass > 0) central->AddHourglass_infinity(_timeHourglass);
  if (rewardChest* tile = NextTile())
    tile->Setup(type, goldValue, _timeLive, 1, _undo, 1, 1, _timeHourglass, _lightning, _hourglass, _timeLightning);
  ++soLuongQua;
  // What a tile granted is written at once: a kill before the claim neither loses nor repeats it.
  Save();
}

void PopupLevelChest_2::AddGrantedTile(const ChestTile& tile, const std::string& title) {
  if (lblTitle) lblTitle->text = title;
  // Adds to the sum without calling ChangeGold: the caller has paid already, and a second grant
  // would double it.
  if (tile.type == RewardChestType::gold) goldValue += tile.amount;
  if (rewardChest* shown = NextTile()) shown->Show(tile);
  ++soLuongQua;
}

void PopupLevelChest_2::Btn_claim() {
  if (!Opened()) return;
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  if (timeLive > 0 && data && central) {
    // The event goes out only if AddLive_tl returns true. The level is reported from 1, so a saved
    // 0 reads 1, and timeLive / 60 drops the remainder: 1800 reads 30, and 90 reads 1.
    if (central->AddLive_tl(timeLive))
      Analytics().Unlimitedlive_earn(std::to_string(data->level + 1), _placement, std::to_string(timeLive / 60));
    timeLive = 0;
  }
  obj_buttonClaim->SetActive(false);
  gameObject().SetActive(false);
  FormHome_2* bar = HomeMenuBar();
  if (bar) bar->hasGift = false;
  if (goldValue > 0 && bar && data) {
    bar->PlayFxGold();
    // The balance already holds this gold, so the label starts below it: with 1230 saved and
    // goldValue 80 it counts from 1150 to 1230.
    bar->TweenGold(data->gold - goldValue, data->gold);
  }
  goldValue = 0;
  // isLevelChest starts as true, so whoever fills this popup with another kind of chest has to
  // clear it, or the claim moves the level chest's cycle on: 5 goes to 6, and 6 back to 0.
  if (isLevelChest && data) data->indexChestLevel = NextChestIndex(data->indexChestLevel);
  Save();
  UIManager* shell = UIManager::instance.get();
  if (shell && shell->fromQuest) {
    // Cleared before the tab opens, so one trip from the quests leads back just once.
    shell->fromQuest = false;
    if (bar) bar->OpenDailyQuestTab();
  }
}

PopupLevelChest_2& BuildPopupLevelChest_2(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupLevelChest_2", "Rewards", kPanelSize);
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  auto& popup = frame.root->gameObject().AddComponent<PopupLevelChest_2>();
  popup.lblTitle = frame.title;
  // The chest is taken through its claim button.
  frame.closeButton->gameObject().SetActive(false);
  engine::Ref<PopupLevelChest_2> owner = &popup;
  BuildChestPopupLayout(context, popup, *frame.root, *frame.content, [owner] { if (owner) owner->Btn_claim(); });
  return popup;
}

}  // namespace game
