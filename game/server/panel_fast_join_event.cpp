/*
 * Shows or hides the fast-join panel and runs the routine that follows a join. Race and tournament
 * share that routine, and a flag picks which start mark and which player list it uses. It polls
 * the save data frame by frame until the event has started, then fills in the rivals' pictures,
 * hides the panel and pushes an alert.
 */
#include "game/server/panel_fast_join_event.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/ui/views/text_alert.h"

namespace game {
namespace {

constexpr float kJoinedSeconds = 1.5f;

// The three values change together: with alpha alone, an invisible panel would still take clicks.
void SetPanel(engine::CanvasGroup* panel, bool shown) {
  if (!panel) return;
  panel->alpha = shown ? 1.f : 0.f;
  panel->interactable = shown;
  panel->blocksRaycasts = shown;
}

// Missing save data counts as not started, so the routine keeps waiting.
bool Started(bool race) {
  const SaveData* data = DataManager::LiveData();
  return data && (race ? data->isStartRace : data->isStartTour);
}

// The picture of the catalogue skin named `anim`, or empty.
std::string SkinPicture(const std::string& anim) {
  const ZidudSkinManager* skins = ZidudSkinManager::instance.get();
  if (!skins) return {};
  for (const ZidudSkinData& skin : skins->zidudSkinAssetData)
    if (skin.zidudName == anim) return skin.zidudSpr;
  return {};
}

}  // namespace

void PanelFastJoinEvent::ShowPanelFastJoin() { SetPanel(cgPanel.get(), true); }

void PanelFastJoinEvent::HidePanelFastJoin() { SetPanel(cgPanel.get(), false); }

engine::Routine PanelFastJoinEvent::SetupJoinRace() { return SetupJoin(true); }

engine::Routine PanelFastJoinEvent::SetupJoinTour() { return SetupJoin(false); }

engine::Routine PanelFastJoinEvent::SetupJoin(bool race) {
  co_await engine::NextFrame{};
  // Hidden before the wait, so the button cannot be pressed again while the routine is polling.
  if (engine::Button* join = btFastJoin.get()) join->gameObject().SetActive(false);
  while (!Started(race)) co_await engine::NextFrame{};
  // The save data is looked up after the wait, not held across frames.
  if (SaveData* data = DataManager::LiveData()) {
    // The player's own row keeps its picture. A rival whose skin is not in the catalogue gets an
    // empty one.
    for (PlayerRecord& row : race ? data->playerRaces : data->playerTours)
      if (row.playerID != data->userID) row.playerSprite = SkinPicture(row.anim);
  }
  co_await engine::WaitSeconds{kJoinedSeconds};
  HidePanelFastJoin();
  TextAlert::Ins(context()).PushAlert(race ? "Zidud Race joined success!" : "Balloon Race joined success!");
}

}  // namespace game
