/*
 * Checks a level's two steps in order and returns the first broken rule as a field path with a
 * reason. Each step gets its own StepCheck, whose helpers all report through Fail, so the order of
 * the calls in Fault decides which fault is named. List lengths are checked before list contents,
 * which bounds the loops that compare holes or edges pairwise. Plate outlines go through
 * OutlineFault, which rests on the exact sign tests of Turn and Meet.
 */
#include "game/level/level_data_check.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/level/level_data.h"
#include "game/level/level_limits.h"

namespace game {
namespace {

using namespace level_limits;

struct Point {
  double x, y;
  // Compares coordinates exactly, so two points a tiny distance apart count as different corners.
  bool operator==(const Point&) const = default;
};

// > 0 when a, b, c turn counter-clockwise, < 0 clockwise, 0 on one line.
double Turn(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// p on the line through a and b is within their box.
bool Within(Point a, Point b, Point p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Segments ab and cd share a point (crossing or touching).
bool Meet(Point a, Point b, Point c, Point d) {
  // d1 and d2 tell on which side of line cd the points a and b lie, d3 and d4 do the same for c
  // and d against ab. A proper crossing needs opposite signs in both pairs: (0,0)-(2,2) against
  // (0,2)-(2,0) gives -4, 4 and 4, -4.
  const double d1 = Turn(c, d, a), d2 = Turn(c, d, b), d3 = Turn(a, b, c), d4 = Turn(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  // A zero turn only puts the point on the endless line, so the box test decides whether it is on
  // the segment itself. This catches touching ends and overlapping collinear segments, which the
  // sign test above misses.
  return (d1 == 0 && Within(c, d, a)) || (d2 == 0 && Within(c, d, b)) || (d3 == 0 && Within(a, b, c)) ||
         (d4 == 0 && Within(a, b, d));
}

// Why the outline is not a simple polygon of at least 3 finite points; empty when it is.
std::string OutlineFault(const std::vector<Vector2Model>& stored) {
  std::vector<Point> outline;
  for (const Vector2Model& p : stored) {
    // Must come first: NaN makes the comparisons below false, so such an outline would pass as
    // simple.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "a point is not a finite number";
    outline.push_back({p.x, p.y});
  }
  // An outline may close itself by repeating its first point.
  if (outline.size() > 3 && outline.front() == outline.back()) outline.pop_back();
  const std::size_t n = outline.size();
  if (n < 3) return fmt::format("{} points; an outline needs at least 3", n);
  double area2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = outline[i], b = outline[(i + 1) % n];
    if (a == b) return fmt::format("point {} repeats the one before it", (i + 1) % n);
    // The shoelace sum gives twice the signed area, positive for counter-clockwise outlines and
    // negative for clockwise ones. Both windings are accepted; only a sum of exactly zero is
    // refused, as when all points lie on one line.
    area2 += a.x * b.y - b.x * a.y;
  }
  if (area2 == 0) return "the outline encloses no area";
  for (std::size_t i = 0; i < n; ++i) {
    // The pair loop below skips neighbouring edges, so their overlap is tested here. From (0,0) to
    // (2,0), going on to (1,0) gives turn 0 and dot product -2, a fold; going on to (3,0) gives 2
    // and is allowed as a straight corner.
    const Point a = outline[i], b = outline[(i + 1) % n], c = outline[(i + 2) % n];
    // Neighbouring edges meet only at their shared corner: no fold back along a line.
    if (Turn(a, b, c) == 0 && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) < 0)
      return fmt::format("the outline folds back on itself at point {}", (i + 1) % n);
    // Starting at i + 2 leaves out the edge itself and its successor, and tests each pair once.
    // With four corners only edges 0 and 2, then 1 and 3, are compared; a triangle has no pair to
    // test.
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing edge neighbours the first
      if (Meet(a, b, outline[j], outline[(j + 1) % n]))
        return fmt::format("edges {} and {} cross; an outline must be a simple polygon", i, j);
    }
  }
  return {};
}

// The first fault of one step, with its field path below the step.
class StepCheck {
 public:
  explicit StepCheck(const StageLevelModel& step) : step_(step) {}

  std::string Fault() {
    Count("holeModels", step_.holeModels.size(), kMaxHoles);
    Count("ironModes", step_.ironModes.size(), kMaxPlates);
    Count("itemBoomModels", step_.itemBoomModels.size(), kMaxElementsPerKind);
    Count("keyModels", step_.keyModels.size(), kMaxElementsPerKind);
    Count("ironOverlayModels", step_.ironOverlayModels.size(), kMaxElementsPerKind);
    Count("itemRopeModels", step_.itemRopeModels.size(), kMaxElementsPerKind);
    Count("zidudRopeModel", step_.zidudRopeModel.size(), kMaxElementsPerKind);
    Count("stickyBombModels", step_.stickyBombModels.size(), kMaxElementsPerKind);
    Count("holeLockMoveModels", step_.holeLockMoveModels.size(), kMaxElementsPerKind);
    Count("zidudChocolateItems", step_.zidudChocolateItems.size(), kMaxElementsPerKind);
    if (!fault_.empty()) return fault_;  // the lists below are only walked once their lengths are bounded
    Within("time", step_.time, 0, kMaxCount);
    Within("boardIncreaseSize", step_.boardIncreaseSize, 0, kMaxBoardIncrease);
    for (std::size_t i = 0; i < step_.holeModels.size(); ++i)
      Placement(fmt::format("holeModels[{}].transModel", i), step_.holeModels[i].transModel);
    HoleSpacing();
    for (std::size_t i = 0; i < step_.ironModes.size(); ++i) Plate(i, step_.ironModes[i]);
    for (std::size_t i = 0; i < step_.itemBoomModels.size(); ++i) {
      Placement(fmt::format("itemBoomModels[{}].transModel", i), step_.itemBoomModels[i].transModel);
      Within(fmt::format("itemBoomModels[{}].valueAlive", i), step_.itemBoomModels[i].valueAlive, 0, kMaxCount);
    }
    for (std::size_t i = 0; i < step_.keyModels.size(); ++i)
      Placement(fmt::format("keyModels[{}].transModel", i), step_.keyModels[i].transModel);
    for (std::size_t i = 0; i < step_.ironOverlayModels.size(); ++i)
      Count(fmt::format("ironOverlayModels[{}].holeId", i), step_.ironOverlayModels[i].holeId.size(), kMaxHoles);
    for (std::size_t i = 0; i < step_.itemRopeModels.size(); ++i) {
      Position(fmt::format("itemRopeModels[{}].FirstSegment.position", i), step_.itemRopeModels[i].FirstSegment.position);
      Position(fmt::format("itemRopeModels[{}].LastSegment.position", i), step_.itemRopeModels[i].LastSegment.position);
    }
    for (std::size_t i = 0; i < step_.stickyBombModels.size(); ++i) {
      const StickyBombModel& bomb = step_.stickyBombModels[i];
      Within(fmt::format("stickyBombModels[{}].v", i), bomb.v, 0, kMaxCount);
      Position(fmt::format("stickyBombModels[{}].position", i), bomb.position);
      Angles(fmt::format("stickyBombModels[{}].rotation", i), bomb.rotation);
    }
    for (std::size_t i = 0; i < step_.zidudChocolateItems.size(); ++i)
      Count(fmt::format("zidudChocolateItems[{}].i", i), step_.zidudChocolateItems[i].Positions().size(), kMaxHoles);
    return fault_;
  }

 private:
  // Later faults are dropped, so callers may go on checking after a failure without overwriting
  // the first message.
  void Fail(const std::string& field, const std::string& why) {
    if (fault_.empty()) fault_ = fmt::format("{}: {}", field, why);
  }
  void Count(const std::string& field, std::size_t count, std::size_t most) {
    if (count > most) Fail(field, fmt::format("{} entries; at most {}", count, most));
  }
  // Inside this class the name hides the geometric Within above. Both bounds are inclusive.
  void Within(const std::string& field, double value, double least, double most) {
    // Written as a negated conjunction so that NaN, which fails both comparisons, is refused too.
    if (!(value >= least && value <= most)) Fail(field, fmt::format("{} is outside {} to {}", value, least, most));
  }
  void Position(const std::string& field, const Vector3Model& p) {
    Within(field + ".x", p.x, -kMaxCoordinate, kMaxCoordinate);
    Within(field + ".y", p.y, -kMaxCoordinate, kMaxCoordinate);
    Within(field + ".z", p.z, -kMaxCoordinate, kMaxCoordinate);
  }
  void Angles(const std::string& field, const Vector3Model& r) {
    Within(field + ".x", r.x, -kMaxAngle, kMaxAngle);
    Within(field + ".y", r.y, -kMaxAngle, kMaxAngle);
    Within(field + ".z", r.z, -kMaxAngle, kMaxAngle);
  }
  void Placement(const std::string& field, const ItemTransModel& t) {
    Position(field + ".position", t.position);
    // The size is taken without its sign, so a mirrored scale of -1 passes while 0 or 0.01 is too
    // small. The z scale below has no minimum size and may be 0.
    Within(field + ".localScale.x", std::abs(t.localScale.x), kMinScale, kMaxScale);
    Within(field + ".localScale.y", std::abs(t.localScale.y), kMinScale, kMaxScale);
    Within(field + ".localScale.z", t.localScale.z, -kMaxScale, kMaxScale);
    Angles(field + ".rotation", t.rotation);
  }
  void Plate(std::size_t i, const IronMode& plate) {
    const std::string field = fmt::format("ironModes[{}]", i);
    Placement(field + ".transModel", plate.transModel);
    const std::vector<Vector2Model>& outline = plate.polygonColliderPoints;
    Count(field + ".polygonColliderPoints", outline.size(), kMaxOutlinePoints);
    // Also stops on a fault found earlier in the step. OutlineFault compares edges pairwise, so it
    // must not run on an outline whose length was just refused.
    if (!fault_.empty()) return;
    if (std::string why = OutlineFault(outline); !why.empty()) return Fail(field + ".polygonColliderPoints", why);
    // Runs over the stored points, including a repeated closing one; dropping that last point in
    // OutlineFault leaves the other indexes unchanged, so both messages number points alike.
    for (std::size_t k = 0; k < outline.size(); ++k) {
      Within(fmt::format("{}.polygonColliderPoints[{}].x", field, k), outline[k].x, -kMaxCoordinate, kMaxCoordinate);
      Within(fmt::format("{}.polygonColliderPoints[{}].y", field, k), outline[k].y, -kMaxCoordinate, kMaxCoordinate);
    }
  }
  void HoleSpacing() {
    const std::vector<HoleModel>& holes = step_.holeModels;
    for (std::size_t i = 0; i < holes.size(); ++i)
      for (std::size_t j = i + 1; j < holes.size(); ++j) {
        const Vector3Model& a = holes[i].transModel.position;
        const Vector3Model& b = holes[j].transModel.position;
        // Only x and y count, so holes at different depths still clash. A distance of exactly
        // kMinHoleSpacing passes, and the fault is filed under the later hole of the pair.
        if (std::hypot(double{a.x} - b.x, double{a.y} - b.y) < kMinHoleSpacing)
          return Fail(fmt::format("holeModels[{}].transModel.position", j),
                      fmt::format("within {} of hole {}", kMinHoleSpacing, i));
      }
  }

  // Held by reference, so the step must outlive the checker.
  const StageLevelModel& step_;
  std::string fault_;
};

}  // namespace

std::optional<std::string> CheckLevelData(const LevelGameModel& level) {
  const std::pair<const char*, const StageLevelModel*> steps[] = {{"step1", &level.step1}, {"step2", &level.step2}};
  for (const auto& [name, step] : steps)
    if (std::string fault = StepCheck(*step).Fault(); !fault.empty()) return fmt::format("{}.{}", name, fault);
  return std::nullopt;
}

}  // namespace game
