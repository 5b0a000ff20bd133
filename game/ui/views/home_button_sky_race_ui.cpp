#include "game/ui/views/home_button_sky_race_ui.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/tween/tween_manager.h"
#include "game/ui/kit/rounded_box.h"
#include "engine/ui/ui_text.h"
#include "game/events/race_player_row.h"
#include "game/events/sky_race_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/core/sound_manager.h"
#include "game/core/vibration_manager.h"
#include "game/ui/views/alert_home_event_ui.h"
#include "game/ui/views/popup_sky_race_detail.h"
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

void HomeButtonSkyRaceUI::EventAction() {
  SkyRaceManager* race = Race();
  if (!race || !race->EventActive()) {
    gameObject().SetActive(false);
    return;
  }
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SOUND_TYPE::POPUP_CLICK);
  if (VibrationManager* haptics = VibrationManager::instance.get()) haptics->TriggerVibrate();
  if (race->skyRaceSaveData.eventStatus == EventStatus::NotJoined) {
    ShowSkyRaceStart(context());
    return;
  }
  if (!PopupSkyRaceDetail::Exists()) ShowSkyRaceBoard(context());
}

engine::Routine HomeButtonSkyRaceUI::Refresh() {
  if (alertEventUI.exists()) alertEventUI->gameObject().SetActive(false);
  SetShown(contentObj, false);
  co_await engine::NextFrame{};
  SetShown(notifiObj, false);
  co_await engine::WaitUntil{[] { return Race() && Race()->IsInit(); }};
  SkyRaceManager& race = *Race();
  const SpaceMissionPlayerData* player = race.GetCurrentPlayer();
  const bool shown = race.EventActive() || (player && player->rankPoint >= 1 && RaceDeviceOnline());
  if (!shown) {
    SetShown(contentObj, false);
    gameObject().SetActive(false);
    co_return;
  }
  SetShown(contentObj, true);
  if (lblRank.exists() && player) lblRank->text = std::to_string(player->rank);
  CheckEventStatus();
  AddPoint();
  if (race.IsEndRace()) {
    EventAction();
    co_return;
  }
  co_await engine::WaitSeconds{static_cast<float>(race.Draw(1, 5) + 5)};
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
  if (left > std::trunc(margin) && !race->IsEndRace()) {
    _IECounterTime = StartRoutine(IECounterTime());
    return;
  }
  if (season.eventStatus == EventStatus::InProgress) {
    season.eventStatus = EventStatus::RewardClaimed;
    race->SaveData();
  }
  if (season.eventStatus != EventStatus::NotJoined) ShowOpenLook();
  else gameObject().SetActive(false);
}

void HomeButtonSkyRaceUI::ShowOpenLook() {
  if (imgBg.exists()) {
    imgBg->fill = kit::palette::kGreen;
    imgBg->rim = kit::palette::kPrimaryEdge;
  }
  if (lblTime.exists()) lblTime->text = "Open";
  SetShown(notifiObj, true);
}

engine::Routine HomeButtonSkyRaceUI::IECounterTime() {
  co_await engine::NextFrame{};
  SkyRaceManager* race = Race();
  if (!race) co_return;
  std::int32_t total = CountdownSeconds(race->GetRemainTime().TotalSeconds(), race->SkyRaceAssetData().minTimeJoin,
                                        race->skyRaceSaveData.eventStatus);
  co_await CountDown(lblTime, total);
  co_await engine::NextFrame{};
  co_await engine::WaitSeconds{1};
  CheckEventStatus();
}

engine::Routine HomeButtonSkyRaceUI::CountDown(engine::Ref<engine::UiText> label, std::int32_t total) {
  while (true) {
    if (label.exists()) label->text = GameHelper::StringTime(std::max(total, 0));
    if (total <= 0) co_return;
    co_await engine::WaitSeconds{1};
    total = std::max(0, total - 1);
  }
}

void HomeButtonSkyRaceUI::AddPoint() {
  SkyRaceManager* race = Race();
  if (!race || !RaceDeviceOnline() || !race->EventActive()) return;
  const std::int32_t waiting = race->skyRaceSaveData.waitingPoint;
  if (waiting <= 0) return;
  // Banked and stored in one step before the fly-in: a save during it can never bank the wins twice.
  if (race->BankWaitingPoints() <= 0) return;
  if (lblCounter.exists()) lblCounter->text = fmt::format("+{0}", waiting);
  const SpaceMissionPlayerData* player = race->GetCurrentPlayer();
  if (lblRank.exists() && player) lblRank->text = std::to_string(player->rank);
  auto finish = [this] {
    if (spaceShiptemp.exists()) engine::DOScale(*spaceShiptemp, 0, 0.1f);
    CheckEventStatus();
    if (SkyRaceManager* now = Race(); now && now->IsEndRace()) EventAction();
  };
  if (!spaceShiptemp.exists() || !spaceShip.exists()) {
    finish();
    return;
  }
  engine::Transform& ship = *spaceShiptemp;
  const engine::Vec3 home = ship.localPosition();
  ship.SetLocalScale({0, 0, 0});
  ship.gameObject().SetActive(true);
  engine::Sequence flyIn = context().tweens().CreateSequence();
  flyIn.AppendInterval(0.15f)
      .Append(engine::DOScale(ship, 1.05f, 0.5f))
      .Append(engine::DOScale(ship, 0.95f, 0.1f))
      .Append(engine::DOScale(ship, 1.f, 0.05f))
      .AppendInterval(0.2f)
      .Append(engine::DOMove(ship, spaceShip->position(), 0.4f).SetEase(engine::Ease::InOutQuad))
      .AppendCallback([this, home, finish] {
        if (spaceShiptemp.exists()) spaceShiptemp->SetLocalPosition(home);
        finish();
      });
  flyIn.SetTarget(ship);
}

HomeButtonSkyRaceUI& BuildHomeButtonSkyRace(engine::Context& context, engine::Transform& parent) {
  engine::RectTransform& root = kit::AddRect(context, "HomeButtonSkyRace", parent, {{0, 1}, {48, -206}, {76, 88}});
  auto& button = root.gameObject().AddComponent<HomeButtonSkyRaceUI>();
  engine::RectTransform& content = kit::AddStretched(context, "Content", root.transform());
  button.contentObj = &content.gameObject();
  button.imgBg = &kit::AddBox(context, "Background", content.transform(), {{0.5f, 0.5f}, {0, 0}, {76, 88}},
                                    kit::palette::kBlue, kit::palette::kSecondaryEdge, 14);
  button.imgBg->gameObject().AddComponent<engine::Button>().onClick.AddListener([&button] { button.EventAction(); });
  kit::AddLabel(context, "Title", content.transform(), {{0.5f, 1}, {0, -12}, {70, 18}}, "Ziv Arev", kit::type::kCaption,
                kit::palette::kTextLight);
  engine::RectTransform& ship = kit::AddRect(context, "Ship", content.transform(), {{0.5f, 0.5f}, {0, 4}, {30, 30}});
  button.spaceShip = &ship.transform();
  button.lblRank = &kit::AddLabel(context, "Rank", ship.transform(), {{0.5f, 0.5f}, {0, 0}, {30, 26}}, "-",
                                  kit::type::kBody, kit::palette::kGold);
  button.lblTime = &kit::AddLabel(context, "Time", content.transform(), {{0.5f, 0}, {0, 12}, {72, 18}}, "",
                                  kit::type::kCaption, kit::palette::kTextLight);
  engine::RectTransform& badge = kit::AddRect(context, "Badge", content.transform(), {{1, 1}, {2, 2}, {14, 14}});
  kit::AddBox(context, "Dot", badge.transform(), {{0.5f, 0.5f}, {0, 0}, {14, 14}}, kit::palette::kClose,
              kit::palette::kCloseEdge, 7);
  button.notifiObj = &badge.gameObject();
  engine::RectTransform& flyer = kit::AddRect(context, "FlyIn", root.transform(), {{0.5f, 0}, {40, -30}, {40, 22}});
  button.spaceShiptemp = &flyer.transform();
  button.lblCounter = &kit::AddLabel(context, "Counter", flyer.transform(), {{0.5f, 0.5f}, {0, 0}, {40, 22}}, "",
                                     kit::type::kBody, kit::palette::kGold);
  flyer.gameObject().SetActive(false);
  AlertHomeEventUI& alert = BuildAlertBubble(context, root.transform(), {110, 0}, {150, 64}, true);
  button.alertEventUI = &alert;
  return button;
}

}  // namespace game
