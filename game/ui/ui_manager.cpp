/*
 * Takes the screen from one scene to the next: ChangeScene closes a cover and then loads, and
 * Start in the arriving scene opens one. Which cover is used passes through GameManager's
 * fadingStep2 flag, set on leaving, then read and cleared on arriving. A scene with a formGame
 * uncovers in a routine that waits for the level, while other scenes uncover at once. The input
 * blocker works apart from this, with a timed release in the Home scene.
 */
#include "game/ui/ui_manager.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/util/log.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/timer.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/store/qa_manager.h"
#include "game/ui/form_game.h"

#if NEMBRIX_MARKETING_BUILD
#include "game/tools/cheat/debug_panel.h"
#endif

namespace game {
namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

// ---- Leaving ----

void UIManager::ChangeScene(Scene newScene, bool step2) {
  // What animates in this scene stops here, completions included: they belong to the scene that goes.
  context().tweens().KillAll();
  GameConfig* config = GameConfig::instance.get();
  // isLoadGame latches here, so loadGameGO appears for the first Game request and later requests
  // skip it.
  if (newScene == Scene::Game && config && !config->isLoadGame) {
    config->isLoadGame = true;
    SetShown(loadGameGO.get(), true);
  }
  if (step2) {
    // The flag is set even when there is no fadePanel to close with, since the arriving scene has
    // a panel of its own to open.
    if (GameManager* central = GameManager::instance.get()) central->fadingStep2 = true;
    if (fadePanel) {
      ShowFadePanel(0);
      // The load hangs on the tween's completion, so the scene changes once the panel is opaque.
      // This tween has to be created after the KillAll above, or it would be killed and the load
      // would never come.
      FadePanelTo(1, timeFadeOut).OnComplete(*this, [this, newScene] { LoadScene(newScene); });
      return;
    }
    LoadScene(newScene);
    return;
  }
  if (fade2) {
    fade2->gameObject().SetActive(true);
    fade2->Play(kCoverShow);
  }
  // Scheduled whether or not fade2 exists, so without an animated cover the load still comes 0.5 s
  // after the call.
  Timer::Schedule(*this, kCoverCloseSeconds, [this, newScene] { LoadScene(newScene); });
}

void UIManager::LoadScene(Scene scene) { context().scenes().LoadScene(SceneName(scene)); }

// ---- Arriving ----

void UIManager::Start() {
#if NEMBRIX_MARKETING_BUILD
  ApplyHidingUI(*this);
#endif
  // An ad or the app's pause may have left the sound down or paused.
  if (auto* audio = context().GetSubsystem<engine::Audio>()) {
    audio->SetVolume(engine::AudioChannel::kMusic, 1);
    audio->SetVolume(engine::AudioChannel::kEffects, 1);
  }
  // Having a formGame is what selects the uncovering that waits for a level.
  if (formGame) StartRoutine(IEUncoverGame());
  else PlainUncover();
  if (QAManager* offers = QAManager::instance.get()) offers->CheckBannerHeight();
}

void UIManager::ShowFadePanel(float alpha) {
  fadePanel->alpha = alpha;
  fadePanel->gameObject().SetActive(true);
}

// The tween dies with the panel, so it never touches a panel that is gone.
engine::Tween UIManager::FadePanelTo(float alpha, float seconds) {
  engine::CanvasGroup& panel = *fadePanel;
  // The fade starts from the panel's current alpha, so callers use ShowFadePanel first to set the
  // starting value and activate the panel.
  return context()
      .tweens()
      .Float(panel.alpha, alpha, seconds, [&panel](float value) { panel.alpha = value; })
      .SetTarget(panel.gameObject())
      .OnComplete([&panel, alpha] {
        if (alpha <= 0) panel.gameObject().SetActive(false);
      });
}

void UIManager::PlainUncover() {
  GameManager* central = GameManager::instance.get();
  if (central && central->fadingStep2) {
    // Cleared before the panel is checked, so a scene without a panel does not pass the flag on to
    // the next arrival.
    central->fadingStep2 = false;
    if (!fadePanel) return;
    ShowFadePanel(1);
    FadePanelTo(0, timeFadeIn);
    return;
  }
  if (!fade2) return;
  fade2->gameObject().SetActive(true);
  fade2->Play(kCoverHide);
  StartRoutine(IEHideCover());
}

namespace {

// The Game scene's cover waits for this: its level step built, or no level to build (the no-internet popup).
bool GameReadyToUncover() {
  const LevelManager* levels = LevelManager::instance.get();
  return CreateLevelManager::StepReady() || (levels && levels->NoLevelLoaded());
}

}  // namespace

// The Game scene stays covered until its first level step is built, however long that takes.
engine::Routine UIManager::IEUncoverGame() {
  GameManager* central = GameManager::instance.get();
  if (central && central->fadingStep2) {
    central->fadingStep2 = false;
    if (!fadePanel) co_return;
    ShowFadePanel(1);
    co_await engine::WaitUntil{GameReadyToUncover};
    FadePanelTo(0, timeFadeIn);
    co_return;
  }
  if (!fade2) co_return;
  fade2->gameObject().SetActive(true);
  co_await engine::WaitUntil{GameReadyToUncover};
  co_await engine::NextFrame{};
  // Checked again because the waits span frames and the cover may have gone in the meantime.
  if (!fade2) co_return;
  fade2->Play(kCoverHide);
  co_await IEHideCover();
}

engine::Routine UIManager::IEHideCover() {
  // Waits in real time, so a slowed or stopped game clock does not keep the open cover on screen.
  co_await engine::WaitRealSeconds{kCoverOpenSeconds};
  if (fade2) fade2->gameObject().SetActive(false);
}

void UIManager::ResetVfx() { SetShown(snowVfx.get(), false); }

// ---- Input blocker ----

void UIManager::BlockInput() {
  SetShown(objBlockInput.get(), true);
  engine::log::Debug("Block");
  // Outside Home no countdown starts, and the blocker stays up until something lowers it.
  if (context().scenes().NameOf(context().scenes().activeScene()) != SceneName(Scene::Home)) return;
  // The earlier countdown must stop first: blocks at 0 s and 6 s lift at 16 s, where the first
  // countdown would have lifted them at 10 s.
  StopRoutine(_IECheckUnBlockUI);
  _IECheckUnBlockUI = StartRoutine(IECheckUnBlockUI());
}

engine::Routine UIManager::IECheckUnBlockUI() {
  co_await engine::WaitSeconds{kHomeBlockSeconds};
  SetShown(objBlockInput.get(), false);
}

void UIManager::UnblockInput() { SetShown(objBlockInput.get(), false); }

// A blocker that is itself active but sits under an inactive parent counts as down.
bool UIManager::IsInputBlocked() const { return objBlockInput && objBlockInput->activeInHierarchy(); }

}  // namespace game
