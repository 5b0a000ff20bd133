/*
 * Connects the shared race footer to SkyRaceManager: the overrides answer from the manager's live
 * state or pass an action on to it. The manager is looked up anew on each call, so nothing is
 * cached here, and the queries give false, null or no text while there is none.
 */
#include "game/ui/views/sky_race_footer_ui.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/events/sky_race_manager.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/views/home_button_sky_race_ui.h"
#include "game/ui/views/space_mission_player_ui.h"

namespace game {
namespace {

SkyRaceManager* Race() { return SkyRaceManager::instance.get(); }

}  // namespace

bool SkyRaceFooterUI::RaceLoaded() { return Race() && Race()->IsInit(); }

std::optional<std::string> SkyRaceFooterUI::AlmostThereText() {
  SkyRaceManager* race = Race();
  const SpaceMissionPlayerData* player = race ? race->GetCurrentPlayer() : nullptr;
  if (!player) return std::nullopt;
  return HomeButtonSkyRaceUI::AlmostThereText(*player, race->SkyRaceAssetData().numbLevel, race->IsEndRace());
}

bool SkyRaceFooterUI::RaceActive() { return Race() && Race()->EventActive(); }

// Points at the manager's own list, not a copy: a write through it changes the season's data.
std::vector<SpaceMissionPlayerData>* SkyRaceFooterUI::Rows() {
  return Race() ? &Race()->skyRaceSaveData.listPlayerdata : nullptr;
}

EventStatus* SkyRaceFooterUI::SeasonStatus() { return Race() ? &Race()->skyRaceSaveData.eventStatus : nullptr; }

// Needs a live manager, unlike the queries above, because Race() is used unchecked. Ranks are
// updated only after the start.
void SkyRaceFooterUI::StartRace() {
  Race()->StartRace("footer");
  Race()->UpdateRank();
}

// Needs a live manager too. The save comes last so that it includes whatever BotAutomaticAction
// changed.
void SkyRaceFooterUI::RestartAndSave() {
  Race()->BotAutomaticAction(true);
  Race()->SaveData();
}

void SkyRaceFooterUI::FillRow(SpaceMissionPlayerUI& row, SpaceMissionPlayerData& data, bool startAnim) {
  row.SetPlayerSkyRacedata(data, startAnim);
}

SkyRaceFooterUI& BuildSkyRaceFooter(engine::Context& context, engine::Transform& parent, std::size_t rows,
                                    const kit::Placement& at) {
  engine::RectTransform& root = kit::AddRect(context, "SkyRaceFooter", parent, at);
  auto& footer = root.gameObject().AddComponent<SkyRaceFooterUI>();
  BuildRaceFooterLook(context, root.transform(), footer, "Ziv Arev",
                      "Race others to win levels first and take the prizes!", rows);
  return footer;
}

}  // namespace game
