/*
 * Moves recorded plates onto special physics layers and makes the holes they cover ignore those
 * layers. Records are collected with AddItem after ResetData, then LayOverlays processes them in
 * one pass: sort by draw order, spread covered holes upwards, then assign layers from the top
 * plate down. Covers and CoveredHoles answer from the same records. Apart from that, a tap on a
 * covered screw briefly shows a marker through a routine that can be restarted.
 */
#include "game/elements/iron_overlay_manager.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_physics.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/iron.h"

namespace game {
namespace {

namespace bp = board_physics;

// Each overlay plate steps forward by its former draw order so that higher ones stay in front.
constexpr float kZPerOrder = -0.001f;
constexpr float kZLift = 0.08f;
constexpr float kHoleOverPlate = 0.0005f;

// A plate without a sprite counts as order 0, both for the sorting and for its step in z.
int SortOrder(const Iron& plate) {
  const engine::SpriteRenderer* sprite = plate.spriteRenderer.get();
  return sprite ? sprite->sortingOrder : 0;
}

}  // namespace

const std::vector<int>& IronOverlayManager::layerNumbers() {
  static const std::vector<int> layers = [] {
    std::vector<int> all;
    for (int i = 0; i < bp::kOverlayLayerCount; ++i) all.push_back(bp::kOverlayLayerFirst + i);
    return all;
  }();
  return layers;
}

void IronOverlayManager::Awake() { instance_ = this; }

void IronOverlayManager::Start() {
  if (engine::GameObject* marker = ObjAlertHole.get()) marker->SetActive(false);
  if (GamePlay* play = board.get())
    play->OnCoveredZidudTapped.Add(this, [this](const Hole& hole) { ShowAlertHole(hole.transform().position()); });
}

void IronOverlayManager::ResetData() {
  ironOvelayModels.clear();
  m_CacheLayerName.clear();
  if (engine::GameObject* marker = ObjAlertHole.get()) marker->SetActive(false);
  // A routine left running could hide a marker shown later, so it is stopped and its handle
  // cleared.
  if (m_IEAletHole) StopRoutine(m_IEAletHole);
  m_IEAletHole = {};
}

void IronOverlayManager::AddItem(IronOvelayModel model) { ironOvelayModels.push_back(std::move(model)); }

// Meant to run once for a set of records. It reads each plate's present layer, draw order and z
// and then overwrites them, so a second run would take the overlay values as the former ones and
// shift z again.
void IronOverlayManager::InitIronOveler() {
  m_CacheLayerName.clear();
  // Records whose plate is gone must leave first, because the sort and the loops below use the
  // plate without testing it.
  std::erase_if(ironOvelayModels, [](const IronOvelayModel& m) { return !m.iron.get(); });
  if (ironOvelayModels.empty()) return;
  std::stable_sort(ironOvelayModels.begin(), ironOvelayModels.end(),
                   [](const IronOvelayModel& a, const IronOvelayModel& b) { return SortOrder(*a.iron) < SortOrder(*b.iron); });
  // A plate drawn higher on a higher layer also covers what the overlay plates below it cover.
  for (std::size_t i = 0; i + 1 < ironOvelayModels.size(); ++i)
    for (std::size_t j = i + 1; j < ironOvelayModels.size(); ++j) {
      IronOvelayModel& lower = ironOvelayModels[i];
      IronOvelayModel& upper = ironOvelayModels[j];
      // Only a plate on a strictly higher layer inherits. If A covers h1 and B, above it, covers
      // h2, B ends with h2 and h1. A plate C above both then gets everything, since B's list is
      // complete by the time B is the lower one.
      if (lower.iron->gameObject().layer() >= upper.iron->gameObject().layer()) continue;
      for (const auto& hole : lower.excludeHole)
        if (std::find(upper.excludeHole.begin(), upper.excludeHole.end(), hole) == upper.excludeHole.end())
          upper.excludeHole.push_back(hole);
    }
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  const std::vector<int>& layers = layerNumbers();
  const int slots = static_cast<int>(layers.size());
  int handedOut = 0;
  // Runs from the highest plate down and gives out layers from the last. Once the slots are used
  // up the loop ends, and the remaining lower plates keep their old layer and look.
  for (auto it = ironOvelayModels.rbegin(); it != ironOvelayModels.rend() && handedOut < slots; ++it) {
    Iron& plate = *it->iron;
    const int order = SortOrder(plate);
    const int former = plate.gameObject().layer();
    // Plates that shared a layer share an overlay layer too, and use one slot. With three slots
    // and plates on layers P, P, Q from the top, both P plates get layers[2] and Q gets layers[1].
    const std::string name = physics ? physics->LayerToName(former) : std::to_string(former);
    if (engine::SpriteRenderer* sprite = plate.spriteRenderer.get()) sprite->color = sprite->color.WithAlpha(kAlpha);
    auto cached = m_CacheLayerName.find(name);
    if (cached == m_CacheLayerName.end())
      cached = m_CacheLayerName.emplace(name, layers[static_cast<std::size_t>(slots - 1 - handedOut++)]).first;
    const int overlay = cached->second;
    plate.gameObject().SetLayer(overlay);
    // From here on all overlay plates have the same draw order, so their old order, read above,
    // survives only as a difference in z.
    if (engine::SpriteRenderer* sprite = plate.spriteRenderer.get()) sprite->sortingOrder = sortoder;
    if (engine::SortingGroup* group = plate.sortingGroup.get()) group->sortingOrder = sortoder;
    engine::Vec3 local = plate.transform().localPosition();
    // An old order of 20 adds 20 * -0.001 + 0.08 = 0.06, and 21 adds 0.059, so the plate that was
    // higher gets the smaller shift.
    local.z += static_cast<float>(order) * kZPerOrder + kZLift;
    plate.transform().SetLocalPosition(local);
    // The plate ignores every plate layer except its former one, so after moving it still collides
    // with the plates it used to share a layer with.
    if (engine::PolygonCollider2D* shape = plate.colliderIron.get())
      shape->SetExcludeLayers(bp::kIronLayerMask & ~(1u << former));
    // Read after the local shift, so it is the plate's final world z. A hole under several
    // overlays ends beside the lowest of them, as that one is handled last.
    const float plateZ = plate.transform().position().z;
    for (const auto& ref : it->excludeHole)
      if (Hole* hole = ref.get()) {
        // The bit is added to the existing mask, so a hole under several overlays ignores all of
        // their layers.
        if (engine::Collider2D* c = hole->collider.get()) c->SetExcludeLayers(c->excludeLayers() | (1u << overlay));
        engine::Vec3 at = hole->transform().position();
        hole->transform().SetPosition({at.x, at.y, plateZ + kHoleOverPlate});
      }
  }
}

const IronOvelayModel* IronOverlayManager::GetIronOvelayModel(const Iron& plate) const {
  for (const IronOvelayModel& model : ironOvelayModels)
    if (model.iron.get() == &plate) return &model;
  return nullptr;
}

bool IronOverlayManager::Covers(const Iron& plate, const Hole& hole) const {
  const IronOvelayModel* model = GetIronOvelayModel(plate);
  return model && std::any_of(model->excludeHole.begin(), model->excludeHole.end(),
                              [&](const engine::Ref<Hole>& h) { return h.get() == &hole; });
}

void IronOverlayManager::LayOverlays() {
  if (!ironOvelayModels.empty()) InitIronOveler();
}

// A hole covered by several plates is listed once for each of them.
std::vector<engine::Ref<Hole>> IronOverlayManager::CoveredHoles() const {
  std::vector<engine::Ref<Hole>> covered;
  for (const IronOvelayModel& model : ironOvelayModels)
    covered.insert(covered.end(), model.excludeHole.begin(), model.excludeHole.end());
  return covered;
}

void IronOverlayManager::ShowAlertHole(engine::Vec3 position) {
  // Otherwise the earlier call's timer would hide the marker too soon at its new place.
  if (m_IEAletHole) StopRoutine(m_IEAletHole);
  m_IEAletHole = StartRoutine(IEAletHole(position));
}

engine::Routine IronOverlayManager::IEAletHole(engine::Vec3 position) {
  engine::GameObject* marker = ObjAlertHole.get();
  if (!marker) co_return;
  marker->transform().SetPosition(position);
  marker->SetActive(true);
  // Waits in real time, so a paused or slowed game clock does not hold the marker on screen.
  co_await engine::WaitRealSeconds{kAlertTime};
  if (engine::GameObject* m = ObjAlertHole.get()) m->SetActive(false);
}

}  // namespace game
