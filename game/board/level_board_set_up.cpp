// Finishing a step's board once it is laid out: the pins between plates and
// the screws through them, ice, keys, looks and covered screws; and the whole
// set-up of a board stored as one object, with its remote hole changes.

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_physics.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/hole_availability.h"
#include "game/board/ice_zidud.h"
#include "game/board/iron.h"
#include "game/board/key.h"
#include "game/board/level.h"
#include "game/board/zidud.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/level/remote_hole_config.h"

namespace game {
namespace {

// The backboard's children before its hole marks.
constexpr int kFirstMark = 2;
constexpr const char* kHolePrefab = "Hole";
constexpr const char* kMarkPrefab = "HoleInBoard";

// Falls back on the constant mask, so plates can still be found when no GamePlay exists.
std::uint32_t PlateMask() {
  return GamePlay::instance ? GamePlay::instance->ironLayerMask : board_physics::kPlateLayerMask;
}

// An added hole is a copy of the board's first hole: every flag but the lock, the badge and the ice.
void CopyHoleFlags(const Hole& from, Hole& to) {
  to.hasZidud = from.hasZidud;
  to.hasLockNumbZidud = from.hasLockNumbZidud;
  to.numbLockIron = from.numbLockIron;
  to.hasKey = from.hasKey;
  to.zidudPoolType = from.zidudPoolType;
  to.hasLockKey = from.hasLockKey;
  to.hasLockDoor = from.hasLockDoor;
  to.lockDoorOn = from.lockDoorOn;
  to.hasLockHoleOnOff = from.hasLockHoleOnOff;
  to.lockHoleOn = from.lockHoleOn;
  to.iceUnlockNumber = from.iceUnlockNumber;
  // These three start false whatever the first hole has, so an added hole is open even when its
  // model is locked or iced.
  to.hasLock = to.hasAdsHole = to.hasIce = false;
}

}  // namespace

// The prefab named by holeInIron must carry a HoleInIron, since the result is dereferenced
// directly.
HoleInIron& Level::NewHoleInIron() {
  return *context().Instantiate(holeInIron).GetComponent<HoleInIron>();
}

// Finds the plates with a physics point query at the hole's centre and adds one link per plate to
// screws_holes. The screw must already be in hole.zidud, otherwise nothing is pinned.
void Level::PinPlates(Hole& hole) {
  Zidud* screw = hole.zidud.get();
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  if (!screw || !physics) return;
  const engine::Vec3 at = hole.transform().position();
  const PlateOverlays* overlays = plateOverlays.get();
  for (engine::Collider2D* found : physics->OverlapPointAll({at.x, at.y}, {PlateMask(), true})) {
    Iron* plate = found->gameObject().GetComponent<Iron>();
    if (!plate) continue;
    // A covered plate gets no link here, so this screw does not hold it; the screw is only marked
    // as overlaid.
    if (overlays && overlays->Covers(*plate, hole)) {
      screw->SetOverLay();
      continue;
    }
    HoleInIron& sprite = NewHoleInIron();
    sprite.SetParent(plate->transform());
    // Gives each plate layer a band of three orders: layer 1 draws its sprite at 7, layer 2 at 10
    // and layer 9 at 31.
    sprite.SetOrderInLayer(plate->layer * 3 + 4);
    sprite.SetRotation();
    const engine::Vec3 scale = plate->transform().localScale();
    // Cancels the plate's own scale: on a plate scaled 2 by 0.5 the sprite gets 0.5 by 2. Neither
    // scale may be zero.
    sprite.SetScale(1 / scale.x, 1 / scale.y);
    // The hole's position in the plate's space, so the sprite keeps its spot on the plate when the
    // plate swings. The link records the same point.
    const engine::Vec2 local = plate->transform().InverseTransformPoint({at.x, at.y});
    sprite.transform().SetLocalPosition({local.x, local.y, 0});
    plate->screws_holes.emplace_back(screw, &hole, local.x, local.y, sprite.collider2D.get(), true);
    // Each pinned plate is reported to an ice screw here; FinishBoard calls InitIron once all of
    // them are in.
    if (auto* ice = dynamic_cast<IceZidud*>(screw)) ice->AddIron(*plate);
  }
}

void Level::FinishBoard() {
  // The ice counts its plates once every hole has pinned its own.
  for (const auto& ref : holes)
    if (Hole* hole = ref.get(); hole && hole->hasZidud)
      if (auto* ice = dynamic_cast<IceZidud*>(hole->zidud.get())) ice->InitIron();
  for (const auto& key : keys)
    if (Key* k = key.get()) k->OnInit(*this);
  isDefeatChecked = false;
  ChangeBaseplateType();
  ChangeZidudType();
  // Marks covered screws from the overlays' own list, whether or not PinPlates found a plate at
  // their hole.
  if (const PlateOverlays* overlays = plateOverlays.get())
    for (const auto& covered : overlays->CoveredHoles())
      if (Hole* hole = covered.get(); hole && hole->hasZidud && hole->zidud) hole->zidud->SetOverLay();
  if (const GameConfig* config = GameConfig::instance.get(); config && config->isBracketEvent) {
    // Must be set before the call, which draws this many plates; the default of 0 would mark none.
    numEventBracket = 2;
    SetupEventBracket();
  }
}

// The order matters. Plates return to their own material first, because the bracket event in
// FinishBoard may replace it. Remote changes come before the hole loop, so added holes are set up
// and pinned and removed ones are not. Overlays are laid before PinPlates asks what they cover,
// and the state becomes GAMEPLAY last.
void Level::OnInit() {
  for (const auto& ref : irons) {
    Iron* plate = ref.get();
    if (!plate) continue;
    if (engine::SpriteRenderer* sprite = plate->spriteRenderer.get()) sprite->material = plate->m_OriginMaterial;
    plate->hasRainbow = false;
  }
  Instance = this;
  // A challenge skips the remote hole changes, and with them the lining up of the marks, as well
  // as the hammer button's update.
  if (!(GameManager::Exists() && GameManager::instance->isChallenge)) {
    ApplyRemoteHoles();
    if (GamePlay* board = GamePlay::instance.get()) board->SetStatusHammerButton();
  }
  if (PlateOverlays* overlays = plateOverlays.get()) overlays->LayOverlays();
  for (const auto& ref : holes) {
    Hole* hole = ref.get();
    if (!hole) continue;
    hole->OnInit(*this);
    if (hole->hasZidud) PinPlates(*hole);
  }
  FinishBoard();
  if (GameManager::Exists()) GameManager::instance->state = GameState::GAMEPLAY;
}

void Level::ApplyRemoteHoles() {
  const RmoteConfigHoleManager* remote = RmoteConfigHoleManager::instance.get();
  const SaveData* data = DataManager::LiveData();
  const std::optional<RemoteHoleConfigModel> record =
      remote ? remote->GetRemoteHole(templateId, data && data->isNextLevel ? 2 : 1) : std::nullopt;
  if (!record) return;
  // Indexes name holes of the list before any removal.
  std::vector<engine::Ref<Hole>> removed;
  // Resolves all indexes to refs before erasing. With holes A, B, C, D and indexes 0 and 2 this
  // removes A and C; erasing A at once would make 2 name D. Indexes outside the list are skipped.
  for (const std::int32_t index : record->remoteHoleIndex)
    if (Hole* hole = HoleAt(index)) removed.emplace_back(hole);
  for (const auto& ref : removed) {
    std::erase(holes, ref);
    if (Hole* hole = ref.get()) context().Destroy(hole->gameObject());
  }
  // Taken after the removals, so a removed hole is not the model. It points at the hole itself,
  // not into the vector, and so stays valid while holes grows. With no hole left, nothing is
  // added.
  const Hole* first = holes.empty() ? nullptr : holes.front().get();
  for (const AddHoleModel& entry : record->addHoleDatas) {
    if (!first) break;
    Hole* hole = context().Instantiate(kHolePrefab, &transform()).GetComponent<Hole>();
    if (!hole) break;
    CopyHoleFlags(*first, *hole);
    // The record can only switch the screw on; any other value keeps what was copied from the
    // first hole.
    if (entry.hasZidud == 1) hole->hasZidud = true;
    hole->transform().SetLocalPosition(entry.positon.ToVec3());
    holes.emplace_back(hole);
    if (engine::Transform* board = square.get()) {
      engine::GameObject& mark = context().Instantiate(kMarkPrefab, board);
      mark.transform().SetPosition(hole->transform().position());
    }
  }
  // Marks match holes by position in the list, so after a removal the later ones must move up and
  // the spare ones hide.
  LineUpBoardMarks();
}

void Level::LineUpBoardMarks() {
  const engine::Transform* board = square.get();
  if (!board) return;
  const int marks = board->childCount() - kFirstMark;
  // With 12 children there are 10 marks; for 8 holes, children 2 to 9 are placed and 10 and 11 are
  // hidden. A board with fewer than two children gives a negative count, which the max turns into
  // 0.
  const int lined = std::min(static_cast<int>(holes.size()), std::max(marks, 0));
  for (int k = 0; k < marks; ++k) {
    engine::Transform* mark = board->GetChild(k + kFirstMark);
    const Hole* hole = k < lined ? holes[static_cast<std::size_t>(k)].get() : nullptr;
    if (hole) mark->SetPosition(hole->transform().position());
    else mark->gameObject().SetActive(false);
  }
}

void Level::AddHole() {
  holes.clear();
  // The order found here becomes the numbering that HoleAt and the mark line-up use.
  for (Hole* hole : gameObject().GetComponentsInChildren<Hole>(true)) holes.emplace_back(hole);
}

void Level::AddIron() {
  irons.clear();
  for (Iron* plate : gameObject().GetComponentsInChildren<Iron>(true)) irons.emplace_back(plate);
}

// Marks already on the board stay, so each call adds another full set.
void Level::AddHoleInsqua() {
  engine::Transform* board = square.get();
  if (!board) return;
  for (const auto& ref : holes)
    if (const Hole* hole = ref.get()) {
      engine::GameObject& mark = context().Instantiate(kMarkPrefab, board);
      mark.transform().SetPosition(hole->transform().position());
      mark.SetActive(true);
    }
}

// One usable hole is enough to answer false. The hole's flags are tested before the physics check,
// so filled, locked and ads holes never reach it. Without physics no defeat is reported, while a
// board whose holes are all filled gives true.
bool Level::CheckDefeatCondition() const {
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  if (!physics) return false;
  const GamePlay* board = GamePlay::instance.get();
  const std::uint32_t holeMask = board ? board->ironHoleLayerMask : 1u << board_physics::kHoleInIronLayer;
  for (const auto& ref : holes) {
    const Hole* hole = ref.get();
    if (hole && !hole->hasZidud && !hole->hasLock && !hole->hasAdsHole &&
        HoleCanTakeScrew(*physics, *hole, PlateMask(), holeMask))
      return false;
  }
  return true;
}

}  // namespace game
