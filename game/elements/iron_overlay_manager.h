#pragma once
// Overlay plates: plates that lie over screws pinning other plates without
// holes of their own there. The step's records move those plates onto
// overlay layers, drawn above and slightly transparent; the covered holes
// ignore those layers, and a tap on a covered screw shows the blocked marker.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/level/plate_overlays.h"

namespace game {

class GamePlay;
class Hole;
class Iron;

/// An overlay plate and the holes it covers.
struct IronOvelayModel {
  engine::Ref<Iron> iron;
  std::vector<engine::Ref<Hole>> excludeHole;
};

class IronOverlayManager final : public PlateOverlays {
 public:
  /// The overlay plates' alpha and draw order.
  static constexpr float kAlpha = 0.85f;
  static constexpr int sortoder = 23;
  static constexpr float kAlertTime = 0.5f;
  /// The overlay layers, handed out from the last.
  static const std::vector<int>& layerNumbers();

  /// The blocked-hole marker (set on the manager); hidden at start.
  engine::Ref<engine::GameObject> ObjAlertHole;
  /// The board whose taps on covered screws show the marker (set by the scene's builder).
  engine::Ref<GamePlay> board;

  /// The manager in use (the last one made).
  static IronOverlayManager* Instance() { return instance_.get(); }

  /// Before a level is built: no records, no cached layers, the marker hidden.
  void ResetData();
  void AddItem(IronOvelayModel model);
  /// Moves the overlay plates onto their layers and makes their covered holes ignore them.
  void InitIronOveler();
  /// The record of a plate, or null.
  const IronOvelayModel* GetIronOvelayModel(const Iron& plate) const;
  /// Whether the record of `plate` lists `hole`.
  bool Covers(const Iron& plate, const Hole& hole) const override;
  const std::vector<IronOvelayModel>& ListIronOvelayModels() const { return ironOvelayModels; }
  /// InitIronOveler when the step has records.
  void LayOverlays() override;
  /// Every record's holes, in record order.
  std::vector<engine::Ref<Hole>> CoveredHoles() const override;
  /// The marker at a point for half a second (a new call restarts it there).
  void ShowAlertHole(engine::Vec3 position);

  void Awake() override;
  void Start() override;

 private:
  engine::Routine IEAletHole(engine::Vec3 position);

  static inline engine::Ref<IronOverlayManager> instance_;
  std::vector<IronOvelayModel> ironOvelayModels;
  std::map<std::string, int> m_CacheLayerName;
  engine::RoutineHandle m_IEAletHole;
};

}  // namespace game
