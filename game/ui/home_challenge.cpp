// Home's daily challenge: the button that opens the calendar, and its mark,
// due while today's free play or a reached progress reward waits.

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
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
#include "game/ui/kit/rounded_box.h"
#include "game/ui/localize.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_daily_challenge.h"
#include "game/ui/text_formatters.h"
#include "game/ui/views/home_config_data.h"

namespace game {
namespace {

constexpr engine::Vec2 kInfoSize{232, 46};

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
  // The bubble that names the opening level sits on the play button, clear of both columns and of the level number.
  kit::RoundedBox& bubble = kit::AddBox(ctx, "ChallengeInfo", home.transform(), {{0.5f, 0}, {0, 231}, kInfoSize},
                                        kit::palette::kToast, kit::palette::kToast, 12);
  engine::UiText& text = kit::AddLabel(ctx, "Text", bubble.transform(), kit::Sized(kInfoSize - engine::Vec2{16, 8}), "",
                                       kit::type::kCaption, kit::palette::kTextLight);
  auto& term = text.gameObject().AddComponent<Localize>();
  term.SetTerm("challenge_opens_at");
  // Set here: the bubble is written while still hidden, before its label ever woke.
  auto& formatter = text.gameObject().AddComponent<UnlockLevelTextFormatter>();
  formatter.localizedTmp = &text;
  formatter.localize = &term;
  home.dailyChallengeInforText = &formatter;
  bubble.gameObject().SetActive(false);
  home.dailyChallengeInfor = &bubble.gameObject();
  FormHome_2* bar = home.formHome_2.get();
  engine::GameObject* button = bar ? bar->obj_challenge.get() : nullptr;
  if (!button) return;
  engine::RectTransform& mark = kit::AddRect(ctx, "Noti", button->transform(), {{1, 1}, {-4, -4}, {16, 16}});
  mark.gameObject().AddComponent<engine::UiImage>(engine::sprites::kCircle).color = kit::palette::kClose;
  mark.gameObject().SetActive(false);
  home.dailyChallengeNoti = &mark.gameObject();
}

}  // namespace game
