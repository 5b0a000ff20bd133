#pragma once
// Remote switches of three special elements (hole switches, moving locks,
// chocolate screws): all on until remote configuration says otherwise, then
// the remote list, which replaces the default whole.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/records/record.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"
#include "game/level/level_data.h"

namespace game {

/// One element kind and whether it is built.
struct levelItemConfig : engine::Record {
  bool active = false;
  std::int32_t itemType = 0;  // a LevelType
  LevelType type() const { return static_cast<LevelType>(itemType); }
  void VisitFields(engine::FieldVisitor& v) override;
};

/// The switch list ("level_item_config").
struct ListLevelItemConfig : engine::Record {
  std::vector<levelItemConfig> levelItemsConfig;
  void VisitFields(engine::FieldVisitor& v) override;
};

class LevelItemManager final : public SingletonComponent<LevelItemManager> {
 public:
  static constexpr const char* kRemoteKey = "level_item_config";

  /// The switches in force; none before the start routine begins.
  std::optional<ListLevelItemConfig> listLevelItemConfig;

  /// The `active` of the first entry for the kind; false without one.
  bool CheckLevelItem(LevelType levelType) const;
  /// The three switchable kinds, all on.
  static ListLevelItemConfig DefaultList();

  void Start() override;

 private:
  engine::Routine IEStart();
};

}  // namespace game
