/*
 * Finishes a step that has already been laid out in the root, and empties the root when the step
 * ends. OnInit adds the remotely configured holes first, so the overlays, hole set-up and plate
 * pinning after it work on one complete `holes` list. Readiness comes last, through a routine that
 * sets the builder's flag. ResetLevel drops the references gathered for the step and destroys the
 * copies GetInstanceObj recorded.
 */
#include "game/level/leve_asset_controller.h"

#include "engine/core/context.h"
#include "engine/physics/physics2d.h"
#include "engine/routines/routine.h"
#include "engine/util/log.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/hole_in_iron.h"
#include "game/board/ice_zidud.h"
#include "game/board/iron.h"
#include "game/board/key.h"
#include "game/board/range_check_iron.h"
#include "game/board/zidud.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_limits.h"
#include "game/level/remote_hole_config.h"

namespace game {
namespace {

constexpr float kTooClose = static_cast<float>(level_limits::kMinHoleSpacing);

engine::Routine IELoadDataSuccess() {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  // The builder is looked up after the waits, not before them, because it may have gone in the
  // meantime.
  if (CreateLevelManager* builder = CreateLevelManager::instance.get()) builder->LoadDataSuccess = true;
}

// Gives step 2 only when live save data has isNextLevel set; with no save data it falls back to
// step 1.
int CurrentStep() {
  const SaveData* data = DataManager::LiveData();
  return data && data->isNextLevel ? 2 : 1;
}

}  // namespace

void LeveAssetController::AddRemoteHoles() {
  const RmoteConfigHoleManager* remote = RmoteConfigHoleManager::instance.get();
  const std::optional<RemoteHoleConfigModel> record =
      remote ? remote->GetRemoteHole(templateId, CurrentStep()) : std::nullopt;
  if (!record) return;
  CreateLevelManager& builder = *CreateLevelManager::instance;
  for (const AddHoleModel& entry : record->addHoleDatas) {
    const engine::Vec2 at{entry.positon.x, entry.positon.y};
    bool clash = false;
    // Holes accepted earlier in this pass are in the list too, so of two remote entries too close
    // to each other only the first is kept.
    for (const auto& ref : holes) {
      const Hole* other = ref.get();
      if (!other) continue;
      const engine::Vec3 p = other->transform().position();
      const float distance = (engine::Vec2{p.x, p.y} - at).Length();
      // A distance exactly equal to the limit also counts as a clash.
      if (distance <= kTooClose) {
        engine::log::Error("Lỗ quá gần: {} distance: {}", templateId, distance);
        clash = true;
        break;
      }
    }
    if (clash) continue;
    Hole& hole = builder.GetHole();
    hole.gameObject().SetName("Remote Hole");
    hole.transform().SetParent(&transform(), false);
    hole.transform().SetLocalPosition({at.x, at.y, 0});
    // The hole comes from a pool and the remote entry supplies only a position and hasZidud, so
    // every other feature is set explicitly here.
    hole.hasLock = hole.hasAdsHole = hole.hasIce = hole.hasLockNumbZidud = hole.hasKey = hole.hasLockKey = false;
    hole.hasLockDoor = hole.lockDoorOn = hole.hasLockHoleOnOff = hole.lockHoleOn = false;
    hole.zidudPoolType = PoolType::None;
    hole.hasZidud = entry.hasZidud == 1;
    holes.emplace_back(&hole);
    builder.PlaceMark(*square, hole.transform().position());
  }
  LineUpMarks();
}

// The step's marks are the ones taken from the pool since the last tear-down, in hole order.
void LeveAssetController::LineUpMarks() {
  std::size_t k = 0;
  for (const auto& ref : CreateLevelManager::instance->GetPoolActive()) {
    BasePool* item = ref.get();
    if (!item || item->GetPoolType() != PoolType::HoleInBoard) continue;
    const Hole* hole = k < holes.size() ? holes[k].get() : nullptr;
    // The count advances for each mark even if its hole reference is dead, which keeps later marks
    // paired with their own holes. With five marks and four holes, the fifth mark is switched off.
    ++k;
    item->gameObject().SetActive(hole != nullptr);
    if (!hole) continue;
    const engine::Vec3 at = hole->transform().position();
    const engine::Vec3 mark = item->transform().position();
    // Only x and y follow the hole; the mark keeps its own depth.
    item->transform().SetPosition({at.x, at.y, mark.z});
  }
}

HoleInIron& LeveAssetController::NewHoleInIron() { return CreateLevelManager::instance->GetHoleInIron({0, 0, 0}); }

void LeveAssetController::OnInit() {
  AddRemoteHoles();
  PlateOverlays* overlays = plateOverlays.get();
  if (overlays) overlays->LayOverlays();
  for (const auto& ref : holes) {
    Hole* hole = ref.get();
    if (!hole) continue;
    hole->OnInit(*this);
    engine::log::Debug("hit");
    if (hole->hasZidud) PinPlates(*hole);
  }
  FinishBoard();
  StartRoutine(IELoadDataSuccess());
}

engine::GameObject& LeveAssetController::GetInstanceObj(std::string_view obj, engine::Transform* parent) {
  engine::GameObject& copy = Level::GetInstanceObj(obj, parent);
  // Recording the copy is what lets ResetLevel destroy it.
  listBurnObj.emplace_back(&copy);
  return copy;
}

void LeveAssetController::ResetLevel() {
  StopFlashingSquare();
  // Raised before the lists are cleared, so handlers can still reach the step's objects.
  OnReset.Invoke();
  allAdsHoles.clear();
  screws.clear();
  irons.clear();
  holes.clear();
  locks.clear();
  keys.clear();
  adsHoles.clear();
  listIronBurn.clear();
  isDefeatChecked = false;
  if (RangeCheckIron* zone = RangeCheckIron::Instance()) zone->ResetData();
  for (const auto& ref : listBurnObj)
    if (auto* go = ref.get()) context().Destroy(*go);
  listBurnObj.clear();
}

}  // namespace game
