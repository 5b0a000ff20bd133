#pragma once
// The player's badges: the catalogue, which badges are won, which one is worn
// beside the screw skin and which one is marked new, kept under
// "badge_data_save" and carried by the profile backup.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/fwd.h"
#include "engine/records/record.h"
#include "engine/routines/routine.h"
#include "engine/util/event.h"
#include "game/core/singleton_component.h"

namespace game {

/// One badge of the catalogue.
struct BadgeDataModel {
  /// Unique and above 0 (0 and below read as no badge).
  std::int32_t badgeID = 0;
  std::string badgeName;
  /// The icon: list cells, profile views.
  std::string sprBadge;
  /// Makes the badge's large display under a parent (the detail popup's).
  std::function<engine::GameObject&(engine::Context&, engine::Transform&)> badgeTemplate;
};

struct BadgeSaveModel final : engine::Record {
  /// The worn badge; -1: none.
  std::int32_t curBadge = -1;
  /// The ids of the badges won, in the order they were won.
  std::vector<std::int32_t> badgeUnlock;
  /// The badge marked new; -1: none.
  std::int32_t notiUnlock = 0;

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("curBadge", curBadge);
    v.Field("badgeUnlock", badgeUnlock);
    v.Field("notiUnlock", notiUnlock);
  }
  bool Owns(std::int32_t badgeID) const;
};

class BadgeManager final : public SingletonComponent<BadgeManager> {
 public:
  static constexpr const char* BADGE_SAVE_DATA = "badge_data_save";

  /// The catalogue, in the order the badge list shows it (made in the scene).
  std::vector<BadgeDataModel> badgeAssetData;
  /// The stored record, read at the end of the first frame (or at first use before that).
  std::optional<BadgeSaveModel> badgeSaveModel;
  /// Raised after every saved change of the badges (the profile views redraw the worn one).
  engine::Event<> OnBadgeChanged;

  /// The catalogue badge of that id, or null.
  const BadgeDataModel* GetBadge(std::int32_t badgeID) const;
  /// The worn badge, or null when none is worn or the catalogue lacks it.
  const BadgeDataModel* GetCurrentEquipBadge();
  /// The state, read first when it has not been.
  BadgeSaveModel& State();
  /// Grants a badge of the catalogue: the first one won is worn, a later new one is marked new.
  void UnlockBadge(std::int32_t badgeID);
  /// Grants the catalogue badge at a random index.
  void UnlockRandomBadge();
  /// Wears a badge and clears the new mark.
  void EquipBadge(std::int32_t badgeID);
  /// The badge list has been seen: no badge is new any more.
  void ClearNewMark();

  /// The record as JSON text, a new record first when there is none.
  std::string GetSaveData();
  /// Takes a restored record (an empty or unreadable text keeps the device's), clears the new mark and saves.
  void SetSaveData(const std::string& saveData);
  void SaveData();

  void Start() override;

 private:
  engine::Routine IELoad();
  /// Reads the stored record once; the new mark never outlives the app.
  void Load();
  bool loaded_ = false;
};

}  // namespace game
