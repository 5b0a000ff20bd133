/*
 * Ties the shared race footer to the space mission event. The overrides read from or forward to
 * the one EventSpaceMissionManager, except that filling a row is left to the row itself. The
 * queries answer false or null while there is no manager; the two race actions do not check and
 * need one to exist. The builder adds the component, has the shared look built around it, then
 * hands it the labels that ShowTitles writes.
 */
#include "game/ui/views/space_mission_footer_ui.h"

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/events/event_space_mission_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/views/space_mission_player_ui.h"

namespace game {
namespace {

EventSpaceMissionManager* Mission() { return EventSpaceMissionManager::instance.get(); }

}  // namespace

bool SpaceMissionFooterUI::RaceLoaded() { return Mission() && Mission()->IsInit(); }

bool SpaceMissionFooterUI::RaceActive() { return Mission() && Mission()->EventActive(); }

// Points into the manager's own list, not at a copy, so edits reach the manager and the pointer
// must not outlive it.
std::vector<SpaceMissionPlayerData>* SpaceMissionFooterUI::Rows() {
  return Mission() ? &Mission()->spaceMissionSeasonData.listPlayerdata : nullptr;
}

EventStatus* SpaceMissionFooterUI::SeasonStatus() {
  return Mission() ? &Mission()->spaceMissionSeasonData.eventStatus : nullptr;
}

void SpaceMissionFooterUI::StartRace() {
  Mission()->StartRace("footer");
  Mission()->UpdateRank();
}

void SpaceMissionFooterUI::RestartAndSave() {
  Mission()->BotAutomaticAction(true);
  Mission()->SaveData();
}

void SpaceMissionFooterUI::FillRow(SpaceMissionPlayerUI& row, SpaceMissionPlayerData& data, bool startAnim) {
  row.SetPlayerdata(data, startAnim);
}

void SpaceMissionFooterUI::ShowTitles() {
  // With no manager or no current stage, the labels keep the text they already have.
  const SpaceMissionRankDataModel* stage = Mission() ? Mission()->GetCurrentRank() : nullptr;
  if (!stage) return;
  // A stage with id 4 gives "DOZUR EVEZORI IV". The pattern is parsed at run time, so a malformed
  // one throws here instead of failing the build.
  const std::string title = fmt::format(fmt::runtime(kTitleText), GameHelper::ConvertToRoman(stage->id));
  for (auto& label : lblSeasonName)
    if (label) label->text = title;
  if (lblPlanet) lblPlanet->text = stage->name;
}

SpaceMissionFooterUI& BuildSpaceMissionFooter(engine::Context& context, engine::Transform& parent,
                                              const kit::Placement& placement, std::size_t rows) {
  engine::RectTransform& root = kit::AddRect(context, "SpaceMissionFooter", parent, placement);
  auto& footer = root.gameObject().AddComponent<SpaceMissionFooterUI>();
  const RaceFooterLook look = BuildRaceFooterLook(context, root.transform(), footer, "DOZUR EVEZORI",
                                                  "Win levels in a row before the others to clear the stage!", rows);
  footer.lblSeasonName.push_back(look.title);
  footer.lblPlanet = &kit::AddLabel(context, "Planet", *look.info, {{1, 1}, {-50, -14}, {90, 18}}, "",
                                    kit::type::kMinimum, kit::palette::kInkSoft);
  return footer;
}

}  // namespace game
