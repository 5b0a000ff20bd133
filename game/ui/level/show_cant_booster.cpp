/*
 * Answers a tap on a booster that cannot be used, with either the buy popup or a short toast. The
 * three click handlers differ only in booster and text and meet in Refuse, which chooses. The
 * toast has one pill and one routine that later hides it, so each new toast first stops the
 * routine and tweens of the one before.
 */
#include "game/ui/level/show_cant_booster.h"

#include "engine/core/context.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/form_game_2.h"
#include "game/ui/level/booster_catalogue.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/level/popup_buy_booster.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

constexpr float kToastWidth = 200;
constexpr float kToastHeight = 50;

// The fade starts from the group's current alpha, and is bound to the group so that KillTarget can
// stop it.
void Fade(engine::Context& context, engine::CanvasGroup& group, float to) {
  context.tweens().Float(group.alpha, to, ShowCantBooster::kFadeSeconds, [&group](float a) { group.alpha = a; })
      .SetTarget(group);
}

}  // namespace

void ShowCantBooster::Btn_clickCantUndo() { Refuse(FormGame_2::kUndo, "No actions to undo!"); }
void ShowCantBooster::Btn_clickCantHammer() { Refuse(FormGame_2::kHammer, "No wood to break!"); }
void ShowCantBooster::Btn_clickCantKey() { Refuse(FormGame_2::kAddHole, "No hole to unlock!"); }

void ShowCantBooster::Refuse(std::int32_t booster, const char* text) {
  FormGame_2* hud = LevelHud();
  // During a revive unscrew the tap is dropped before any click feedback.
  if (hud && hud->usingReviveUnscrew) return;
  PlayClickFeedback();
  SaveData* data = DataManager::LiveData();
  const bool challenge = GameManager::Exists() && GameManager::instance->isChallenge;
  // In a challenge, or without save data, even an empty stock leads to the toast.
  if (data && BoosterStock(*data, booster) <= 0 && !challenge) {
    if (PopupBuyBooster* buy = hud ? hud->popupBuyBooster.get() : nullptr) buy->Open(booster);
    return;
  }
  ShowToast(text);
}

void ShowCantBooster::ShowToast(std::string text) {
  // Without this, a toast shown 1.5 s after another would start to fade after only 0.5 s, on the
  // old routine's timer.
  StopRoutine(running_);
  engine::RectTransform* pill = toast.get();
  engine::CanvasGroup* group = toastGroup.get();
  if (!pill || !group) return;
  context().tweens().KillTarget(*pill);
  context().tweens().KillTarget(*group);
  pill->gameObject().SetActive(true);
  pill->SetSizeDelta({kToastWidth, 0});
  context()
      .tweens()
      .Float(0, kToastHeight, kFadeSeconds, [pill](float h) { pill->SetSizeDelta({kToastWidth, h}); })
      .SetTarget(*pill);
  group->alpha = 0;
  Fade(context(), *group, 1);
  if (engine::UiText* shown = label.get()) shown->text = std::move(text);
  running_ = StartRoutine(ie_waitToRemove());
}

// The 2 s include the 0.3 s fade-in, which starts at the same time; the pill is switched off at
// about 2.3 s, once the fade-out is done.
engine::Routine ShowCantBooster::ie_waitToRemove() {
  co_await engine::WaitSeconds{kShowSeconds};
  if (engine::CanvasGroup* group = toastGroup.get()) Fade(context(), *group, 0);
  co_await engine::WaitSeconds{kFadeSeconds};
  if (engine::RectTransform* pill = toast.get()) pill->gameObject().SetActive(false);
}

}  // namespace game
