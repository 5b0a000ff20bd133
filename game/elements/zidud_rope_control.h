#pragma once
// The step's screw ropes: made from the level record, kept in a list, and
// their breaks recorded by move count so that an undo ties them again.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/singleton_component.h"
#include "game/level/level_data.h"

namespace game {

class GamePlay;
class Level;
class UndoManager;
class Zidud;
class ZidudRopeItemControl;

class ZidudRopeControl final : public SingletonComponent<ZidudRopeControl> {
 public:
  /// An undone rope is tied again this long after the undo.
  static constexpr float kRestoreDelay = 0.1f;

  /// The rope template copied for each rope (prefab name).
  std::string zidudRopeItemTemp = "ZidudRope";
  std::vector<engine::Ref<ZidudRopeItemControl>> listRope;
  /// For each move count, the records of the ropes broken under it.
  std::map<std::int32_t, std::vector<ZidudRopeModel>> dictBreakRope;
  engine::Ref<Level> curLevel;
  /// The board whose moves pass and snap the ropes, and its undo (set by the scene's builder).
  engine::Ref<GamePlay> board;
  engine::Ref<UndoManager> history;

  /// Before a step's ropes: every rope still present goes, the break records are forgotten.
  void ResetRope();
  /// Makes the step's ropes between the holes the records name in `level`'s hole list.
  void SetZidudRopeData(const std::vector<ZidudRopeModel>& models, Level& level);
  /// Records a rope as broken under the current move count (once per count).
  void BreakRope(const ZidudRopeItemControl& rope);
  /// Before an undo lowers the count: the ropes broken under it come back 0.1 s later.
  void CheckUndo();

  void Start() override;
  void OnDestroy() override;

 private:
  // A tied screw moved: its end passes to the screw driven in, and the rope snaps once it has arrived.
  void PassRope(Zidud& from, Zidud& to, bool unpinNow);
  void MakeRope(const ZidudRopeModel& model);
};

}  // namespace game
