#include "game/level/level_data_check.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/level/level_data.h"

namespace game {
namespace {

struct Point {
  double x, y;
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
  const double d1 = Turn(c, d, a), d2 = Turn(c, d, b), d3 = Turn(a, b, c), d4 = Turn(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return (d1 == 0 && Within(c, d, a)) || (d2 == 0 && Within(c, d, b)) || (d3 == 0 && Within(a, b, c)) ||
         (d4 == 0 && Within(a, b, d));
}

// Why the outline is not a simple polygon of at least 3 finite points; empty when it is.
std::string OutlineFault(const std::vector<Vector2Model>& stored) {
  std::vector<Point> outline;
  for (const Vector2Model& p : stored) {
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
    area2 += a.x * b.y - b.x * a.y;
  }
  if (area2 == 0) return "the outline encloses no area";
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = outline[i], b = outline[(i + 1) % n], c = outline[(i + 2) % n];
    // Neighbouring edges meet only at their shared corner: no fold back along a line.
    if (Turn(a, b, c) == 0 && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) < 0)
      return fmt::format("the outline folds back on itself at point {}", (i + 1) % n);
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing edge neighbours the first
      if (Meet(a, b, outline[j], outline[(j + 1) % n]))
        return fmt::format("edges {} and {} cross; an outline must be a simple polygon", i, j);
    }
  }
  return {};
}

}  // namespace

std::optional<std::string> CheckLevelData(const LevelGameModel& level) {
  const std::pair<const char*, const StageLevelModel*> steps[] = {{"step1", &level.step1}, {"step2", &level.step2}};
  for (const auto& [name, step] : steps)
    for (std::size_t i = 0; i < step->ironModes.size(); ++i)
      if (std::string fault = OutlineFault(step->ironModes[i].polygonColliderPoints); !fault.empty())
        return fmt::format("{}.ironModes[{}].polygonColliderPoints: {}", name, i, fault);
  return std::nullopt;
}

}  // namespace game
