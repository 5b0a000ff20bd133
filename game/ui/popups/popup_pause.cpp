/*
 * Runs the level's pause popup, from blocking the board when it is enabled to one of three ways
 * out. Continue resumes the level screen, hides the popup and lifts the block after a short delay.
 * BackHome and Retry first pass TakeExit, then book the failure, take a life and change the scene
 * once the interstitial step calls back. The leaving_ flag ties these together: the first exit
 * sets it and only the next OnEnable clears it.
 */
#include "game/ui/popups/popup_pause.h"

#include "engine/core/context.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/analytics/analytics_service.h"
#include "game/board/game_play.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/popups/level_screen_access.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_terms.h"
#include "game/ui/popups/level_exit.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

void PressAnalytics(const char* button) {
  Analytics().button_press(button, "scene_pause", "gameplay");
}

// What both exits book before they leave: the failure, the attempt's marks and one life.
void BookExit() {
  // The failure is sent first, with the duration and retries read before ClearAttempt wipes the
  // attempt's marks.
  level_exit::SendLevelFail(level_exit::PlayDuration(), level_exit::Retries());
  level_exit::ClearAttempt();
  if (GameConfig* config = GameConfig::instance.get()) config->eventBracketCount = 0;
}

// Kept apart from BookExit, so an exit has to call both.
void TakeLife() {
  if (GameManager* central = GameManager::instance.get()) central->ReduceLife(true);
}

void ChangeScene(Scene scene) {
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(scene);
}

}  // namespace

// Reads the object's own active flag, not that of its parents; an empty popupGO counts as not
// shown.
bool PopupPause::IsShown() const { return popupGO && popupGO->activeSelf(); }

void PopupPause::OnEnable() {
  leaving_ = false;
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = true;
  const SaveData* data = DataManager::LiveData();
  // Only ever hides the offer: with no save data loaded, or a hint not yet opened, hintGO keeps
  // the state it had.
  if (engine::GameObject* hint = hintGO.get(); hint && data && data->isOpenHint) hint->SetActive(false);
}

bool PopupPause::TakeExit() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void PopupPause::Continue() {
  PressAnalytics("btn_continue_game");
  PlayClickFeedback();
  Close();
}

void PopupPause::Close() {
  // The countdown restarts at once, so it already runs during the 0.2 s in which taps are still
  // held back.
  if (FormGame* screen = LevelScreen()) screen->ResumeGame();
  if (popupGO) popupGO->SetActive(false);
  // The tap that closed the popup must not reach the board under it.
  context().tweens().DelayedCall(kUnblockDelay, [] { BlockLevelPlay(false); });
}

void PopupPause::BackHome() {
  if (!TakeExit()) return;
  PressAnalytics("btn_back_home");
  BookExit();
  PlayClickFeedback();
  TakeLife();
  // The failure and the life are booked before the interstitial, so they count even if the
  // callback never comes. The callback captures nothing and looks the managers up when it runs, so
  // it does not depend on this popup.
  level_exit::AfterInterstitial("back_home", [] {
    if (GameManager* central = GameManager::instance.get()) central->winReward = 0;
    ChangeScene(Scene::Home);
  });
}

void PopupPause::Retry() {
  if (!TakeExit()) return;
  PlayPopupClickFeedback();
  BookExit();
  TakeLife();
  level_exit::AfterInterstitial("retry", [] { ChangeScene(Scene::Game); });
}

void PopupPause::CloseHint() {
  if (popupGO) popupGO->SetActive(false);
}

namespace {

// Three buttons of 56 with two gaps of 14 take 196, and the top inset makes 208 of the 330 height;
// the rest is left to the frame.
constexpr engine::Vec2 kPanelSize{300, 330};
constexpr engine::Vec2 kButtonSize{220, 56};
constexpr float kButtonGap = 14;
constexpr float kTopInset = 12;

}  // namespace

PopupPause& BuildPopupPause(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = AddLevelPopupFrame(context, parent, "PopupPause", "", kPanelSize);
  kit::UseTerm(*frame.title, "pause_title");
  engine::GameObject& root = frame.root->gameObject();
  auto& pause = root.AddComponent<PopupPause>();
  pause.popupGO = &root;
  const kit::Column content =
      kit::AsColumn(*frame.content, {.spacing = kButtonGap, .padding = {0, 0, kTopInset, 0}, .size = kit::StackSize::Placed});
  const auto button = [&](const char* name, const char* term, kit::ButtonStyle style) {
    return kit::AddTermButton(context, content, {name, term, style, kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)});
  };
  // The handlers outlive this function, so they capture the component and none of the locals.
  button("Continue", "pause_continue", kit::ButtonStyle::Primary)
      .button->onClick.AddListener([&pause] { pause.Continue(); });
  button("Retry", "pause_retry", kit::ButtonStyle::Secondary).button->onClick.AddListener([&pause] { pause.Retry(); });
  button("Home", "pause_home", kit::ButtonStyle::Secondary).button->onClick.AddListener([&pause] { pause.BackHome(); });
  // No level has a hint picture yet: the pause popup offers no hint (hintGO stays empty).
  frame.closeButton->onClick.AddListener([&pause] { pause.Continue(); });
  return pause;
}

}  // namespace game
