/*
 * Sets the pass's wood count and the season-end flag from a small popup on the pass screen.
 * PlacePassCheat builds the controls and stores them in the screen, whose two cheat methods read
 * them back. Wood waits for its button, while the switch acts as soon as it changes.
 */
#include "game/tools/cheat/pass_cheat.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/tools/cheat/cheat_panel.h"
#include "game/ui/pass/popup_master_pass.h"

namespace game {

// Unlike the debug panel's stocks, zero is accepted here, as WholeNumber sets no lower bound.
// SetUp runs after the new count is stored, so the screen is built from it.
void PopupMasterPass::cheatWoodPass() {
  const engine::InputField* field = input_woodPass.get();
  const std::optional<std::int32_t> wood = field ? cheat::WholeNumber(field->text()) : std::nullopt;
  SaveData* data = DataManager::LiveData();
  if (!wood) {
    engine::log::Warning("The wood field holds no whole number: {}", field ? field->text() : std::string());
    return;
  }
  if (!data) return;
  data->woodsPass = *wood;
  SetUp();
}

// Only raises or clears a flag on GameManager; the pass itself is not changed here.
void PopupMasterPass::cheatDonePass() {
  if (GameManager* central = GameManager::instance.get(); central && toggle_donePass)
    central->willCheatMasterPassDone = toggle_donePass->isOn();
}

void PlacePassCheat(engine::Context& context, engine::Transform& root, PopupMasterPass& screen) {
  cheat::Panel frame = cheat::AddPanel(context, root, "PassCheat", "Wood", {300, 230});
  screen.input_woodPass = &cheat::AddNumberField(context, frame.content, "Wood", "Wood");
  // The callbacks hold a Ref and test it before each call, instead of relying on the screen still
  // being there.
  engine::Ref<PopupMasterPass> self = &screen;
  cheat::AddAction(context, frame.content, "SetWood", "Set wood", [self] { if (self) self->cheatWoodPass(); }, true);
  screen.toggle_donePass = &cheat::AddSwitch(context, frame.content, "DonePass", "End the season");
  screen.toggle_donePass->onValueChanged.Add(&screen, [self](bool) { if (self) self->cheatDonePass(); });
  // Under the pass's panel, where no reward of the tier list lies beneath it.
  screen.obj_cheat = &cheat::AddOpener(context, root, "obj_cheat", "Wood", {{0.5f, 0}, {0, 30}, {120, 40}}, *frame.root)
                          .gameObject();
}

}  // namespace game
