/*
 * Shows one of three level-start banners, then closes by itself. Enabling the popup picks the
 * banner from the saved level and schedules a delayed call, which runs Close and after it the
 * one-shot end_action. Close lifts the play block, hides the popup and decides what follows: the
 * hourglass tutorial or, as the step and the chosen boosts allow, the countdown. The builder makes
 * the popup's root its popupGO, so hiding it lets the next activation run OnEnable again.
 */
#include "game/ui/popups/popup_warning.h"

#include <utility>

#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/board/game_play.h"
#include "game/board/level.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/elements/tutorial_item_in_game_control.h"
#include "game/events/win_streak_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/popups/level_screen_access.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_terms.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// The hourglass tutorial is laid out for a board seen at this orthographic size.
constexpr float kTutorialCameraSize = 5.25f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* live = object.get()) live->SetActive(active);
}

void SetScale(const engine::Ref<engine::GameObject>& object, float scale) {
  if (engine::GameObject* live = object.get()) live->transform().SetLocalScale({scale, scale, 1});
}

bool StartingBoostChosen() {
  const WinStreakManager* streak = WinStreakManager::ins.get();
  return streak && (streak->starting_lightning > 0 || streak->starting_houseGlass > 0);
}

// The board's hourglass tutorial, fitted to the camera, while the board stays blocked.
void ShowHourglassTutorial(engine::Context& context) {
  GamePlay* board = GamePlay::instance.get();
  engine::GameObject* tutorial = board ? board->obj_tutHourGlass.get() : nullptr;
  if (!tutorial) return;
  tutorial->SetActive(true);
  const engine::Camera* camera = engine::Camera::main(context);
  // At orthographic size 7 the factor is 5.25 / 7 = 0.75; a missing camera or a size of 0 leaves
  // it at 1. Scale and position take the same factor, so size and offset stay in proportion.
  const float fit = camera && camera->orthographicSize > 0 ? kTutorialCameraSize / camera->orthographicSize : 1;
  engine::Transform& place = tutorial->transform();
  place.SetLocalScale(place.localScale() * fit);
  place.SetPosition(place.position() * fit);
  board->blockPlay = true;
}

}  // namespace

void PopupWarning::OnEnable() {
  const SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  // The save counts levels from 0, the level rules from 1: saved level 19 is asked about as 20,
  // and no save as 1.
  const int number = data ? data->level + 1 : 1;
  const bool veryHard = central && central->IsVeryHardLevel(number);
  const bool stepOne = !data || !data->isNextLevel;
  // Exactly one banner ends up active. A very hard level shows its own banner on step 1 and the
  // hard one on step 2; a plain hard level shows the hard one on both. Without a game manager the
  // normal one shows.
  SetActive(obj_very, veryHard && stepOne);
  SetActive(obj_hard, (veryHard && !stepOne) || (!veryHard && central && central->IsHardLevel(number)));
  SetActive(obj_bthg, !veryHard && !(central && central->IsHardLevel(number)));
  const auto* ui = context().GetSubsystem<engine::Ui>();
  if (ui && ui->aspect() > kWideAspect) {
    // Set, not multiplied, so reopening does not enlarge them further.
    SetScale(obj_bthg, kWideScale);
    SetScale(obj_hard, kWideScale);
  }
  if (popupGO) popupGO->SetActive(true);
  context().tweens().DelayedCall(kShowSeconds, [this] {
    Close();
    // The action is taken out of the member before it runs, so it may set a new one without that
    // being wiped.
    if (end_action) std::exchange(end_action, nullptr)();
  }).SetTarget(*this);
}

bool PopupWarning::IsDue(const GameManager& central, int number) {
  return central.IsWarningLevel(number) || central.IsHardLevel(number) || central.IsVeryHardLevel(number);
}

void PopupWarning::Close() {
  FormGame* screen = LevelScreen();
  if (screen) screen->isBlockPlay = false;
  if (popupGO) popupGO->SetActive(false);
  const SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  if (!data) return;
  const bool challenge = central && central->isChallenge;
  // The tutorial takes the countdown's place here, and it blocks the board again after the
  // screen's own block was lifted above.
  if (!data->doneTutWinStreakIngame && data->level == kStreakTutorialLevel && data->winStreak > 0 && !challenge) {
    ShowHourglassTutorial(context());
    return;
  }
  if (StartingBoostChosen()) {
    // With a starting boost the countdown begins here on step 1 only; on step 2 this method starts
    // neither countdown nor tutorial.
    if (!data->isNextLevel) StartLevelCountdown();
    return;
  }
  StartLevelCountdown();
  TutorialItemInGameControl* tutorials = TutorialItemInGameControl::instance.get();
  // Strictly above 20: the first saved level checked is 21, which is level number 22.
  if (data->isNextLevel && data->level > kTutorialsAbove && tutorials)
    if (Level* level = Level::Instance.get()) tutorials->CheckTutorial(*level);
}

namespace {

// The banner: above the screen's middle, clear of the board's centre.
constexpr kit::Placement kBanner{{0.5f, 0.5f}, {0, 60}, {240, 96}};
constexpr engine::Vec2 kBannerTextSize{216, 72};

}  // namespace

PopupWarning& BuildPopupWarning(engine::Context& context, engine::Transform& parent) {
  engine::RectTransform& root = kit::AddStretched(context, "PopupWarning", parent);
  auto& warning = root.gameObject().AddComponent<PopupWarning>();
  warning.popupGO = &root.gameObject();
  // The three banners share one placement, so they would cover one another if OnEnable left more
  // than one active.
  const auto banner = [&](const char* name, const char* term, engine::Color fill, engine::Color rim) {
    kit::RoundedBox& box = kit::AddBox(context, name, root.transform(), kBanner, fill, rim);
    kit::AddTermLabel(context, "Text", box.transform(), kit::Sized(kBannerTextSize), term, kit::type::kTitle,
                      kit::palette::kTextLight);
    box.gameObject().SetActive(false);
    return &box.gameObject();
  };
  warning.obj_bthg = banner("Warning", "warning_level", kit::palette::kSecondary, kit::palette::kSecondaryEdge);
  warning.obj_hard = banner("Hard", "warning_hard", kit::palette::kPurple, kit::palette::kInk);
  warning.obj_very = banner("VeryHard", "warning_very_hard", kit::palette::kClose, kit::palette::kCloseEdge);
  root.gameObject().SetActive(false);
  return warning;
}

}  // namespace game
