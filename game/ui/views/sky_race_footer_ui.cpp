#include "game/ui/views/sky_race_footer_ui.h"

#include "engine/core/context.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/sound_manager.h"
#include "game/events/sky_race_manager.h"
#include "game/store/qa_manager.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/views/space_mission_player_ui.h"

namespace game {
namespace {

constexpr float kRowGap = 0.4f;
constexpr float kFadeIn = 0.4f;
constexpr engine::Vec2 kFooterSize = kSkyRaceFooterSize;
// Rows stand in two columns of five.
constexpr std::size_t kRowsPerColumn = 5;

SkyRaceManager* Race() { return SkyRaceManager::instance.get(); }

engine::Vec2 RowPosition(std::size_t index) {
  const float column = index / kRowsPerColumn == 0 ? -86.f : 86.f;
  return {column, 38.f - 24.f * static_cast<float>(index % kRowsPerColumn)};
}

}  // namespace

bool SkyRaceFooterUI::RaceShown(SkyRaceManager& race) {
  const SpaceMissionPlayerData* player = race.GetCurrentPlayer();
  return race.EventActive() || (player && player->rankPoint > 0);
}

void SkyRaceFooterUI::OnEnable() { StartRoutine(IEStart()); }

void SkyRaceFooterUI::CloseAction() {
  if (QAManager* qa = QAManager::instance.get()) qa->CheckShowBanner();
}

SpaceMissionPlayerUI* SkyRaceFooterUI::Row(std::size_t index) {
  while (listPlayerUI.size() <= index && cloneRow) listPlayerUI.push_back(&cloneRow(listPlayerUI.size()));
  return index < listPlayerUI.size() ? listPlayerUI[index].get() : nullptr;
}

void SkyRaceFooterUI::HideRowsFrom(std::size_t count) {
  for (std::size_t i = count; i < listPlayerUI.size(); ++i)
    if (listPlayerUI[i].exists()) listPlayerUI[i]->gameObject().SetActive(false);
}

engine::Routine SkyRaceFooterUI::IEStart() {
  co_await engine::NextFrame{};
  co_await engine::WaitUntil{[] { return Race() && Race()->IsInit(); }};
  SkyRaceManager& race = *Race();
  const bool shown = RaceShown(race);
  if (infoOBj.exists()) infoOBj->SetActive(shown);
  if (!shown) co_return;
  const bool joined = race.skyRaceSaveData.eventStatus != EventStatus::NotJoined;
  if (joiningOBj.exists()) joiningOBj->SetActive(!joined);
  if (runningObj.exists()) runningObj->gameObject().SetActive(joined);
  if (!joined) co_return;
  auto& rows = race.skyRaceSaveData.listPlayerdata;
  HideRowsFrom(rows.size());
  co_await engine::NextFrame{};
  for (std::size_t i = 0; i < race.skyRaceSaveData.listPlayerdata.size(); ++i) {
    SpaceMissionPlayerUI* row = Row(i);
    if (!row) co_return;
    row->gameObject().SetActive(true);
    row->SetPlayerSkyRacedata(race.skyRaceSaveData.listPlayerdata[i], false);
    if (row->group.exists()) row->group->alpha = 1;
    co_await engine::NextFrame{};
  }
}

void SkyRaceFooterUI::JoinEventAction() {
  SkyRaceManager* race = Race();
  if (!race) return;
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SOUND_TYPE::POPUP_CLICK);
  if (joiningOBj.exists()) joiningOBj->SetActive(false);
  if (runningObj.exists()) {
    runningObj->alpha = 0;
    runningObj->gameObject().SetActive(true);
    FadeGroup(context(), *runningObj, 1, kFadeIn);
  }
  race->skyRaceSaveData.eventStatus = EventStatus::InProgress;
  race->StartRace("footer");
  race->UpdateRank();
  race->BotAutomaticAction(true);
  race->SaveData();
  StartRoutine(IELoadRaceData());
}

engine::Routine SkyRaceFooterUI::IELoadRaceData() {
  co_await engine::NextFrame{};
  SkyRaceManager* race = Race();
  if (!race) co_return;
  HideRowsFrom(race->skyRaceSaveData.listPlayerdata.size());
  for (auto& row : listPlayerUI)
    if (row.exists() && row->group.exists()) row->group->alpha = 0;
  co_await engine::NextFrame{};
  for (std::size_t i = 0; Race() && i < Race()->skyRaceSaveData.listPlayerdata.size(); ++i) {
    SpaceMissionPlayerUI* row = Row(i);
    if (!row) co_return;
    row->gameObject().SetActive(true);
    if (row->group.exists()) row->group->alpha = 0;
    row->SetPlayerSkyRacedata(Race()->skyRaceSaveData.listPlayerdata[i], true);
    co_await engine::WaitSeconds{kRowGap};
  }
}

SkyRaceFooterUI& BuildSkyRaceFooter(engine::Context& context, engine::Transform& parent, std::size_t rows,
                                    const kit::Placement& at) {
  engine::RectTransform& root = kit::AddRect(context, "SkyRaceFooter", parent, at);
  auto& footer = root.gameObject().AddComponent<SkyRaceFooterUI>();
  engine::RectTransform& info = kit::AddStretched(context, "Info", root.transform());
  footer.infoOBj = &info.gameObject();
  kit::AddBox(context, "Panel", info.transform(), {{0.5f, 0.5f}, {0, 0}, kFooterSize}, kit::palette::kPanel,
              kit::palette::kPanelEdge, 14);
  kit::AddLabel(context, "Title", info.transform(), {{0.5f, 1}, {0, -14}, {200, 20}}, "Ziv Arev", kit::type::kCaption,
                kit::palette::kInk);

  engine::RectTransform& joining = kit::AddStretched(context, "Joining", info.transform());
  footer.joiningOBj = &joining.gameObject();
  kit::AddLabel(context, "Invite", joining.transform(), {{0.5f, 0.5f}, {0, 18}, {320, 40}},
                "Race others to win levels first and take the prizes!", kit::type::kCaption, kit::palette::kInkSoft, false);
  kit::ButtonDef join{.name = "Join", .label = "Join", .placement = {{0.5f, 0}, {0, 30}, {160, 44}}};
  kit::AddButton(context, joining.transform(), join).button->onClick.AddListener([&footer] { footer.JoinEventAction(); });

  engine::RectTransform& running = kit::AddStretched(context, "Running", info.transform());
  footer.runningObj = &running.gameObject().AddComponent<engine::CanvasGroup>();
  engine::Transform& list = running.transform();
  engine::Context* ctx = &context;
  footer.cloneRow = [ctx, &list](std::size_t index) -> SpaceMissionPlayerUI& {
    return BuildSpaceMissionPlayerRow(*ctx, list, RowPosition(index), 166);
  };
  for (std::size_t i = 0; i < rows; ++i) footer.listPlayerUI.push_back(&footer.cloneRow(i));
  running.gameObject().SetActive(false);
  return footer;
}

}  // namespace game
