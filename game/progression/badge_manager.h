#pragma once
// The player's badges: which are won and which one the home screen's notice
// dot is about, kept under "badge_data_save" and carried by the profile backup.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/record.h"
#include "game/core/singleton_component.h"

namespace game {

struct BadgeSaveData final : engine::Record {
  /// The badge whose unlock the notice dot announces; -1: none.
  std::int32_t notiUnlock = -1;
  /// The ids of the badges won, in the order they were won.
  std::vector<std::int32_t> badges;

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("notiUnlock", notiUnlock);
    v.Field("badges", badges);
  }
};

class BadgeManager final : public SingletonComponent<BadgeManager> {
 public:
  static constexpr const char* BADGE_DATA = "badge_data_save";

  /// The stored record, read at first use.
  std::optional<BadgeSaveData> badgeSaveData;

  /// The record as JSON text, an empty record first when there is none.
  std::string GetSaveData();
  /// Takes a restored record (an empty or unreadable text keeps the device's), clears the notice and saves.
  void SetSaveData(const std::string& saveData);
  void SaveData();

 private:
  /// Reads the stored record once.
  void Load();
  bool loaded_ = false;
};

}  // namespace game
