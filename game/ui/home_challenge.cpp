// Home's daily challenge: the button that opens the calendar, and its mark,
// due while today's free play or a reached progress reward waits.

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/progression/daily_challenge_calendar.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/home_spins.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_daily_challenge.h"
#include "game/ui/views/home_config_data.h"

namespace game {
namespace {

void ShowCalendar() {
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  if (PopupDailyChallenge* calendar = registry ? registry->CheckInstancePopupPrebab<PopupDailyChallenge>() : nullptr)
    calendar->gameObject().SetActive(true);
}

}  // namespace

void FormHome_2::Btn_openChallenge() {
  if (FeaturePressed(true)) ShowCalendar();
}

void FormHome::CheckDailyChallengeNoti() {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  GameConfig* config = GameConfig::instance.get();
  if (!data || !central || !config) return;
  // Days are read on internet time only, so a device clock set back never gives today's free play again.
  if (central->InternetTimeKnown()) {
    const std::int32_t today = GameConst::DayNumber(central->GetTimeLocal());
    if (data->dayOffGame < today) {
      data->dayOffGame = today;
      data->playChallengeToday = false;
    }
  }
  engine::GameObject* noti = dailyChallengeNoti.get();
  if (noti) noti->SetActive(false);
  if (data->level < config->dailyChallengeOpenLevel - 1) return;
  const std::int32_t dayIndex = GameConst::DaysSinceOriginal(timeNow);
  if (config->isCompleteCurrentDaily) data->currentDailyChallengeDay = dayIndex;
  if (data->currentDailyChallengeDay >= dayIndex) config->isCompleteCurrentDaily = true;
  bool due = !data->playChallengeToday;
  if (config->isCompleteCurrentDaily) {
    const HomeConfigData* home = HomeConfigData::Instance();
    const std::int32_t k = home ? ChallengeTargetIndex(ChallengeCountWin(*data), home->allProgressTarget) : -1;
    due = k >= 0 && static_cast<std::size_t>(k) < data->allDailyChallengeRewardStatus.size() &&
          !data->allDailyChallengeRewardStatus[k];
  }
  if (noti) noti->SetActive(due);
}

void PlaceHomeChallenge(engine::Context& ctx, engine::Transform& root, FormHome& home, LoadPopupHomeManager& registry) {
  PlacePopupDailyChallenge(ctx, root, registry);
  home.openDailyChallenge = ShowCalendar;
  FormHome_2* bar = home.formHome_2.get();
  engine::GameObject* button = bar ? bar->obj_challenge.get() : nullptr;
  if (!button) return;
  engine::RectTransform& mark = kit::AddRect(ctx, "Noti", button->transform(), {{1, 1}, {-4, -4}, {16, 16}});
  mark.gameObject().AddComponent<engine::UiImage>(engine::sprites::kCircle).color = kit::palette::kClose;
  mark.gameObject().SetActive(false);
  home.dailyChallengeNoti = &mark.gameObject();
}

}  // namespace game
