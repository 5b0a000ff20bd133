#pragma once
// Remote time bonuses for ranges of levels ("levels_time_remote"), read once
// remote configuration is done; none until then.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/records/record.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"

namespace game {

/// Seconds added to the step time of an inclusive range of 1-based levels.
struct LevelsTimeRemoteModel : engine::Record {
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::int32_t timeBonus = 0;  // may be negative
  void VisitFields(engine::FieldVisitor& v) override;
};

/// The time-bonus text.
struct ListLevelsTimeRemoteModel : engine::Record {
  std::vector<LevelsTimeRemoteModel> levelsTimeRemotes;
  void VisitFields(engine::FieldVisitor& v) override;
};

class RemoteLevelsTime final : public SingletonComponent<RemoteLevelsTime> {
 public:
  static constexpr const char* kRemoteKey = "levels_time_remote";

  /// The bonus list; none until remote configuration has been read.
  std::optional<ListLevelsTimeRemoteModel> levelsTimeRemoteModel;

  /// The first row holding the 1-based level, or none.
  std::optional<LevelsTimeRemoteModel> GetLevelTimeRemote(std::int32_t level) const;

  void Start() override;

 private:
  engine::Routine IEStart();
};

}  // namespace game
