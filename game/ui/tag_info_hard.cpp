/*
 * Shows the difficulty tags according to the saved level and tracks one open info bubble: opening
 * another closes it, and so does the next press seen in Update.
 */
#include "game/ui/tag_info_hard.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"

namespace game {
namespace {

// The tags appear once the player has met a few levels.
constexpr std::int32_t kTagsFromLevel = 8;

void Set(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void TagInfoHard::Start() {
  // Returning early leaves both tags in the state they already had.
  const SaveData* data = DataManager::LiveData();
  // The double-reward offer takes the tags' place on the button.
  if (!data || data->tl_x2Reward > 0) return;
  const bool shown = data->level >= kTagsFromLevel;
  Set(obj_tagHard, shown);
  Set(obj_tagVeryHard, shown);
}

void TagInfoHard::Btn_openTagHard(bool veryHard) {
  if (engine::GameObject* info = (veryHard ? obj_infoVeryHard : obj_infoHard).get()) ShowInfo(*info);
}

void TagInfoHard::ShowInfo(engine::GameObject& info) {
  // The comparison spares a bubble that is asked for again while it is still the current one.
  if (obj_currentInfo && obj_currentInfo.get() != &info) obj_currentInfo->SetActive(false);
  info.SetActive(true);
  obj_currentInfo = &info;
}

void TagInfoHard::Update() {
  const auto* input = context().GetSubsystem<engine::Input>();
  if (!input || !input->GetMouseButtonDown(0) || !obj_currentInfo) return;
  obj_currentInfo->SetActive(false);
  // Cleared so that later presses stop at the check above until ShowInfo sets a bubble again.
  obj_currentInfo = nullptr;
}

}  // namespace game
