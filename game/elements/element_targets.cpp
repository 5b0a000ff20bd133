/*
 * Works out which holes a moving lock or chocolate can jump to. PlatesPinnedBy finds the active
 * plates held by the current screw, and TargetCandidates then walks their links, filters them
 * through Takeable and sorts what is left by distance. Nothing here changes the board, so the
 * answers hold only until the next move.
 */
#include "game/elements/element_targets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/zidud.h"

namespace game {
namespace {

// A link counts only while its flag is set; a screw reference left on an unflagged link doesn't
// pin.
bool PinsAt(const Iron& plate, const Zidud& screw) {
  return std::any_of(plate.screws_holes.begin(), plate.screws_holes.end(),
                     [&](const Zidud_Hole& link) { return link.hasZidud && link.zidud.get() == &screw; });
}

// The link and its hole must both say a screw is present. Holes with a door or switch and screws
// under a number lock or ice are refused, as is the held screw itself. Screws already carrying a
// moving lock or chocolate are refused too, so two elements don't pick the same carrier.
bool Takeable(const Zidud_Hole& link, const Zidud& held, TargetSeeker seeker) {
  const Hole* hole = link.hole.get();
  const Zidud* screw = link.zidud.get();
  if (!link.hasZidud || !hole || !screw || !hole->hasZidud) return false;
  if (hole->hasLockDoor || hole->hasLockHoleOnOff) return false;
  if (hole->CheckZidudLockNumb() || hole->CheckZidudIceActive()) return false;
  if (screw == &held || screw->zidudLockMove || screw->zidudLockChocolate) return false;
  if (seeker == TargetSeeker::Chocolate && (hole->adsHole || hole->hasLock)) return false;
  return true;
}

// Measured on the board plane; z is ignored.
float Distance(const Hole& a, const Hole& b) {
  const engine::Vec3 p = a.transform().position(), q = b.transform().position();
  return std::hypot(p.x - q.x, p.y - q.y);
}

}  // namespace

std::vector<Iron*> PlatesPinnedBy(const Level& level, const Zidud& held) {
  std::vector<Iron*> plates;
  for (const auto& ref : level.irons)
    if (Iron* plate = ref.get(); plate && plate->IsIronActive() && PinsAt(*plate, held)) plates.push_back(plate);
  // A plate without a sprite sorts as 0. Orders 3, 5, 3 come out as 5 first, then the two 3s in
  // level order.
  auto order = [](const Iron* p) { return p->spriteRenderer ? p->spriteRenderer->sortingOrder : 0; };
  std::stable_sort(plates.begin(), plates.end(), [&](const Iron* a, const Iron* b) { return order(a) > order(b); });
  return plates;
}

// A hole shared by several plates is kept once, at its first appearance. If the held screw has no
// hole, there is nothing to measure from and the collection order stays.
std::vector<Hole*> TargetCandidates(const std::vector<Iron*>& plates, const Zidud& held, TargetSeeker seeker) {
  std::vector<Hole*> candidates;
  for (const Iron* plate : plates)
    for (const Zidud_Hole& link : plate->screws_holes)
      if (Takeable(link, held, seeker))
        if (Hole* hole = link.hole.get(); std::find(candidates.begin(), candidates.end(), hole) == candidates.end())
          candidates.push_back(hole);
  if (const Hole* from = held.hole.get())
    std::stable_sort(candidates.begin(), candidates.end(),
                     [from](const Hole* a, const Hole* b) { return Distance(*from, *a) < Distance(*from, *b); });
  return candidates;
}

// Tests both screws against the same plate; two different plates holding one each don't count.
bool SharePlate(const Level& level, const Zidud& a, const Zidud& b) {
  return std::any_of(level.irons.begin(), level.irons.end(), [&](const engine::Ref<Iron>& ref) {
    const Iron* plate = ref.get();
    return plate && PinsAt(*plate, a) && PinsAt(*plate, b);
  });
}

}  // namespace game
