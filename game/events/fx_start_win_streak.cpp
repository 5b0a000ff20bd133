/*
 * Animates win-streak boosters and adds their seconds to the level clock. PlayFX is the opening
 * sequence: it blocks play and input, shows the icons, flies the hourglass to the clock and then
 * lifts the blocks. PlayFXHourGlass sends a small hourglass from a point in the world while play
 * goes on. Both are routines in which screens and objects may vanish during a wait, so the level
 * screen is looked up again before its later uses.
 */
#include "game/events/fx_start_win_streak.h"

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/box_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/board/game_play.h"
#include "game/board/level.h"
#include "game/core/data_manager.h"
#include "game/elements/tutorial_item_in_game_control.h"
#include "game/events/win_streak_ingame.h"
#include "game/events/win_streak_manager.h"
#include "game/level/level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

FormGame* LevelScreen() {
  UIManager* shell = UIManager::instance.get();
  return shell ? shell->formGame.get() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void ScaleTo(const engine::Ref<engine::GameObject>& icon, float scale, engine::Ease ease) {
  if (engine::GameObject* o = icon.get()) engine::DOScale(o->transform(), scale, FXStartWinStreak::kPop).SetEase(ease);
}

void BlockInput(bool blocked) {
  if (UIManager* shell = UIManager::instance.get()) blocked ? shell->BlockInput() : shell->UnblockInput();
}

// The clock gains an hourglass's seconds.
void AddSeconds(FormGame& screen) {
  // Both totals grow by the same amount. Callers must call SetupCountTime afterwards to set the
  // count up with the new time.
  constexpr auto kSeconds = static_cast<std::int32_t>(WinStreakIngame::kHourGlassSeconds);
  screen.timePerLevel += kSeconds;
  screen.sumTime += kSeconds;
}

}  // namespace

// Fades from the present alpha, so a fade that starts during another one does not jump. The tween
// holds a Ref and looks the image up at each step, as the image may be gone before the fade ends.
void FXStartWinStreak::FadeDimmer(float alpha) {
  engine::UiImage* dimmer = img_bg.get();
  if (!dimmer) return;
  engine::Ref<engine::UiImage> target = dimmer;
  context()
      .tweens()
      .Float(dimmer->color.a, alpha, kDimSeconds,
             [target](float a) {
               if (engine::UiImage* image = target.get()) image->color.a = a;
             })
      .SetTarget(*dimmer);
}

// Moves x and y in separate tweens, with an ease of its own for y, and leaves the depth alone.
// Without a clock nothing moves but the wait remains, so the caller's timing stays the same.
engine::Routine FXStartWinStreak::FlyToClock(engine::Transform& icon) {
  if (const engine::Transform* clock = trans_clock.get()) {
    const engine::Vec3 end = clock->position();
    engine::DOMoveX(icon, end.x, kFlight);
    engine::DOMoveY(icon, end.y, kFlight).SetEase(engine::Ease::InQuad);
  }
  co_await engine::WaitSeconds{kFlight};
}

engine::Routine FXStartWinStreak::PlayFX(bool lightning) {
  WinStreakManager* streak = WinStreakManager::ins.get();
  FormGame* screen = LevelScreen();
  GamePlay* board = GamePlay::instance.get();
  // Both choices are fixed at the start, so the whole sequence follows one set of icons even if
  // the counters change during a wait.
  const bool hourGlass = streak && streak->starting_houseGlass > 0;
  const bool withLightning = lightning && streak && streak->starting_lightning > 0;
  // Four separate blocks go up here: the screen, the streak's flag, the board and input. Each has
  // its release at the end of this routine, so an early return in between would leave the game
  // blocked.
  if (screen) screen->isBlockPlay = true;
  if (streak) streak->playingStartingBooster = true;
  if (board) board->blockPlay = true;
  BlockInput(true);
  // The row has to be on while the icons are shown, so that it can lay them out before it is
  // switched off below.
  if (engine::BoxLayoutGroup* row = horizontalLayoutGroup.get()) row->SetEnabled(true);
  if (hourGlass) {
    Show(icon_hourGlass, true);
    Show(icon_lightning, false);
  }
  if (withLightning) {
    Show(icon_lightning, true);
    Show(icon_hourGlass, hourGlass);
  }
  if ((hourGlass || withLightning) && screen) screen->PauseGame();
  co_await engine::WaitSeconds{kIconsAlone};

  // The icons leave the row: from here on they scale and fly on their own.
  if (engine::BoxLayoutGroup* row = horizontalLayoutGroup.get()) row->SetEnabled(false);
  FadeDimmer(kDimAlpha);
  co_await engine::WaitSeconds{kAfterDim};
  if (withLightning) {
    ScaleTo(icon_lightning, 1, engine::Ease::OutBack);
    // Lasts as long as the tween just started, so the next icon begins only when this one has
    // finished.
    co_await engine::WaitSeconds{kPop};
  }
  if (hourGlass) {
    ScaleTo(icon_hourGlass, 1, engine::Ease::OutBack);
    co_await engine::WaitSeconds{kPop};
  }
  co_await engine::WaitSeconds{kHold};
  if (withLightning) {
    // Lightning ends here by shrinking to nothing; the hourglass stays in view for its flight.
    ScaleTo(icon_lightning, 0, engine::Ease::InBack);
    co_await engine::WaitSeconds{kPop};
  }
  FadeDimmer(0);
  if (engine::GameObject* icon = hourGlass ? icon_hourGlass.get() : nullptr) {
    ScaleTo(icon_hourGlass, kSmallScale, engine::Ease::InBack);
    co_await engine::WaitSeconds{kPop};
    co_await FlyToClock(icon->transform());
    // Only the picture goes at arrival. The object itself stays active until the delayed call
    // below hides it.
    if (auto* picture = icon->GetComponent<engine::UiImage>()) picture->SetEnabled(false);
    // Looked up again after the waits, since the pointer from the start may no longer be valid.
    // The seconds are added before the clock is set up again, so the setup sees the new total.
    screen = LevelScreen();
    if (screen) {
      AddSeconds(*screen);
      screen->SetupTimeAgain();
      screen->SetupCountTime();
    }
    if (engine::Animator* text = hourGlassText_animator.get()) text->Play(kPlusState);
    co_await engine::WaitSeconds{kAfterArrival};
    // The delayed call holds a Ref, not the pointer: if the icon is gone by then, Show does
    // nothing.
    engine::Ref<engine::GameObject> hidden = icon;
    context().tweens().DelayedCall(*this, kHideAfter, [hidden] { Show(hidden, false); }, false);
  }

  // Screen and board are fetched afresh, because several waits have passed since they were
  // blocked.
  screen = LevelScreen();
  board = GamePlay::instance.get();
  if (screen) {
    screen->isBlockPlay = false;
    screen->SetupCountTime();
  }
  if (board) board->blockPlay = false;
  if (screen) screen->ResumeGame();
  BlockInput(false);
  // Runs after the blocks are lifted, and the tutorial check comes last, once the streak's playing
  // flag is cleared.
  Level* level = Level::Instance.get();
  if (level) level->BurnStarting();
  streak = WinStreakManager::ins.get();
  if (streak) streak->playingStartingBooster = false;
  const SaveData* data = DataManager::LiveData();
  TutorialItemInGameControl* tutorials = TutorialItemInGameControl::instance.get();
  if (data && data->level > LevelManager::kElementTutorialsAbove && tutorials && level) tutorials->CheckTutorial(*level);
  // Spent on the first step only.
  if (streak) streak->starting_houseGlass = 0;
}

engine::Routine FXStartWinStreak::PlayFXHourGlass(float x, float y, float z) {
  engine::GameObject* view = nullptr;
  // An inactive view counts as free. Making it active below takes it out of the pool, and hiding
  // it at the end gives it back.
  for (const auto& ref : fxHourGlass)
    if (engine::GameObject* candidate = ref.get(); candidate && !candidate->activeSelf()) {
      view = candidate;
      break;
    }
  // Every small hourglass in the air: this one brings no time.
  if (!view) co_return;
  // Held as a Ref and tested after the waits that follow; if the view disappears on the way, the
  // routine ends before any seconds are added.
  engine::Ref<engine::GameObject> held = view;
  // The moving part is the second child, so at least two children are needed before index 1 may be
  // read.
  engine::Transform* flying = view->transform().childCount() > 1 ? view->transform().GetChild(1) : nullptr;
  if (flying) flying->gameObject().SetActive(true);
  view->SetActive(true);
  // From the plate's place on the board to the same place on the screen's canvas.
  const engine::Camera* camera = engine::Camera::main(context());
  auto* parent = view->transform().parent() ? view->transform().parent()->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  // Goes from world to screen to the parent's own coordinates, which the anchored position needs.
  // Without a camera or parent the flight starts from wherever the view was left.
  if (camera && parent)
    if (auto* rect = view->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition(parent->ScreenToLocalPoint(camera->WorldToScreenPoint({x, y, z}).xy()));
  view->transform().SetLocalScale({0, 0, 1});
  engine::DOScale(view->transform(), kSmallScale, kSmallGrow);
  co_await engine::WaitSeconds{kSmallGrow};
  if (!held) co_return;
  co_await FlyToClock(held->transform());
  if (!held) co_return;
  if (flying) flying->gameObject().SetActive(false);
  if (engine::Animator* text = hourGlassText_animator.get()) text->Play(kPlusState);
  FormGame* screen = LevelScreen();
  // The countdown is stopped before the seconds go in and set up again a frame after, so the clock
  // is not counting down while its totals change. The screen is looked up anew after each wait.
  if (screen) screen->StopCountdown();
  for (int i = 0; i < 3; ++i) co_await engine::EndOfFrame{};
  screen = LevelScreen();
  if (screen) AddSeconds(*screen);
  co_await engine::NextFrame{};
  screen = LevelScreen();
  if (screen) screen->SetupCountTime();
  co_await engine::WaitSeconds{kSmallStay};
  Show(held, false);
}

}  // namespace game
