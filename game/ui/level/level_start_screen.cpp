/*
 * Builds the level scene's start screen, its lives popup and the replay intro on one canvas layer,
 * and stores the screen and the intro in the HUD, where its replay code looks for them.
 */
#include "game/ui/level/level_start_screen.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/form_game_2.h"
#include "game/ui/level/popup_intro_replay.h"
#include "game/ui/level_start_gate.h"
#include "game/ui/popups/popup_life.h"
#include "game/ui/popups/popup_win_streak.h"
#include "game/ui/popups/scene_popups.h"

namespace game {

void AddLevelStartScreen(engine::Context& context, FormGame_2& hud) {
  // Over the end-of-level popups: a retry opens it from the lose popup.
  engine::RectTransform& layer = engine::CreateUiElement(context, "LevelStartScreen", nullptr);
  // One below the order of the store's canvas, so the shop draws over this layer.
  layer.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kPopupCanvasOrder - 1);
  PopupWinStreak& screen = BuildPopupWinStreak(context, layer.transform(), LevelStartFrom::Game);
  engine::Ref<Popup_Life> lives = &BuildPopupLife(context, layer.transform());
  screen.openLives = [lives] {
    if (lives) lives->Open("StartGame");
  };
  // ReopenStartScreen activates this object; while it is null, Replay reloads the scene instead.
  hud.popupWinStreak = &screen.gameObject();
  hud.obj_popupIntroReplay = &BuildPopupIntroReplay(context, layer.transform(), hud);
}

}  // namespace game
