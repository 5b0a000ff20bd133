/*
 * Keeps a list of undoable units and two counters, while each unit stores its own snapshots.
 * InitData fills the list and zeroes the counters, so it comes before any move of a step. A save
 * flushes pending effects, raises the move count and has the units snapshot; TakeBack flushes too,
 * lowers the count and has them restore. The count and the units' history describe the same moves,
 * so a change to one path has to be mirrored in the other.
 */
#include "game/board/undo_manager.h"

#include <algorithm>

#include "engine/core/context.h"
#include "game/board/booster_button.h"
#include "game/board/booster_manager.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/range_check_iron.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

// End-of-frame moments the button re-check waits, and waits again while play is blocked.
constexpr int kRecheckFrameEnds = 3;


// Appends candidates in their own order, skipping empty references and units already listed. A
// unit listed twice would snapshot and restore twice for one move.
template <class Unit>
void Join(std::vector<UndoUnitRef>& units, const std::vector<engine::Ref<Unit>>& candidates) {
  for (const auto& ref : candidates) {
    Unit* unit = ref.get();
    if (!unit) continue;
    const UndoUnitRef entry(*unit);
    if (std::find(units.begin(), units.end(), entry) == units.end()) units.push_back(entry);
  }
}

}  // namespace

bool UndoManager::PlayBlocked() const {
  const GamePlay* play = board.get();
  return play && play->blockPlay;
}

void UndoManager::FinishMoveEffects() {
  if (GamePlay* play = board.get()) play->FinishMoveEffects();
}

UndoManager::UndoManager() { OnMoveItem.Add([](std::int32_t, std::int32_t) {}); }

void UndoManager::Start() {
  SetBoosterButton(BtnUndo.get(), obj_cantUndo.get(), false);
  SetBoosterButton(btnHammer.get(), obj_cantHammer.get(), false);
}

void UndoManager::InitData(Level* currentLevel) {
  // A null level returns before anything is reset, so the previous step's history stays.
  if (!currentLevel) return;
  m_CurrentNumberUndo = 0;
  m_CurrentCoutMove = 0;
  BoosterManager::GetInstance(context()).ResetBooster();
  baseUnitUndos.clear();
  Join(baseUnitUndos, currentLevel->irons);
  Join(baseUnitUndos, currentLevel->holes);
  CheckEnableButton();
  const LevelManager* manager = levelManager.get();
  if (RangeCheckIron* zone = fallZone.get()) zone->InitFirstTime(manager ? manager->objectLeft : 0);
}

void UndoManager::SnapshotUnits() {
  for (const UndoUnitRef& ref : baseUnitUndos)
    if (IBaseUnitUndo* unit = ref.get()) unit->AddDataUndo();
}

void UndoManager::SaveForUndo() {
  // The last move's pending effects belong to it: they run under its count, before the next one starts.
  FinishMoveEffects();
  ++m_CurrentCoutMove;
  // Listeners hear the raised count before the units snapshot: the first move of a step sends (1,
  // -1).
  OnMoveItem.Invoke(m_CurrentCoutMove, -1);
  SnapshotUnits();
  CheckEnableButton();
}

void UndoManager::SaveBeforeBoomExplosion() {
  FinishMoveEffects();
  ++m_CurrentCoutMove;
  SnapshotUnits();
}

void UndoManager::Undo() {
  if (!CheckCanUndo()) return;
  ++m_CurrentNumberUndo;
  TakeBack();
}

void UndoManager::UndoBoomExplosion() {
  if (m_CurrentCoutMove > 0) TakeBack();
}

// Callers check that a move exists, as nothing here stops the count going below zero. With three
// moves made, OnUndoStarting listeners still read 3; then OnMoveItem sends (2, 1), the fall zone
// goes back to 2 and the units restore.
void UndoManager::TakeBack() {
  FinishMoveEffects();
  OnUndoStarting.Invoke();
  --m_CurrentCoutMove;
  OnMoveItem.Invoke(m_CurrentCoutMove, 1);
  if (RangeCheckIron* zone = fallZone.get()) zone->UndoAction(m_CurrentCoutMove);
  for (const UndoUnitRef& ref : baseUnitUndos)
    if (IBaseUnitUndo* unit = ref.get()) unit->UnDo();
  CheckEnableButton();
}

bool UndoManager::CheckCanUndo() const { return m_CurrentCoutMove > 0 && m_CurrentNumberUndo < MaxCountUndo; }

void UndoManager::ApplyButtonRules() {
  // Undo needs play to be unblocked as well; the hammer depends only on the dynamic iron check.
  SetBoosterButton(BtnUndo.get(), obj_cantUndo.get(), CheckCanUndo() && !PlayBlocked());
  SetBoosterButton(btnHammer.get(), obj_cantHammer.get(), GamePlay::CheckHasDynamicIron());
}

void UndoManager::CheckEnableButton() {
  ApplyButtonRules();
  // Earlier re-checks are not stopped, so several may overlap; each one applies the rules to the
  // state it finds when it ends.
  StartRoutine(IECheckButton());
}

engine::Routine UndoManager::IECheckButton() {
  for (int i = 0; i < kRecheckFrameEnds; ++i) co_await engine::EndOfFrame{};
  while (PlayBlocked())
    for (int i = 0; i < kRecheckFrameEnds; ++i) co_await engine::EndOfFrame{};
  ApplyButtonRules();
}

}  // namespace game
