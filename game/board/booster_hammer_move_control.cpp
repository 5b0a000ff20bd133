#include "game/board/booster_hammer_move_control.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/event_system.h"
#include "game/board/booster_hammer_control.h"
#include "game/board/game_play.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/level/level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

bool IsStatic(const Iron& plate) {
  const engine::Rigidbody2D* body = plate.rb.get();
  return body && body->bodyType() == engine::RigidbodyType2D::Static;
}

void SetAiming(bool aiming) {
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = aiming;
  UIManager* shell = UIManager::instance.get();
  if (FormGame* screen = shell ? shell->formGame.get() : nullptr) aiming ? screen->PauseGame() : screen->ResumeGame();
}

}  // namespace

bool BoosterHammerMoveControl::Eligible(const Iron& plate) {
  if (!plate.gameObject().activeInHierarchy() || IsStatic(plate)) return false;
  if (plate.transform().position().y > kReachY) return true;
  return std::any_of(plate.screws_holes.begin(), plate.screws_holes.end(), [](const auto& l) { return l.hasZidud; });
}

void BoosterHammerMoveControl::Awake() {
  if (auto* events = context().GetSubsystem<engine::EventSystem>())
    events->worldTapped.Set(this, [this](const engine::WorldTap& tap) { OnWorldTap(tap.world); });
}

void BoosterHammerMoveControl::OnDestroy() {
  if (auto* events = context().GetSubsystem<engine::EventSystem>()) events->worldTapped.RemoveAll(this);
}

void BoosterHammerMoveControl::Update() { timeWait += context().time.deltaTime; }

void BoosterHammerMoveControl::ShowHighlightHammer() {
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
  ironSelect.reset();
  moveHammer = true;
  if (engine::GameObject* overlay = popupMoveHammerUI.get()) overlay->SetActive(true);
  SetAiming(true);
  const LevelManager* manager = LevelManager::instance.get();
  const Level* level = manager ? manager->currentLevel.get() : nullptr;
  allIronCanDestroy = level ? level->irons : std::vector<engine::Ref<Iron>>{};
}

void BoosterHammerMoveControl::OffHighlightIron() {
  moveHammer = false;
  if (engine::GameObject* overlay = popupMoveHammerUI.get()) overlay->SetActive(false);
  SetAiming(false);
}

void BoosterHammerMoveControl::OnWorldTap(engine::Vec2 world) {
  const GamePlay* board = GamePlay::instance.get();
  if (timeWait < kTapGuard || !moveHammer || !board || !board->blockPlay) return;
  touchStartPosition = world;
  for (Iron* plate : board->PlatesAt(world)) {
    if (!IsStatic(*plate)) {
      ironSelect = plate;
      const engine::Vec3 at = plate->transform().position();
      Strike({at.x, at.y}, plate);
      return;
    }
  }
  const bool anyLeft = std::any_of(allIronCanDestroy.begin(), allIronCanDestroy.end(),
                                   [](const engine::Ref<Iron>& p) { return p && Eligible(*p); });
  // A tap beside the plates is ignored while some plate can still be hit; with none, it strikes the void.
  if (!anyLeft) Strike(world, nullptr);
}

void BoosterHammerMoveControl::Strike(engine::Vec2 at, Iron* target) {
  transform().SetPosition({at.x, at.y, 0});
  OffHighlightIron();
  if (BoosterHammerControl* strike = boosterHammer.get()) strike->PlayHammerAttack(target);
  UIManager* shell = UIManager::instance.get();
  if (FormGame_2* hud = shell ? shell->formGame_2.get() : nullptr) hud->BackParentHammer();
  timeWait = 0;
  if (GamePlay* board = GamePlay::instance.get()) board->CountMove();
}

}  // namespace game
