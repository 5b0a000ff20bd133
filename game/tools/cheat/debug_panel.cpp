/*
 * Edits the saved level, gold and booster stocks, and the look of the screens, from a hidden form
 * opened on Home. PlaceDebugPanel builds the form and stores its fields and switches in
 * GameManager; the Btn_ handlers later read them from there, so typed values do nothing until
 * Apply is tapped. The look is kept as flags on GameManager, and ApplyHidingUI turns one of them
 * into screen alpha. Numbers go into the live save data, and a typed level also moves to the game
 * scene. The pack buttons skip the form and run CheatPackCard through GameManager's own methods.
 */
#include "game/tools/cheat/debug_panel.h"

#include <array>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/progression/collection_manager.h"
#include "game/progression/reward_chest_type.h"
#include "game/tools/cheat/cheat_panel.h"
#include "game/ui/cards/popup_open_card.h"
#include "game/ui/form_challenge.h"
#include "game/ui/form_game.h"
#include "game/ui/form_home.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// The position in this list is the id that CheatPackCard takes: 0 gives packCard_2 and 4 gives
// packCard_6new. Reordering the entries changes which pack each id opens.
constexpr std::array kPackKinds = {RewardChestType::packCard_2, RewardChestType::packCard_3, RewardChestType::packCard_4,
                                   RewardChestType::packCard_6, RewardChestType::packCard_6new};

// Fades a whole screen through its CanvasGroup, adding one the first time it is needed. The object
// stays active and its components are not touched. A screen the current scene lacks comes in as
// null and is skipped.
void SetScreenAlpha(engine::Component* screen, float alpha) {
  if (!screen) return;
  engine::GameObject& object = screen->gameObject();
  auto* group = object.GetComponent<engine::CanvasGroup>();
  if (!group) group = &object.AddComponent<engine::CanvasGroup>();
  group->alpha = alpha;
}

// Sets `value` to the field's number when one above 0 is typed.
void TakeTyped(const engine::Ref<engine::InputField>& field, std::int32_t& value) {
  // Anything PositiveNumber rejects leaves the stock as it was. With 500 gold, typing 20 stores
  // 20, while typing 0 keeps 500, so a stock cannot be set to zero here.
  if (const auto typed = cheat::PositiveNumber(field.get())) value = *typed;
}

// A switch that was never built counts as off.
bool IsOn(const engine::Ref<engine::Toggle>& toggle) { return toggle && toggle->isOn(); }

}  // namespace

// Writes the alpha in both cases, so clearing the flag brings the screens back. Without a
// GameManager the screens are opaque.
void ApplyHidingUI(const UIManager& shell) {
  const GameManager* central = GameManager::instance.get();
  const float alpha = central && central->hidingUI ? 0.0f : 1.0f;
  SetScreenAlpha(shell.formHome.get(), alpha);
  SetScreenAlpha(shell.formGame.get(), alpha);
  SetScreenAlpha(shell.formChallenge.get(), alpha);
}

// Resets the six number fields on each opening. The switches and the backdrop choice are left as
// they stand.
void GameManager::Btn_showCheat() {
  for (auto* field : {&txt_cheatLevel, &txt_cheatGold, &txt_cheatundo, &txt_cheatHammer, &txt_cheatUnscrew, &txt_cheatKey})
    if (engine::InputField* input = field->get()) input->SetText("");
  if (obj_cheat) obj_cheat->SetActive(true);
}

// Applies the form in two parts. The look flags and the closing of the panel come first and need
// no save data; the level and the stocks follow only when live data exists.
void GameManager::Btn_okeCheat() {
  hidingUI = IsOn(hideUiToggle);
  snow = IsOn(snowToggle);
  BGIndexCheat = dropdownBG ? dropdownBG->value() : 0;
  UIManager* shell = UIManager::instance.get();
  // The flag must be set before this call, because ApplyHidingUI reads it back from GameManager
  // and takes no argument for it.
  if (shell) ApplyHidingUI(*shell);
  if (obj_cheat) obj_cheat->SetActive(false);
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  const std::optional<std::int32_t> level = cheat::PositiveNumber(txt_cheatLevel.get());
  // The field counts levels from 1 and the save counts from 0: typing 12 stores 11 in both fields.
  // PositiveNumber lets nothing below 1 through, so the result cannot be negative.
  if (level) data->level = data->indexLevel = *level - 1;
  TakeTyped(txt_cheatGold, data->gold);
  TakeTyped(txt_cheatundo, data->tl_undo);
  TakeTyped(txt_cheatHammer, data->tl_hammer);
  TakeTyped(txt_cheatUnscrew, data->tl_unscrew);
  TakeTyped(txt_cheatKey, data->tl_punching);
  // This is the flag PopupCheat::JumpTo sets for a level's second step. It is written whether or
  // not a level was typed, so an unticked switch clears it.
  data->isNextLevel = IsOn(normalLevel);
  // Without a typed level the new stocks stand and the player remains in the current scene.
  if (!level) return;
  countFailInOneLevel = 0;
  // Comes last, so the level, step and stocks are already in the data when the scene change
  // starts.
  if (shell) shell->ChangeScene(Scene::Game);
}

// Shows Home's card popup, then queues the pack with the collection and starts its flight. An id
// outside the list, or a missing collection manager, still shows the popup but opens no pack. The
// debug panel is hidden in every case.
void GameManager::CheatPackCard(std::int32_t id) {
  const UIManager* shell = UIManager::instance.get();
  PopupOpenCard* popup = shell && shell->formHome ? shell->formHome->popupOpenCard() : nullptr;
  if (popup) popup->Show();
  CollectionManager* cards = CollectionManager::ins.get();
  // The sign is checked before the id is cast to size_t, where a negative id would turn into a
  // huge index.
  if (popup && cards && id >= 0 && id < static_cast<std::int32_t>(kPackKinds.size())) {
    const RewardChestType kind = kPackKinds[static_cast<std::size_t>(id)];
    cards->QueuePack(kind);
    popup->FlyPack(kind, nullptr, "");
  }
  if (obj_cheat) obj_cheat->SetActive(false);
}

// Each control is built and then stored in `central`, which is how the Btn_ handlers find it. The
// order of the calls on the column is the order in which its rows are added.
void PlaceDebugPanel(engine::Context& context, engine::Transform& screen, engine::Transform& popups, GameManager& central) {
  cheat::Panel frame = cheat::AddPanel(context, popups, "DebugCheat", "Debug", {320, 600});
  central.obj_cheat = frame.root;
  const kit::Column& column = frame.content;
  central.txt_cheatLevel = &cheat::AddNumberField(context, column, "Level", "Level");
  central.txt_cheatGold = &cheat::AddNumberField(context, column, "Gold", "Gold");
  central.txt_cheatundo = &cheat::AddNumberField(context, column, "Undo", "Undo");
  central.txt_cheatHammer = &cheat::AddNumberField(context, column, "Hammer", "Hammer");
  central.txt_cheatUnscrew = &cheat::AddNumberField(context, column, "Unscrew", "Unscrew");
  central.txt_cheatKey = &cheat::AddNumberField(context, column, "Key", "Key");
  central.normalLevel = &cheat::AddSwitch(context, column, "NormalLevel", "Start at step 2");
  central.hideUiToggle = &cheat::AddSwitch(context, column, "HideUi", "Hide the screens");
  central.snowToggle = &cheat::AddSwitch(context, column, "Snow", "Snow");
  // Starts the switch from the current flag. Btn_okeCheat copies the switch back, so otherwise an
  // Apply that never touched it could turn the snow off.
  central.snowToggle->SetIsOn(central.snow, false);

  kit::Row row = kit::AddRow(context, "Background", column, {.spacing = 8});
  kit::AddLabel(context, "Caption", row, kit::Sized({96, 30}), "Backdrop", kit::type::kBody);
  engine::RectTransform& pick = kit::AddRect(context, "Pick", row, kit::Sized({130, 36}));
  kit::AddBox(context, "Face", pick.transform(), kit::Sized({130, 36}), kit::palette::kInset, kit::palette::kPanelEdge, 8);
  auto& dropdown = pick.gameObject().AddComponent<engine::Dropdown>();
  dropdown.options = {"Backdrop 1", "Backdrop 2", "Backdrop 3"};
  dropdown.captionText = &kit::AddLabel(context, "Text", pick.transform(), kit::Sized({116, 30}), "", kit::type::kBody);
  central.dropdownBG = &dropdown;

  // The listeners below keep this raw pointer, so `central` has to outlive the buttons.
  GameManager* target = &central;
  cheat::AddAction(context, column, "Ok", "Apply", [target] { target->Btn_okeCheat(); }, true);
  kit::Row packs = kit::AddRow(context, "Packs", column, {.spacing = 6});
  for (const auto& pack : {std::pair{"Pack 1", &GameManager::CheatPack1}, std::pair{"Pack 2", &GameManager::CheatPack2},
                            std::pair{"Pack 3", &GameManager::CheatPack3}}) {
    // Copied out of the temporary list, since the listener runs long after the loop has ended.
    const auto open = pack.second;
    kit::AddButton(context, packs,
                   {pack.first, pack.first, kit::ButtonStyle::Light, kit::ButtonBadge::None, 0, kit::Sized({84, 40})})
        .button->onClick.AddListener([target, open] { (target->*open)(); });
  }

  // In the corner between Play and the menu bar, under every other control of Home: a panel or list
  // opened on Home covers it, and it never takes a tap meant for one of Home's own buttons.
  kit::KitButton show = kit::AddButton(context, screen, {"Btn_showCheat", "Debug", kit::ButtonStyle::Secondary,
                                                        kit::ButtonBadge::None, 0, {{0, 0}, {48, 100}, {84, 36}}});
  show.button->transform().SetAsFirstSibling();
  show.button->onClick.AddListener([target] { target->Btn_showCheat(); });
}

}  // namespace game
