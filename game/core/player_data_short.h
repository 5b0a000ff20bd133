#pragma once
// The save record as a backup draws on it: its fields less the 131 a backup
// never carries, with the screw-skin and badge records as JSON texts after
// `lastOnlineEndless`. Its JSON is the record's own, field by field.

#include <string>

#include "engine/records/record.h"
#include "game/core/save_data.h"

namespace game {

struct BackupSources;

struct PlayerDataShort : engine::Record {
  /// The save record's values; only the carried fields are visited.
  SaveData values;
  /// The screw-skin record as JSON.
  std::string zidudSkinData;
  /// The badge record as JSON.
  std::string badgeData;

  /// Fills this from the save record; with an offer manager its VIP flags are first written into `record`.
  void CopyData(SaveData& record, const BackupSources& sources);

  void VisitFields(engine::FieldVisitor& v) override;
  /// True for the save-record fields a backup never carries.
  static bool LeftOut(std::string_view field);
};

}  // namespace game
