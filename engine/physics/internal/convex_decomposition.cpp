#include "engine/physics/internal/convex_decomposition.h"

#include "engine/geometry/polygon.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Piece = std::vector<int>;  // vertex indices, counter-clockwise

float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

/// Drops repeated points, the closing point and points on a straight run,
/// until none is left to drop.
std::vector<Vec2> CleanOutline(std::span<const Vec2> outline, float weld) {
  std::vector<Vec2> pts(outline.begin(), outline.end());
  const float weld2 = weld * weld;
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<Vec2> kept;
    for (Vec2 p : pts)
      if (kept.empty() || (p - kept.back()).SqrLength() > weld2) kept.push_back(p);
    while (kept.size() > 1 && (kept.front() - kept.back()).SqrLength() <= weld2) kept.pop_back();
    changed = kept.size() != pts.size();
    pts = std::move(kept);
    const std::size_t n = pts.size();
    for (std::size_t i = 0; n >= 3 && i < n; ++i) {
      if (IsFlatCorner(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], weld)) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return pts;
}

/// Triangles of the cleaned, counter-clockwise outline as pieces.
std::vector<Piece> Triangulate(const std::vector<Vec2>& pts, float weld) {
  const std::vector<std::uint32_t> indices = TriangulatePolygon(pts, weld);
  std::vector<Piece> triangles;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    triangles.push_back({static_cast<int>(indices[i]), static_cast<int>(indices[i + 1]),
                         static_cast<int>(indices[i + 2])});
  return triangles;
}

/// The union of two pieces sharing the edge a->b of `p` (b->a of `q`), with
/// flat vertices removed; empty when they share no edge.
Piece Join(const Piece& p, const Piece& q) {
  const std::size_t np = p.size(), nq = q.size();
  for (std::size_t i = 0; i < np; ++i) {
    const int a = p[i], b = p[(i + 1) % np];
    for (std::size_t j = 0; j < nq; ++j) {
      if (q[j] != b || q[(j + 1) % nq] != a) continue;
      Piece joined;
      for (std::size_t k = 0; k < np; ++k) joined.push_back(p[(i + 1 + k) % np]);  // b ... a
      for (std::size_t k = 2; k < nq; ++k) joined.push_back(q[(j + k) % nq]);      // after a, before b
      return joined;
    }
  }
  return {};
}

/// Removes flat vertices; false when the piece is not convex or too big.
bool MakeConvex(Piece& piece, const std::vector<Vec2>& pts, float weld, std::size_t maxVertices) {
  auto pt = [&](int i) { return pts[static_cast<std::size_t>(i)]; };
  for (std::size_t k = 0; piece.size() > 3 && k < piece.size();) {
    const std::size_t n = piece.size();
    if (IsFlatCorner(pt(piece[(k + n - 1) % n]), pt(piece[k]), pt(piece[(k + 1) % n]), weld))
      piece.erase(piece.begin() + static_cast<std::ptrdiff_t>(k));
    else
      ++k;
  }
  if (piece.size() > maxVertices) return false;
  const std::size_t n = piece.size();
  for (std::size_t k = 0; k < n; ++k)
    if (Cross(pt(piece[(k + n - 1) % n]), pt(piece[k]), pt(piece[(k + 1) % n])) <= 0) return false;
  return true;
}

/// Hertel-Mehlhorn: joins neighbouring pieces while the result stays convex.
void MergePieces(std::vector<Piece>& pieces, const std::vector<Vec2>& pts, float weld, std::size_t maxVertices) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < pieces.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        Piece joined = Join(pieces[i], pieces[j]);
        if (joined.empty() || !MakeConvex(joined, pts, weld, maxVertices)) continue;
        pieces[i] = std::move(joined);
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
  }
}

}  // namespace

float Thickness(std::span<const Vec2> convex) {
  float longest = 0;
  for (std::size_t k = 0; k < convex.size(); ++k)
    longest = std::max(longest, (convex[(k + 1) % convex.size()] - convex[k]).Length());
  return longest > 0 ? 0.5f * std::fabs(SignedArea2(convex)) / longest : 0.f;
}

std::vector<std::vector<Vec2>> DecomposeConvex(std::span<const Vec2> outline, ConvexDecompositionSettings settings) {
  const float weld = std::max(settings.weldDistance, 1e-7f);
  const std::size_t maxVertices = static_cast<std::size_t>(std::max(settings.maxVertices, 3));
  std::vector<Vec2> pts = CleanOutline(outline, weld);
  if (pts.size() < 3) return {};
  if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());

  std::vector<Piece> pieces = Triangulate(pts, weld);
  MergePieces(pieces, pts, weld, maxVertices);

  std::vector<std::vector<Vec2>> out;
  for (const Piece& piece : pieces) {
    std::vector<Vec2> poly;
    for (int i : piece) poly.push_back(pts[static_cast<std::size_t>(i)]);
    if (Thickness(poly) >= weld) out.push_back(std::move(poly));  // slivers would break the solver
  }
  return out;
}

}  // namespace engine
