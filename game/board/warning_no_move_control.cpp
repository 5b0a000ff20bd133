/*
 * Runs one endless routine that polls the level's free holes and looks for a dead end. OnEnable
 * and ResetCheckHole both stop the running routine before starting another, so two loops never
 * compete. A confirmed dead end goes through ShowWarning, while CheckLogicShowGoldAndAds is a
 * separate way in with its own once-only flag; both end in LogicShow, which slides the offer
 * button in. TurnOffOfferBooster and SlideBack undo that slide, measured from the rest position
 * recorded in Start.
 */
#include "game/board/warning_no_move_control.h"

#include <string>
#include <utility>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/hole_availability.h"
#include "game/board/level.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

// Plates closer than this to a hole's centre lie over it.

void Tell(BoosterChange change) {
  if (GamePlay* board = GamePlay::instance.get()) board->OnBoosterStateChanged.Invoke(change);
}

bool HasLevel() {
  const LevelManager* manager = LevelManager::instance.get();
  return manager && manager->currentLevel;
}

}  // namespace

void WarningNoMoveControl::Start() {
  if (const engine::Transform* button = buttonAdsUndo.get()) {
    const engine::Vec3 at = button->localPosition();
    // Both slides aim at targets computed from this stored position, not from where the button
    // happens to be, so repeated or interrupted slides do not drift.
    startPosBtn = {at.x, at.y, at.z};
  }
  ShowPrice();
}

void WarningNoMoveControl::ShowPrice() {
  if (!GameManager::Exists()) return;
  const CostOfferBooster& costs = GameManager::instance->costOfferBooster;
  for (auto [label, cost] : {std::pair{txt_costUnscrew.get(), costs.costUnscrew}, std::pair{txt_costHammer.get(), costs.costHammer},
                             std::pair{txt_costUndo.get(), costs.costUndo}})
    if (label) label->text = std::to_string(cost);
}

void WarningNoMoveControl::OnEnable() {
  StopAllRoutines();
  StartRoutine(IECheckHole(kFirstDelay));
}

void WarningNoMoveControl::ResetCheckHole() {
  StopAllRoutines();
  StartRoutine(IECheckHole(kResetDelay));
}

// Players below the rule's level get no offer, and buyers are left out only when the rule sets
// useIapVariable. The once-only flag lives on the game manager, not on this component, and is set
// just before the offer is shown.
void WarningNoMoveControl::CheckLogicShowGoldAndAds(bool show) {
  GameManager* central = GameManager::instance.get();
  const SaveData* data = DataManager::LiveData();
  if (!central || !data || !central->boosterAdsRemote.isOn || !show) return;
  const booster_ads_remote& rule = central->boosterAdsRemote;
  if (data->level < rule.level) return;
  if (rule.useIapVariable && (data->isIAP || data->isIAPUser)) return;
  if (central->showAdsUnscrew) return;
  central->showAdsUnscrew = true;
  LogicShow(false);
}

// One usable hole is enough to end the search. An empty list gives false, which the checking
// routine counts as a dead end.
bool WarningNoMoveControl::CheckHoleAvaiable(const std::vector<Hole*>& listHoleFree) const {
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  if (!physics) return false;
  for (const Hole* hole : listHoleFree)
    if (HoleCanTakeScrew(*physics, *hole, ironLayerMask, ironHoleLayerMask)) return true;
  return false;
}

// Without a board nothing counts as paused, so the checks go on.
bool WarningNoMoveControl::Paused() {
  const GamePlay* board = GamePlay::instance.get();
  return board && (board->blockPlay || board->isDeleteZidud);
}

std::vector<Hole*> WarningNoMoveControl::FreeHoles() {
  std::vector<Hole*> free;
  const LevelManager* manager = LevelManager::instance.get();
  const Level* level = manager ? manager->currentLevel.get() : nullptr;
  if (!level) return free;
  for (const auto& ref : level->holes)
    if (Hole* hole = ref.get(); hole && !hole->hasZidud && !hole->hasAdsHole) free.push_back(hole);
  return free;
}

// The settle wait is added to the given delay: the first check comes about 10 seconds after
// enabling (5 + 5) and about 6 after a reset (1 + 5).
engine::Routine WarningNoMoveControl::IECheckHole(float delayTime) {
  co_await engine::WaitSeconds{delayTime};
  co_await engine::EndOfFrame{};
  if (const GamePlay* board = GamePlay::instance.get()) {
    // The masks are copied once per routine start, before the first hole check needs them. With no
    // board present the earlier values stay.
    ironLayerMask = board->ironLayerMask;
    ironHoleLayerMask = board->ironHoleLayerMask;
  }
  co_await engine::WaitSeconds{kSettle};
  co_await engine::WaitUntil{HasLevel};
  for (;;) {
    if (Paused()) {
      co_await engine::WaitSeconds{kCheckEvery};
      continue;
    }
    if (CheckHoleAvaiable(FreeHoles())) {
      ShowWarning(false);
      // Clearing the flag lets the next dead end be reported again.
      _noHole = false;
      co_await engine::WaitSeconds{kCheckEvery};
      continue;
    }
    // A dead end counts only once it has held through ten checks of unblocked play.
    int left = kConfirmations;
    bool deadEnd = false;
    while (!deadEnd) {
      co_await engine::WaitSeconds{kConfirmEvery};
      // A paused round neither counts nor starts the count over: with 4 confirmations left, 4 are
      // still left after the pause.
      if (Paused()) continue;
      if (CheckHoleAvaiable(FreeHoles())) break;
      // The tenth unpaused failure brings the count from 10 to 0, about one second at 0.1 seconds
      // a round. A usable hole found earlier leaves the loop with deadEnd still false.
      deadEnd = --left <= 0;
    }
    if (deadEnd) {
      // The report goes out once per dead end, but the warning is requested on every pass while it
      // lasts, because ShowWarning declines when play is paused at that moment.
      if (!_noHole) {
        _noHole = true;
        Analytics().LevelNoHole();
      }
      ShowWarning(true);
    }
    co_await engine::WaitSeconds{kCheckEvery};
  }
}

void WarningNoMoveControl::ShowWarning(bool show) {
  if (daShow || !show || Paused()) return;
  daShow = true;
  const GameManager* central = GameManager::instance.get();
  const SaveData* data = DataManager::LiveData();
  if (central && data && central->offerOnlyBoosterGold.isOn &&
      data->level >= central->offerOnlyBoosterGold.levelStart - 1)
    LogicShow(false);
}

void WarningNoMoveControl::LogicShow(bool) {
  Tell(BoosterChange::UnscrewOfferShown);
  ShowPrice();  // the remote price may have come after the screen started
  if (engine::GameObject* light = obj_lightLightUnscrew.get()) light->SetActive(true);
  if (engine::Transform* button = buttonGoldUnZidud.get()) {
    button->gameObject().SetActive(true);
    // The target lies to the left of rest: from a rest x of 500 the button ends at 210. The tween
    // is kept so that a withdrawal can stop it.
    tweenShow = engine::DOLocalMoveX(*button, startPosBtn[0] - kSlide, kSlideSeconds);
  }
}

void WarningNoMoveControl::TurnOffOfferBooster(bool offHighlight) {
  // The tween handle is cleared below, so a second withdrawal does nothing until another offer
  // slides in.
  if (!daShow || !tweenShow) return;
  if (engine::GameObject* light = obj_lightLightUnscrew.get()) light->SetActive(!offHighlight);
  if (offHighlight) Tell(BoosterChange::UnscrewOfferHidden);
  // The slide-in is killed before the slide back starts; otherwise two tweens could drive the same
  // x position.
  tweenShow->Kill();
  tweenShow.reset();
  if (engine::Transform* button = buttonGoldUnZidud.get()) SlideBack(*button);
}

void WarningNoMoveControl::SlideBack(engine::Transform& button) const {
  // Back beyond the edge, it is hidden.
  engine::DOLocalMoveX(button, startPosBtn[0], kSlideSeconds).OnComplete([offer = engine::Ref<engine::Transform>(&button)] {
    // The button is looked up again through the Ref when the slide ends, since the plain reference
    // could dangle if the button were destroyed meanwhile.
    if (engine::Transform* t = offer.get()) t->gameObject().SetActive(false);
  });
}

}  // namespace game
