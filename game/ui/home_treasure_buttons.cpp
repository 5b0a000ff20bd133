// Home's weekly treasure buttons: the treasure of the day's part of the week,
// faded in at the arrival, swapped when that part ends, and gone offline.

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "game/events/balloon_rise_manager.h"
#include "game/core/game_manager.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/views/space_mission_player_ui.h"

namespace game {
namespace {

constexpr float kTreasureFadeSeconds = 0.4f;

}  // namespace

void FormHome::OnStart() {
  timeNow = GameManager::instance->GetTimeLocal();
  CheckDailyReward();
  CheckDailyReward2();
  if (BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get(); treasures && !treasures->checkMotLan)
    treasures->CheckWhatEvent();
  // The button of the day shows at every level, before the treasures themselves run.
  showSpecial = BigEventTreasureManager::IsSpecialTreasureDay(timeNow.dayOfWeek());
  showZidud = !showSpecial;
  ShowTreasureButtons();
  // Before its start-up has loaded the season the ladder has nothing to start.
  if (BalloonRiseManager* ladder = BalloonRiseManager::instance.get(); ladder && ladder->balloonRiseSaveModel)
    ladder->CheckEventStart();
  CheckDailyChallengeNoti();
  arrivalChecked = true;
}

void FormHome::SwapTreasureButtons(bool screwTreasureEnded) {
  // Told which part ended rather than flipped: a part may report its end more than once.
  showZidud = !screwTreasureEnded;
  showSpecial = screwTreasureEnded;
  ShowTreasureButtons();
}

void FormHome::ShowTreasureButtons() {
  for (const auto& [button, shown] : {std::pair{obj_btnZidudTreasure, showZidud}, {obj_btnSpecialTreasure, showSpecial}}) {
    engine::GameObject* object = button.get();
    if (!object) continue;
    object->SetActive(shown);
    engine::CanvasGroup* group = object->GetComponent<engine::CanvasGroup>();
    if (!shown || !group) continue;
    group->alpha = 0;
    FadeGroup(context(), *group, 1, kTreasureFadeSeconds);
  }
}

void FormHome::Update() {
  const bool online = FormHome_2::Online();
  for (const auto& [button, shown] : {std::pair{obj_btnZidudTreasure, showZidud}, {obj_btnSpecialTreasure, showSpecial}}) {
    engine::GameObject* object = button.get();
    if (object && (!online || shown)) object->SetActive(online);
  }
}

}  // namespace game
