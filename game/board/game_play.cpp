#include "game/board/game_play.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_manager.h"
#include "game/board/booster_button.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/simple_pool.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/vibration_manager.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

// Plates within this distance of a hole cover it.
constexpr float kCoverRadius = 0.1f;
// A drive under plates unpins the old place only after the new one holds.
constexpr float kUnpinDelay = 0.1f;

void PlaySound(SOUND_TYPE cue) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(cue);
}

void HapticTap() {
  if (VibrationManager* haptics = VibrationManager::instance.get()) haptics->TriggerVibrate();
}

void Unpin(Zidud& screw) {
  Level* level = LevelManager::Exists() ? LevelManager::instance->currentLevel.get() : nullptr;
  if (!level) return;
  for (const auto& plate : level->irons)
    if (Iron* iron = plate.get())
      if (Zidud_Hole* link = iron->GetZidud_Hole(screw)) link->hasZidud = false;
}

}  // namespace

void GamePlay::Update() {
  engine::Input* input = context().GetSubsystem<engine::Input>();
  if (!input || !input->GetMouseButtonDown(0) || input->pointerTakenByUi()) return;
  const engine::Camera* camera = engine::Camera::main(context());
  if (!camera) return;
  const engine::Vec2 screen = input->mousePosition();
  Tap(camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy());
}

void GamePlay::Tap(engine::Vec2 world) {
  if (blockPlay) return;
  if (isClick) SecondTap(world);
  else FirstTap(world);
}

Hole* GamePlay::HoleAtPoint(engine::Vec2 world) const {
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  if (!physics) return nullptr;
  // Close holes' rings overlap: the tap means the nearest one.
  Hole* nearest = nullptr;
  float best = 0;
  for (engine::Collider2D* c : physics->OverlapPointAll(world, {holeLayerMask, true})) {
    Hole* hole = c->gameObject().GetComponent<Hole>();
    if (!hole) continue;
    const engine::Vec2 d = hole->transform().position().xy() - world;
    const float distance = d.x * d.x + d.y * d.y;
    if (!nearest || distance < best) {
      nearest = hole;
      best = distance;
    }
  }
  return nearest;
}

bool GamePlay::LockAtPoint(engine::Vec2 world) const {
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  return physics && !physics->OverlapPointAll(world, {lockLayerMask, true}).empty();
}

void GamePlay::FirstTap(engine::Vec2 world) {
  Hole* hole = HoleAtPoint(world);
  if (!hole || !hole->hasZidud || LockAtPoint(world)) return;
  Zidud* screw = hole->zidud.get();
  if (!screw || !screw->CanPullUp()) return;
  isClick = true;
  screw->PullUp();
  currentZidud = screw;
}

void GamePlay::SecondTap(engine::Vec2 world) {
  isClick = false;
  if (!currentZidud) return;
  Hole* hole = HoleAtPoint(world);
  if (!hole || LockAtPoint(world)) return ResetZidud();
  Zidud* own = hole->zidud.get();
  if (!own || own == currentZidud.get() || !own->CanPullUp()) return ResetZidud();
  if (hole->hasZidud) {
    // Another screw: the selection switches, no move.
    isClick = true;
    currentZidud->PullDown();
    own->PullUp();
    currentZidud = own;
    return;
  }
  DriveUnderPlates(*hole, hole->transform().position().xy());
}

void GamePlay::DriveUnderPlates(Hole& hole, engine::Vec2 at) {
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  if (!physics) return ResetZidud();
  std::vector<Iron*> covering;
  for (engine::Collider2D* c : physics->OverlapCircleAll(at, kCoverRadius, {ironLayerMask, true}))
    if (Iron* iron = c->gameObject().GetComponent<Iron>()) covering.push_back(iron);
  if (covering.empty()) {
    CountMove();
    ChangeZidud(hole);
    return;
  }
  const std::vector<engine::Collider2D*> plateHoles = physics->OverlapPointAll(at, {ironHoleLayerMask, true});
  // Every covering plate must have a hole of its own there.
  if (covering.size() != plateHoles.size()) return ResetZidud();
  CountMove();
  ChangeZidud2(hole);
  bool repointed = false;
  for (Iron* iron : covering) {
    for (engine::Collider2D* sprite : plateHoles) {
      if (!iron->GetZidud_Hole(*sprite)) continue;
      iron->ChangeZidud_Hole(hole, *sprite);
      repointed = true;
      engine::Ref<Hole> target = &hole;
      iron->CheckChange([target] {
        if (Hole* h = target.get(); h && h->collider) h->collider->SetIsTrigger(false);
      });
      break;
    }
    if (Zidud* pinned = currentZidud.get())
      if (Zidud_Hole* link = iron->GetZidud_Hole(*pinned)) link->hasZidud = true;
  }
  if (!repointed && hole.collider) hole.collider->SetIsTrigger(false);
}

void GamePlay::ChangeZidud(Hole& hole) {
  if (!currentZidud || !currentZidud->hole) return;
  Move(hole, true);
  if (hole.collider) hole.collider->SetIsTrigger(false);
}

void GamePlay::ChangeZidud2(Hole& hole) {
  if (!currentZidud || !currentZidud->hole) return;
  Move(hole, false);
}

void GamePlay::Move(Hole& target, bool unpinNow) {
  Zidud& moving = *currentZidud;
  Hole& source = *moving.hole;
  if (UndoManager* history = UndoManager::Ins.get()) history->SaveForUndo();
  OnChanceZidudDelegate.Invoke(moving);
  isFirstChange = true;
  if (unpinNow) {
    RemoveZidudFromIron();
  } else {
    engine::Ref<Zidud> later = &moving;
    AfterMove(kUnpinDelay, [later] {
      if (Zidud* z = later.get()) Unpin(*z);
    });
  }
  moving.PullDown();
  source.hasZidud = false;
  if (source.collider) source.collider->SetIsTrigger(true);
  target.lockDoorOn = false;
  target.hasLockDoor = source.hasLockDoor;
  source.hasLockDoor = false;
  moving.gameObject().SetActive(false);
  target.hasZidud = true;
  currentZidud = target.zidud;
  if (Zidud* driven = currentZidud.get()) {
    driven->gameObject().SetActive(true);
    driven->PullDown();
  }
  PlaySound(SOUND_TYPE::ZIDUD_REMOVE);
  HapticTap();
  if (LevelManager* manager = LevelManager::instance.get()) ++manager->timeHit;
}

void GamePlay::CountMove() {
  ++countMove;
  SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  if (!data || !central || data->reduceLifeCountMove || countMove < central->count_move_sub_heart) return;
  data->reduceLifeCountMove = true;
  DataManager::instance->SaveData();
}

void GamePlay::ResetZidud() {
  if (Zidud* screw = currentZidud.get()) screw->PullDown();
  currentZidud.reset();
  isClick = false;
  PlaySound(SOUND_TYPE::ZIDUD_INSERT);
}

void GamePlay::RemoveZidudFromIron() {
  if (Zidud* screw = currentZidud.get()) Unpin(*screw);
}

// ---- Undo's side of the board: delayed move effects, the hammer button, the wood-claim effect ----

void GamePlay::AfterMove(float delay, std::function<void()> effect) {
  std::erase_if(moveEffects_, [](const engine::Tween& t) { return !t.IsActive(); });
  moveEffects_.push_back(context().tweens().DelayedCall(delay, std::move(effect)));
}

void GamePlay::FinishMoveEffects() {
  // An effect may start another: take the list first.
  std::vector<engine::Tween> pending = std::move(moveEffects_);
  moveEffects_.clear();
  for (engine::Tween& effect : pending) effect.Complete();
}

bool GamePlay::CheckHasDynamicIron() {
  const LevelManager* manager = LevelManager::instance.get();
  const Level* level = manager ? manager->currentLevel.get() : nullptr;
  if (!level) return false;
  return std::any_of(level->irons.begin(), level->irons.end(), [](const engine::Ref<Iron>& ref) {
    const Iron* iron = ref.get();
    const engine::Rigidbody2D* body = iron ? iron->rb.get() : nullptr;
    return body && !iron->isTrigger && body->bodyType() == engine::RigidbodyType2D::Dynamic;
  });
}

void GamePlay::SetStatusHammerButton() { SetBoosterButton(buttonHammer.get(), obj_cantHammer.get(), CheckHasDynamicIron()); }

void GamePlay::PlayFXWoodClaim(float x, float y, float /*z: the effect stays in the board's plane*/) {
  constexpr engine::Vec2 kFacing{0, 2};
  constexpr float kReturnSeconds = 1;
  if (GameUnit* fx = SimplePool::Spawn(context(), vfxWoodClaim, {x, y, 0})) {
    const float degrees = std::atan2(kFacing.y - y, kFacing.x - x) * engine::mathf::kRad2Deg;
    fx->transform().SetRotation(degrees - 90);  // its up axis towards the top of the board
    if (auto* burst = fx->gameObject().GetComponent<engine::ParticleSystem>()) burst->Play();
    engine::Ref<GameUnit> unit = fx;
    context().tweens().DelayedCall(kReturnSeconds, [unit] {
      if (GameUnit* u = unit.get()) SimplePool::Despawn(*u);
    });
  }
  PlaySound(SOUND_TYPE::ZIDUD_REMOVE);
  HapticTap();
}

}  // namespace game
