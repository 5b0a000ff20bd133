#pragma once
// The scene shell: one per scene. It keeps the scene's controllers, changes
// scene behind a cover, uncovers the screen when its scene arrives and owns
// the full-screen input blocker that popups and transitions raise.

#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"
#include "game/ui/scenes.h"

namespace game {

class BlockInputControl;
class FormChallenge;
class FormGame;
class FormGame_2;
class FormHome;
class FormLoading;

class UIManager final : public SingletonComponent<UIManager> {
 public:
  /// Seconds the closing cover plays before the next scene loads.
  static constexpr float kCoverCloseSeconds = 0.5f;
  /// Seconds the opening cover plays before it is hidden.
  static constexpr float kCoverOpenSeconds = 0.7f;
  /// Seconds of game time after the last block at which the Home scene's blocker lifts itself.
  static constexpr float kHomeBlockSeconds = 10;
  /// The animated cover's states.
  static constexpr const char* kCoverShow = "fade2_show";
  static constexpr const char* kCoverHide = "fade2_hide";

  /// The controllers of this scene; empty where the scene has none.
  engine::Ref<FormLoading> formLoading;
  engine::Ref<FormHome> formHome;
  engine::Ref<FormGame> formGame;
  engine::Ref<FormGame_2> formGame_2;
  engine::Ref<FormChallenge> formChallenge;

  /// The plain fade: a full-screen group faded in over timeFadeOut and out over timeFadeIn.
  engine::Ref<engine::CanvasGroup> fadePanel;
  float timeFadeOut = 0.5f;
  float timeFadeIn = 0.5f;
  /// The animated cover, with the states "fade2_show" (closes) and "fade2_hide" (opens).
  engine::Ref<engine::Animator> fade2;
  /// Shown on the run's first request for the Game scene.
  engine::Ref<engine::GameObject> loadGameGO;
  /// The full-screen input blocker.
  engine::Ref<engine::GameObject> objBlockInput;
  /// The Home blocker's running auto-clear, or empty.
  engine::RoutineHandle _IECheckUnBlockUI;
  /// A blocker that lifts itself 3 s after each raise (set in the scene).
  engine::Ref<BlockInputControl> blockInputControl;
  /// The seasonal effect over the scene.
  engine::Ref<engine::GameObject> snowVfx;
  /// Labels of the scene's booster counts; empty with the shell.
  std::vector<engine::Ref<engine::UiText>> allBoosterText;
  /// The quest list's go-to button opened another popup, which reopens the list when it closes.
  bool fromQuest = false;

  /// Leaves this scene for `newScene` behind a cover; returns at once, the load comes when the cover has closed.
  /// `step2` takes the plain fade (no caller passes true).
  void ChangeScene(Scene newScene, bool step2 = false);
  /// Raises the input blocker; in the Home scene it lifts itself 10 s after the last call.
  void BlockInput();
  /// Lowers the input blocker (one call undoes any number of blocks).
  void UnblockInput();
  /// The blocker is up.
  bool IsInputBlocked() const;
  /// Hides the seasonal effect.
  void ResetVfx();

  /// The arrival: uncovers the screen.
  void Start() override;

 private:
  void LoadScene(Scene scene);
  void ShowFadePanel(float alpha);
  /// Fades the plain panel to `alpha` and hides it when it reaches 0.
  engine::Tween FadePanelTo(float alpha, float seconds);
  void PlainUncover();
  engine::Routine IEUncoverGame();
  engine::Routine IEHideCover();
  engine::Routine IECheckUnBlockUI();
};

}  // namespace game
