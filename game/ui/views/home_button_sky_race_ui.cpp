/*
 * Keeps a home-screen button in step with a running race. Start and later standings changes go
 * through ReloadData, which restarts Refresh; Refresh waits for the manager, shows or hides the
 * button, starts the countdown, banks waiting wins and later offers the nudge. CheckEventStatus
 * and IECounterTime call each other until the time or the race runs out, when a joined season
 * takes the open look and an unjoined one hides the button. The manager's skyRaceSaveData is the
 * shared state: its status picks invitation or board, and its waiting wins hold back the nudge.
 */
#include "game/ui/views/home_button_sky_race_ui.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/tween/tween_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/ui/kit/rounded_box.h"
#include "engine/ui/ui_text.h"
#include "game/events/race_player_row.h"
#include "game/events/sky_race_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/views/alert_home_event_ui.h"
#include "game/ui/popups/space_mission_popups.h"
#include "game/ui/views/race_home_button_look.h"
#include "game/ui/views/sky_race_popups.h"

namespace game {
namespace {

// The invitation to a new season follows the refresh by this long.
constexpr float kInviteDelay = 0.5f;
// The nudge shows from this many wins before the finish.
constexpr std::int32_t kAlmostThereWins = 3;

SkyRaceManager* Race() { return SkyRaceManager::instance.get(); }

void SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
  if (object.exists()) object->SetActive(shown);
}

}  // namespace

// With numbLevel 10 the text appears at 7, 8 and 9 wins: 6 is below 10 - 3, and at 10 nothing is
// left. The separate test for at least one win matters in short races: numbLevel 2 puts the lower
// bound at -1, which a player without wins would pass.
std::optional<std::string> HomeButtonSkyRaceUI::AlmostThereText(const SpaceMissionPlayerData& player,
                                                                std::int32_t numbLevel, bool raceEnded) {
  const std::int32_t left = numbLevel - player.rankPoint;
  if (raceEnded || player.rankPoint < 1 || player.rankPoint < numbLevel - kAlmostThereWins ||
      player.eventStatus != EventStatus::InProgress || left < 1)
    return std::nullopt;
  if (left == 1) return fmt::format("You are almost there! last <color=orange> {0} level </color> to finish!", 1);
  return fmt::format("You are almost there! last <color=orange> {0} levels </color> to finish!", left);
}

std::int32_t HomeButtonSkyRaceUI::CountdownSeconds(double secondsLeft, float minTimeJoin, EventStatus season) {
  const auto margin = season == EventStatus::NotJoined ? static_cast<std::int32_t>(minTimeJoin) : 0;
  return static_cast<std::int32_t>(secondsLeft) - margin;
}

void HomeButtonSkyRaceUI::Start() {
  if (SkyRaceManager* race = Race()) race->OnStandingsChanged.Add(this, [this] { ReloadData(); });
  ReloadData();
}

void HomeButtonSkyRaceUI::ReloadData(bool showStartNewSeason) {
  StopRoutine(refresh_);
  refresh_ = StartRoutine(Refresh());
  if (!showStartNewSeason) return;
  engine::Context* ctx = &context();
  context().tweens().DelayedCall(kInviteDelay, [ctx] { ShowSkyRaceStart(*ctx); }, false).SetTarget(transform());
}

// Refresh and the end of the fly-in call this as well as the tap, so sound and vibration also
// accompany a board that opens by itself. The RaceBoardOpen test keeps the second of two such
// calls from opening another board.
void HomeButtonSkyRaceUI::EventAction() {
  SkyRaceManager* race = Race();
  if (!race || !race->EventActive()) {
    gameObject().SetActive(false);
    return;
  }
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  if (race->skyRaceSaveData.eventStatus == EventStatus::NotJoined) {
    ShowSkyRaceStart(context());
    return;
  }
  if (!RaceBoardOpen()) ShowSkyRaceBoard(context());
}

engine::Routine HomeButtonSkyRaceUI::Refresh() {
  if (alertEventUI.exists()) alertEventUI->gameObject().SetActive(false);
  ShowContent(false);
  co_await engine::NextFrame{};
  SetShown(notifiObj, false);
  // The manager may not be ready when the button starts, so nothing of the race is read before
  // this point.
  co_await engine::WaitUntil{[] { return Race() && Race()->IsInit(); }};
  SkyRaceManager& race = *Race();
  const SpaceMissionPlayerData* player = race.GetCurrentPlayer();
  if (!ShowIf(RaceShown(race.EventActive(), player), gameObject())) co_return;
  ShowPlace(player);
  CheckEventStatus();
  AddPoint();
  // AddPoint banks before it returns, while the wins are still flying, so a finish they bring
  // about can already be seen here.
  if (race.IsEndRace()) {
    EventAction();
    co_return;
  }
  co_await engine::WaitSeconds{static_cast<float>(race.Draw(1, 5) + 5)};
  // The nudge counts from rankPoint, so it holds off while wins are pending; otherwise it would
  // overstate what is missing.
  co_await engine::WaitUntil{[] { return !Race() || Race()->skyRaceSaveData.waitingPoint <= 0; }};
  co_await engine::WaitSeconds{1};
  player = race.GetCurrentPlayer();
  if (!player || !alertEventUI.exists()) co_return;
  if (auto text = AlmostThereText(*player, race.SkyRaceAssetData().numbLevel, race.IsEndRace()))
    alertEventUI->ShowAlertText(std::move(*text));
}

void HomeButtonSkyRaceUI::CheckEventStatus() {
  StopRoutine(_IECounterTime);
  SkyRaceManager* race = Race();
  if (!race) return;
  const double left = race->GetRemainTime().TotalSeconds();
  SkyRaceSaveDataModel& season = race->skyRaceSaveData;
  const float margin = season.eventStatus == EventStatus::NotJoined ? race->SkyRaceAssetData().minTimeJoin : 0;
  // Compares with the margin truncated as in CountdownSeconds: with margin 600.5 and 600.4 s left
  // the countdown still starts, at 600 - 600 = 0.
  if (left > std::trunc(margin) && !race->IsEndRace()) {
    _IECounterTime = StartRoutine(IECounterTime());
    return;
  }
  // Leaving InProgress makes this save happen once; later calls skip it and go straight to the
  // look.
  if (season.eventStatus == EventStatus::InProgress) {
    season.eventStatus = EventStatus::RewardClaimed;
    race->SaveData();
  }
  if (season.eventStatus != EventStatus::NotJoined) ShowOpenLook();
  else gameObject().SetActive(false);
}

engine::Routine HomeButtonSkyRaceUI::IECounterTime() {
  co_await engine::NextFrame{};
  SkyRaceManager* race = Race();
  if (!race) co_return;
  std::int32_t total = CountdownSeconds(race->GetRemainTime().TotalSeconds(), race->SkyRaceAssetData().minTimeJoin,
                                        race->skyRaceSaveData.eventStatus);
  co_await CountDown(total);
  // Comes last because CheckEventStatus stops this routine's own handle before it decides on a new
  // countdown.
  CheckEventStatus();
}

void HomeButtonSkyRaceUI::AddPoint() {
  SkyRaceManager* race = Race();
  if (!race || !RaceDeviceOnline() || !race->EventActive()) return;
  const std::int32_t waiting = race->skyRaceSaveData.waitingPoint;
  if (waiting <= 0) return;
  // Banked and stored in one step before the fly-in: a save during it can never bank the wins twice.
  if (race->BankWaitingPoints() <= 0) return;
  if (lblCounter.exists()) lblCounter->text = fmt::format("+{0}", waiting);
  ShowPlace(race->GetCurrentPlayer());
  // The button may be gone when the flight lands, hence the checked reference. The status is
  // examined again then because the banked wins can end the race.
  engine::Ref<HomeButtonSkyRaceUI> self = this;
  FlyWinsIn(context(), [self] {
    if (!self) return;
    self->CheckEventStatus();
    if (SkyRaceManager* now = Race(); now && now->IsEndRace()) self->EventAction();
  });
}

HomeButtonSkyRaceUI& BuildHomeButtonSkyRace(engine::Context& context, engine::Transform& parent) {
  RaceHomeButtonFields parts;
  engine::RectTransform& root =
      BuildRaceHomeButtonLook(context, parent, "HomeButtonSkyRace", "Ziv Arev", parts);
  auto& button = root.gameObject().AddComponent<HomeButtonSkyRaceUI>();
  // The look has to exist first, as the component sits on its root. Assigning through the base
  // copies the shared fields alone and leaves the routine handles untouched.
  static_cast<RaceHomeButtonFields&>(button) = parts;
  engine::Ref<HomeButtonSkyRaceUI> self = &button;
  root.gameObject().AddComponent<engine::Button>().onClick.AddListener([self] {
    if (self) self->EventAction();
  });
  return button;
}

}  // namespace game
