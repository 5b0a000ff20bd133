/*
 * Runs board-wide actions of one step: highlights, looks, the hammer, the bracket draw and a
 * summary of the step's record. Those that act on board objects walk the step's lists of refs and
 * pass over entries that no longer resolve. The highlight calls reach screws through the holes, so
 * a screw is affected only where a hole refers to it. The backboard's look comes from GameConfig,
 * and the bracket draw also depends on the save data.
 */
#include "game/board/level.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/log.h"
#include "game/board/board_prefabs.h"
#include "game/board/booster_hammer_manager.h"
#include "game/board/cache.h"
#include "game/board/flinker.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/object_shaker.h"
#include "game/board/zidud.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"

namespace game {
namespace {

// Key and lock screws that carry a key have pool kinds above the plate-count lock's.
constexpr std::int32_t kLastPlainKind = static_cast<std::int32_t>(PoolType::LockZidudDrop);

Flinker* BoardFlinker(const Level& level) {
  const engine::Transform* board = level.square.get();
  return board ? Cache::GetFlinker(board->gameObject()) : nullptr;
}

}  // namespace

void Level::UserBoosterHammer() {
  // The effects are handed over only when the shaker is created; one already in use keeps what it
  // has.
  if (!ObjectShaker::Instance) gameObject().AddComponent<ObjectShaker>().ironDestroyAssetData = PlateBreakEffects();
  if (BoosterHammerManager* hammer = BoosterHammerManager::Intance.get()) hammer->ShowBoosterHammer();
}

engine::GameObject& Level::GetInstanceObj(std::string_view obj, engine::Transform* parent) {
  return context().Instantiate(obj, parent);
}

Hole* Level::HoleAt(std::int64_t index) const {
  // The index is signed, so a position such as -1 fails here instead of wrapping to a huge
  // unsigned one.
  if (index < 0 || index >= static_cast<std::int64_t>(holes.size())) return nullptr;
  return holes[static_cast<std::size_t>(index)].get();
}

Iron* Level::IronAt(std::int64_t index) const {
  if (index < 0 || index >= static_cast<std::int64_t>(irons.size())) return nullptr;
  return irons[static_cast<std::size_t>(index)].get();
}

// Every other screw found in a hole is told to stop, and sc itself flashes only while its hole has
// hasZidud set.
void Level::FlashingZidud(const Zidud* sc) {
  for (const auto& ref : holes) {
    Hole* hole = ref.get();
    Zidud* screw = hole ? hole->zidud.get() : nullptr;
    if (!screw) continue;
    if (hole->hasZidud && sc && screw == sc) screw->FlashingZidud();
    else screw->StopFlashingZidud();
  }
}

void Level::FlashingAllZidud() {
  for (const auto& ref : holes)
    if (Hole* hole = ref.get(); hole && hole->hasZidud && !hole->hasLock && !hole->hasAdsHole)
      if (Zidud* screw = hole->zidud.get()) screw->FlashingZidud();
}

// Locked and ads holes are not skipped here, so a screw whose hole changed state while it flashed
// is still stopped.
void Level::StopFlashingAllZidud() {
  for (const auto& ref : holes)
    if (Hole* hole = ref.get(); hole && hole->hasZidud)
      if (Zidud* screw = hole->zidud.get()) screw->StopFlashingZidud();
}

void Level::FlashingSquare() {
  if (Flinker* blink = BoardFlinker(*this)) blink->SetEnabled(true);
}

void Level::StopFlashingSquare() {
  Flinker* blink = BoardFlinker(*this);
  if (!blink) return;
  blink->DisableFlinker();
  blink->SetEnabled(false);
}

void Level::ChangeBaseplateType() {
  const GameConfig* config = GameConfig::instance.get();
  if (!config) return;
  if (engine::SpriteRenderer* board = squareRend.get(); board && !config->allBaseplateSprs.empty())
    board->sprite = config->allBaseplateSprs.front();
  if (!config->allBaseplateMats.empty()) currentBackMaterial = config->allBaseplateMats.front();
  // When no material is configured, the holes get the one already in currentBackMaterial.
  for (const auto& ref : holes)
    if (Hole* hole = ref.get()) hole->UpdateHoleSkin(currentBackMaterial);
}

void Level::ChangeZidudType() {
  for (const auto& ref : screws)
    if (Zidud* screw = ref.get()) screw->ChangeZidudType();
}

void Level::SetupEventBracket() {
  const SaveData* data = DataManager::LiveData();
  if (!data || !data->isNextLevel) return;
  // Drawn plates leave this pool, so no entry is drawn twice: with 5 plates and numEventBracket 2
  // the draws are from 5 and then from 4, and with a single plate the loop ends after one.
  std::vector<Iron*> pool;
  for (const auto& ref : irons)
    if (Iron* plate = ref.get()) pool.push_back(plate);
  const GameConfig* config = GameConfig::instance.get();
  engine::Random& random = context().random();
  for (std::int32_t drawn = 0; drawn < numEventBracket && !pool.empty(); ++drawn) {
    const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())));
    Iron* plate = pool[pick];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    if (engine::SpriteRenderer* sprite = plate->spriteRenderer.get(); sprite && config)
      sprite->material = config->bracketEventMat;
    plate->isEventBracket = true;
  }
}

std::string Level::GetLevelItemType() const {
  const StageLevelModel& model = stageLevelModel;
  if (model.templateId <= 0) return {};
  std::vector<LevelType> found;
  // Keeps the first-seen order without duplicates: a record with just two move bombs and a rope
  // gives ItemBomb_Move, then ItemRope.
  auto note = [&found](LevelType type) {
    if (std::find(found.begin(), found.end(), type) == found.end()) found.push_back(type);
  };
  if (!model.keyModels.empty()) note(LevelType::ItemKey);
  for (const ItemBoomModel& bomb : model.itemBoomModels)
    note(bomb.type() == BoomType::Move ? LevelType::ItemBomb_Move : LevelType::ItemBomb_Time);
  if (!model.itemRopeModels.empty()) note(LevelType::ItemRope);
  for (const HoleModel& hole : model.holeModels) {
    if (hole.hasIce) note(LevelType::ItemIceZidud);
    if (hole.hasLockNumbZidud && hole.numbLockIron > 0) note(LevelType::ItemLockNumb);
    // The flags alone are not enough: a hole whose kind is LockZidudDrop or lower is not noted,
    // even with hasKey set. This relies on the order of the PoolType values.
    if (hole.zidudPoolType > kLastPlainKind && (hole.hasKey || hole.hasLockKey)) note(LevelType::ItemLockKey);
  }
  std::string text;
  for (LevelType type : found) {
    if (!text.empty()) text += ',';
    text += LevelTypeName(type);
  }
  engine::log::Error("levelItem: {}", text);
  return text;
}

}  // namespace game
