#include "game/tools/cheat/popup_cheat.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "engine/util/random.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/level/level_manager.h"
#include "game/tools/cheat/tool_test_user_campaign.h"
#include "game/ui/form_game.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Jumps past the assets draw an index away from the first and last five.
constexpr std::int32_t kDrawMargin = 5;

std::optional<std::int32_t> WholeNumber(const std::string& text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void PopupCheat::JumpTo(bool secondStep) {
  SaveData* data = DataManager::LiveData();
  engine::InputField* input = levelInput.get();
  const std::optional<std::int32_t> n = input ? WholeNumber(input->text()) : std::nullopt;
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
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupCheat", "Cheats", {300, 360});
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  auto& popup = frame.root->gameObject().AddComponent<PopupCheat>();
  kit::Column content = kit::AsColumn(*frame.content, {.spacing = 10, .padding = {0, 0, 14, 14}});
  engine::RectTransform& field = kit::AddRect(context, "Level", content, kit::Sized({220, 44}));
  kit::AddBox(context, "Face", field.transform(), kit::Sized({220, 44}), kit::palette::kInset, kit::palette::kPanelEdge, 8);
  auto& input = field.gameObject().AddComponent<engine::InputField>();
  input.textComponent = &kit::AddLabel(context, "Text", field.transform(), kit::Sized({200, 36}), "", kit::type::kBody);
  popup.levelInput = &input;
  const auto button = [&](const char* name, const char* label, kit::ButtonStyle style, auto action) {
    kit::KitButton made = kit::AddButton(context, content, {name, label, style, kit::ButtonBadge::None, 0, kit::Sized({220, 48})});
    made.button->onClick.AddListener([&popup, action] { (popup.*action)(); });
  };
  button("Normal", "Play level", kit::ButtonStyle::Primary, &PopupCheat::NormalLevel);
  button("Hard", "Play step 2", kit::ButtonStyle::Secondary, &PopupCheat::HardLevel);
  button("Unlock", "Unlock all", kit::ButtonStyle::Secondary, &PopupCheat::UnlockAllItem);
  engine::GameObject& body = frame.root->gameObject();
  frame.closeButton->onClick.AddListener([&body] { body.SetActive(false); });
  body.SetActive(false);

  kit::KitButton open = kit::AddButton(context, parent, {"CheatButton", "Cheat", kit::ButtonStyle::Secondary,
                                                        kit::ButtonBadge::None, 0, {{0, 0}, {48, 130}, {80, 40}}});
  open.button->onClick.AddListener([&body] { body.SetActive(true); });
  kit::KitButton win = kit::AddButton(context, parent, {"CheatWin", "Win", kit::ButtonStyle::Primary,
                                                       kit::ButtonBadge::None, 0, {{0, 0}, {48, 176}, {80, 40}}});
  win.button->onClick.AddListener([&screen] { screen.CheatWin(); });
  PlaceCampaignTool(context, parent);
  return popup;
}

}  // namespace game
