#pragma once
// The two prize wheels, the lucky spin and the super spin: their slices (a
// prize, its weight and the segments of the art that show it), the draw of
// one spin from the seeded source, and remote odds checked before use.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/records/record.h"
#include "game/progression/bonus_items.h"

namespace engine {
class Random;
}

namespace game {

/// The number of segments of each wheel's art.
inline constexpr std::int32_t kSpinSegments = 8;

/// One slice as remote configuration gives it: a reward kind, its amount and its weight.
struct SpinOddsRow final : engine::Record {
  std::int32_t kind = 0;
  std::int32_t amount = 0;
  std::int32_t weight = 0;

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("kind", kind);
    v.Field("amount", amount);
    v.Field("weight", weight);
  }
};

struct SpinSlice {
  BonusItems prize;
  std::int32_t weight = 0;
  /// The art's segments that show this prize; a spin of it stops on one of them, evenly drawn.
  std::vector<std::int32_t> segments;
};

struct SpinWheel {
  /// The analytics and gold place of its prizes.
  const char* place = "";
  std::vector<SpinSlice> slices;

  std::int32_t TotalWeight() const;
};

struct SpinOutcome {
  std::size_t slice = 0;
  std::int32_t segment = 0;
  BonusItems prize;
};

/// The lucky spin: 15, 30 or 300 gold, or one undo, key or unscrew.
const SpinWheel& LocalLuckyWheel();
/// The super spin: 1500 or 6000 gold, or hammers, undos, keys or unscrews by the handful.
const SpinWheel& LocalSuperWheel();

/// One spin: a slice by its weight, then one of its segments.
SpinOutcome DrawSpin(const SpinWheel& wheel, engine::Random& random);

/// One spin whose prize is granted into the live record at once (not saved here), at the wheel's place.
SpinOutcome SpinAndGrant(const SpinWheel& wheel, engine::Random& random);

/// The local wheel with remote odds in place of its prizes and weights, slice by slice. No rows keep the local
/// wheel; rows that do not match its slices one for one, a negative weight, weights that do not sum above 0, an
/// amount below 1 or a kind a wheel cannot pay keep it too, with a log naming `what`.
SpinWheel WithRemoteOdds(const SpinWheel& local, const std::vector<SpinOddsRow>& rows, std::string_view what);

}  // namespace game
