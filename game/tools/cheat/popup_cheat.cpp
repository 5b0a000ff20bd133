#include "game/tools/cheat/popup_cheat.h"

#include <optional>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random.h"
#include "game/board/cam_control.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/level/level_manager.h"
#include "game/tools/cheat/cheat_panel.h"
#include "game/tools/cheat/tool_test_user_campaign.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Jumps past the assets draw an index away from the first and last five.
constexpr std::int32_t kDrawMargin = 5;

}  // namespace

void PopupCheat::JumpTo(bool secondStep) {
  SaveData* data = DataManager::LiveData();
  engine::InputField* input = levelInput.get();
  const std::optional<std::int32_t> n = input ? cheat::WholeNumber(input->text()) : std::nullopt;
  if (!data || !n) return;
  const LevelManager* levels = LevelManager::instance.get();
  const std::int32_t levelCount = levels ? levels->MaxLevelCout : LevelManager::kDefaultMaxLevelCout;
  data->isOpenHint = false;
  data->level = *n - 1;
  if (*n - 1 < levelCount) {
    data->indexLevel = *n - 1;
  } else {
    const GameConfig* config = GameConfig::instance.get();
    const auto pair = config ? config->extraLevelPairsDictionary.find(*n - 1)
                             : std::map<std::int32_t, std::int32_t>::const_iterator{};
    std::int32_t index = 0;
    if (config && pair != config->extraLevelPairsDictionary.end()) index = pair->second;
    else index = context().random().Range(kDrawMargin, levelCount - kDrawMargin);
    data->indexLevel = index == data->indexLevel ? index + 1 : index;
  }
  data->isNextLevel = secondStep;
  if (!secondStep)
    if (GameManager* central = GameManager::instance.get()) central->buyNeverGiveUpThisLevel = false;
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Game);
}

void PopupCheat::NormalLevel() { JumpTo(false); }

void PopupCheat::HardLevel() { JumpTo(true); }

void PopupCheat::UnlockAllItem() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  for (std::vector<bool>* list : {&data->zidudSkinUnlockStatus, &data->zidudUnlockStatus, &data->baseplateUnlockStatus,
                                  &data->backgroundSkinUnlockStatus})
    list->assign(list->size(), true);
}

void FormGame::CheatWin() {
  if (GameConfig::isMkt && levelManager) levelManager->Victory();
}

PopupCheat& PlaceCheatPanels(engine::Context& context, engine::Transform& parent, FormGame& screen) {
  cheat::Panel frame = cheat::AddPanel(context, parent, "PopupCheat", "Cheats", {300, 360});
  auto& popup = frame.root->AddComponent<PopupCheat>();
  popup.levelInput = &cheat::AddNumberField(context, frame.content, "Level", "Level");
  cheat::AddAction(context, frame.content, "Normal", "Play level", [&popup] { popup.NormalLevel(); }, true);
  cheat::AddAction(context, frame.content, "Hard", "Play step 2", [&popup] { popup.HardLevel(); });
  cheat::AddAction(context, frame.content, "Unlock", "Unlock all", [&popup] { popup.UnlockAllItem(); });
  // The buttons ride on the booster bar's left end, in the HUD: every popup and tutorial of the level
  // covers them, they rise with the bar over the banner, and the no-move offers that slide in at the
  // bar's right end keep clear of them.
  const FormGame_2* hud = screen.gameObject().GetComponent<FormGame_2>();
  engine::Transform& bar = hud && hud->boosterBar ? hud->boosterBar->transform() : parent;
  engine::Button& opener = cheat::AddOpener(context, bar, "CheatButton", "Cheat", {{0, 1}, {48, 44}, {80, 40}}, *frame.root);
  kit::KitButton win = kit::AddButton(context, bar, {"CheatWin", "Win", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                                                    {{0, 1}, {48, 90}, {80, 40}}});
  win.button->onClick.AddListener([&screen] { screen.CheatWin(); });
  ToolTestUserCmpaign& campaign = PlaceCampaignTool(context, parent, bar);
  // The board is fitted above these buttons: a tap meant for a hole never opens a panel instead.
  if (auto* camera = context.FindObjectOfType<CamControl>(true))
    for (engine::Transform* button : {&opener.transform(), &win.button->transform(), bar.Find("CampaignButton")})
      if (auto* rect = button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr)
        camera->hudBelow.emplace_back(rect);
  // The panels over every popup of the layer.
  for (engine::Transform* panel : {&frame.root->transform(), campaign.transform().parent()})
    panel->SetSiblingIndex(parent.childCount() - 1);
  return popup;
}

}  // namespace game
