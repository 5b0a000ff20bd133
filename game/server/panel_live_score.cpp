/*
 * Fills the live standings of a running race or tournament. On start the panel picks the event's
 * changing records, sorts a copy by current level and hands one to each row. The row then looks up
 * the same player's root record, which supplies the picture, the country code and the starting
 * level that progress is measured from.
 */
#include "game/server/panel_live_score.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/time/date_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_const.h"

namespace game {
namespace {

// Takes the rows by value, so the saved list keeps its order. The stable sort leaves players on
// equal levels in their saved order.
std::vector<PlayerRecord> ByLevelHighestFirst(std::vector<PlayerRecord> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const PlayerRecord& a, const PlayerRecord& b) {
    return a.playerLevelCurrent > b.playerLevelCurrent;
  });
  return rows;
}

}  // namespace

std::int32_t MinutesSinceOrigin(engine::Context& context) {
  const engine::DateTime now = engine::DateTime::Now(context.wallClock());
  // The cast drops the part minute: 150 seconds give 2. The events' end times are compared with
  // this count, so they must use the same unit and origin.
  return static_cast<std::int32_t>((now - GameConst::ORIGINAL_TIME).TotalSeconds() / 60);
}

void PanelLiveScore::Start() {
  const SaveData* data = DataManager::LiveData();
  engine::CanvasGroup* panel = cgPanel.get();
  if (!data || (!data->isStartRace && !data->isStartTour)) {
    if (panel) panel->alpha = 0;
    return;
  }
  const std::int32_t now = MinutesSinceOrigin(context());
  // An event whose end minute equals the current one is already over, since the difference must be
  // above 0.
  if (data->isStartRace && data->raceEndTime - now > 0 && !data->isFinishRace) {
    if (panel) panel->alpha = 1;
    playerRecords = ByLevelHighestFirst(data->playerRaceDataChanges);
  }
  if (data->isStartTour && data->tourEndTime - now > 0 && !data->isFinishTour) {
    if (panel) panel->alpha = 1;
    playerRecords = ByLevelHighestFirst(data->playerDataChanges);
  }
  // Fewer standings than rows: the rows past them stay as they are.
  const std::size_t rows = std::min(playerLiveScores.size(), playerRecords.size());
  for (std::size_t i = 0; i < rows; ++i)
    if (PlayerLiveScore* row = playerLiveScores[i].get()) row->Init(playerRecords[i]);
}

void PlayerLiveScore::Init(const PlayerRecord& data) {
  SaveData* save = DataManager::LiveData();
  // Without save data or a root record the row keeps what it showed before.
  if (!save) return;
  const bool race = save->isStartRace && save->raceEndTime - MinutesSinceOrigin(context()) > 0;
  const PlayerRecord* root = DataManager::instance->GetDataRoot(data.playerID, race);
  if (!root) return;
  if (engine::UiImage* avatar = imgAvatarPlayer.get()) avatar->sprite = root->playerSprite;
  if (engine::UiText* label = txtPlayerCountryCode.get()) {
    const bool mine = data.playerID == save->userID;
    label->text = mine ? "YOU" : root->playerCountryCode;
    if (mine) label->color = playTextColor;
  }
  const std::int32_t span = race ? save->raceEndLevel - save->raceStartLevel : save->tourEndLevel - save->tourStartLevel;
  // For an event from level 10 to 30, a player who started at 10 and is now at 17 has done 7 of
  // 20: the text is "7/20" and the fill 0.35. A level below the start counts as 0, and the text
  // stops at the span, so 25 done reads "20/20".
  const std::int32_t done = std::max(0, data.playerLevelCurrent - root->playerLevelStart);
  if (engine::UiText* progress = txtProgress.get())
    progress->text = std::to_string(std::min(done, span)) + "/" + std::to_string(span);
  // The span test also prevents a division by zero.
  if (engine::UiImage* fill = imgFill.get())
    fill->fillAmount = done == 0 || span <= 0 ? 0.f : static_cast<float>(done) / static_cast<float>(span);
}

}  // namespace game
