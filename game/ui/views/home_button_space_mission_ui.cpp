/*
 * Runs the home-screen button of a staged race, from invitation to board. Start and standings
 * changes restart Refresh through ReloadData; it shows the place and starts the countdown, but
 * leaves waiting wins alone unless the race has ended. Otherwise they stay pending until a tap or
 * a call to AddPoint or UpdateRank banks them. When time or race runs out, CheckEventStatus closes
 * a season in progress, or hides the button if the player never joined. All of it reads and writes
 * the manager's spaceMissionSeasonData.
 */
#include "game/ui/views/home_button_space_mission_ui.h"

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/events/event_space_mission_manager.h"
#include "game/events/race_player_row.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/popup_space_mission_detail.h"
#include "game/ui/popups/space_mission_popups.h"
#include "game/ui/views/alert_home_event_ui.h"
#include "game/ui/views/race_home_button_look.h"

namespace game {
namespace {

constexpr std::int32_t kAlmostThereWins = 3;
constexpr float kFirstNudgeWait = 5;

EventSpaceMissionManager* Mission() { return EventSpaceMissionManager::instance.get(); }

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

// For a requestLevel of 5 the text appears at 2, 3 and 4 wins; one win is below 5 - 3. The
// season's status plays no part here: the counts and raceEnded decide alone.
std::optional<std::string> HomeButtonSpaceMissionUI::AlmostThereText(const SpaceMissionPlayerData& player,
                                                                     std::int32_t requestLevel, bool raceEnded) {
  const std::int32_t left = requestLevel - player.rankPoint;
  if (raceEnded || player.rankPoint < 1 || player.rankPoint < requestLevel - kAlmostThereWins || left < 1)
    return std::nullopt;
  if (left == 1) return fmt::format("You are almost there! Just <color=orange> {0} level </color> left to finish!", 1);
  return fmt::format("You are almost there! Just <color=orange> {0} levels </color> left to finish!", left);
}

void HomeButtonSpaceMissionUI::Start() {
  if (EventSpaceMissionManager* mission = Mission())
    mission->OnStandingsChanged.Add(this, [this] { ReloadData(false); });
  ReloadData(false);
}

void HomeButtonSpaceMissionUI::ReloadData(bool showStartNewSeason) {
  StopRoutine(refresh_);
  refresh_ = StartRoutine(Refresh());
  if (showStartNewSeason) {
    // A second request within the half second restarts the wait, so one invitation opens instead
    // of two.
    StopRoutine(offer_);
    offer_ = StartRoutine(OfferNewSeason());
  }
}

engine::Routine HomeButtonSpaceMissionUI::OfferNewSeason() {
  co_await engine::WaitSeconds{0.5f};
  OpenSpaceMissionPopup<PopupSystemSpaceMissionStart>(context());
}

engine::Routine HomeButtonSpaceMissionUI::Refresh() {
  ShowContent(false);
  co_await engine::NextFrame{};
  SetShown(notifiObj, false);
  co_await engine::WaitUntil{[] { return Mission() && Mission()->IsInit(); }};
  EventSpaceMissionManager& mission = *Mission();
  const SpaceMissionPlayerData* player = mission.GetCurrentPlayer();
  if (!ShowIf(RaceShown(mission.EventActive(), player), gameObject())) co_return;
  ShowPlace(player);
  CheckEventStatus();
  // The routine goes on after opening the board, yet no nudge follows for an ended race, because
  // AlmostThereText returns nothing when raceEnded is true.
  if (mission.IsEndRace()) EventAction();
  co_await engine::WaitSeconds{kFirstNudgeWait};
  co_await engine::WaitUntil{[] { return !Mission() || Mission()->spaceMissionSeasonData.waitingPoint <= 0; }};
  co_await engine::WaitSeconds{1};
  // Several seconds have passed by now, so manager and player are looked up again instead of
  // reusing the reference and pointer from before the waits.
  player = Mission() ? Mission()->GetCurrentPlayer() : nullptr;
  if (!player || !alertEventUI) co_return;
  if (auto text = AlmostThereText(*player, Mission()->FinishLine(), Mission()->IsEndRace()))
    alertEventUI->ShowAlertText(std::move(*text));
}

void HomeButtonSpaceMissionUI::CheckEventStatus() {
  StopRoutine(_IECounterTime);
  EventSpaceMissionManager* mission = Mission();
  if (!mission) return;
  SpaceMissionSeasonData& season = mission->spaceMissionSeasonData;
  // There is no join margin here: the countdown runs to the window's end whether or not the player
  // has joined.
  if (mission->GetRemainTime().TotalSeconds() > 0 && !mission->IsEndRace()) {
    _IECounterTime = StartRoutine(IECounterTime());
    return;
  }
  // Leaving here keeps an unjoined season's status as it is; the closing step below is for joined
  // ones.
  if (season.eventStatus == EventStatus::NotJoined) {
    gameObject().SetActive(false);
    return;
  }
  ShowOpenLook();
  // The save comes last so that it follows both the status change and BotAutomaticAction. Repeated
  // calls find RewardClaimed and do none of this again.
  if (season.eventStatus == EventStatus::InProgress) {
    season.eventStatus = EventStatus::RewardClaimed;
    mission->BotAutomaticAction(true);
    mission->SaveData();
  }
}

engine::Routine HomeButtonSpaceMissionUI::IECounterTime() {
  // A countdown that ends re-enters CheckEventStatus, which may start another; this wait puts a
  // frame between the two rounds.
  co_await engine::NextFrame{};
  EventSpaceMissionManager* mission = Mission();
  if (!mission) co_return;
  std::int32_t total = static_cast<std::int32_t>(mission->GetRemainTime().TotalSeconds());
  co_await CountDown(total);
  CheckEventStatus();
}

void HomeButtonSpaceMissionUI::EventAction() {
  EventSpaceMissionManager* mission = Mission();
  if (!mission || !mission->EventActive()) return;
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  if (mission->spaceMissionSeasonData.eventStatus == EventStatus::NotJoined) {
    OpenSpaceMissionPopup<PopupSystemSpaceMissionStart>(context());
    return;
  }
  if (RaceBoardOpen()) return;
  // Banking comes before the board opens, so the board starts from the updated row. Passing false
  // keeps the landing from reloading the board or calling EventAction again.
  if (mission->spaceMissionSeasonData.waitingPoint > 0) AddPoint(false);
  OpenSpaceMissionBoard(context());
}

// The place on the button changes on landing, through UpdateRank, although the wins are banked
// before take-off. The label shows the count read before banking, not the number BankWaitingPoints
// returns.
void HomeButtonSpaceMissionUI::AddPoint(bool reloadUI) {
  EventSpaceMissionManager* mission = Mission();
  if (!mission || !mission->EventActive()) return;
  const std::int32_t waiting = mission->spaceMissionSeasonData.waitingPoint;
  if (waiting <= 0) return;
  // Banked and stored in one step before the fly-in: a save during it can never bank the wins twice.
  // At the target already, the waiting wins are dropped.
  if (mission->BankWaitingPoints() <= 0) return;
  if (lblCounter) lblCounter->text = fmt::format("+{0}", waiting);
  engine::Ref<HomeButtonSpaceMissionUI> self = this;
  FlyWinsIn(context(), [self, reloadUI] {
    if (!self) return;
    self->UpdateRank();
    EventSpaceMissionManager* after = Mission();
    if (!reloadUI || !after) return;
    // The board is refreshed if it is open at landing; a finished race then opens it through
    // EventAction if it is not.
    if (PopupSpaceMissionDetail* board = PopupSpaceMissionDetail::instance.get()) board->ReloadUI();
    if (after->IsEndRace()) self->EventAction();
  });
}

void HomeButtonSpaceMissionUI::UpdateRank() {
  // Wins that arrived during the flight are still waiting at this point, so they are banked before
  // the place is read.
  if (EventSpaceMissionManager* mission = Mission()) mission->BankWaitingPoints();
  ShowPlace(Mission() ? Mission()->GetCurrentPlayer() : nullptr);
  CheckEventStatus();
}

HomeButtonSpaceMissionUI& BuildHomeButtonSpaceMission(engine::Context& context, engine::Transform& parent) {
  RaceHomeButtonFields parts;
  engine::RectTransform& root =
      BuildRaceHomeButtonLook(context, parent, "HomeButtonSpaceMission", "Dozur Evezori", parts);
  auto& button = root.gameObject().AddComponent<HomeButtonSpaceMissionUI>();
  // Copies the labels and other shared parts into the base subobject; the click handler set up
  // below reaches them through the component.
  static_cast<RaceHomeButtonFields&>(button) = parts;
  engine::Ref<HomeButtonSpaceMissionUI> self = &button;
  root.gameObject().AddComponent<engine::Button>().onClick.AddListener([self] {
    if (self) self->EventAction();
  });
  return button;
}

}  // namespace game
