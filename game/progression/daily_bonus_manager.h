#pragma once
// The daily login rewards' settings: the login-bonus table (remote
// "daily_bonus_config" over a local default) with the day's claims through it,
// and the daily free heart: whether today's gift of unlimited lives is due,
// and how long it lasts (remote "daily_free_heart_config").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/record.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"
#include "game/progression/bonus_items.h"

namespace game {

/// How a login-bonus row is taken.
enum class UnlockType : std::int32_t { Free = 0, Ads = 1 };

/// One row of the login-bonus table; `id` 0 is the free first row, the rows are claimed in id order.
struct DailyBonusModel {
  std::int32_t id = 0;
  UnlockType unlockType = UnlockType::Free;
  BonusItems bonusItems;
  /// Takes `other`'s id, unlock type and reward.
  void CopyFromOther(const DailyBonusModel& other);
  bool operator==(const DailyBonusModel&) const = default;
};

struct DailyBonusAssetsModel {
  std::vector<DailyBonusModel> listDailyBonus;
  /// Empties the list and appends a copy of each of `other`'s rows, in order.
  void CopyFromOther(const DailyBonusAssetsModel& other);
};

struct DailyBonusAssetsData {
  DailyBonusAssetsModel dailyBonusAssetsModel;
};

class DailyBonusManager final : public SingletonComponent<DailyBonusManager> {
 public:
  static constexpr const char* Daily_Bonus_Config = "daily_bonus_config";
  static constexpr const char* Daily_Free_Life_Config = "daily_free_heart_config";

  struct DailyFreeHeartModel : engine::Record {
    bool active = false;
    /// Seconds of unlimited lives.
    std::int32_t bonusTime = 0;
    void VisitFields(engine::FieldVisitor& v) override;
  };
  struct DailyFreeHeartConfig : engine::Record {
    std::vector<DailyFreeHeartModel> datas;
    void VisitFields(engine::FieldVisitor& v) override;
  };

  /// The local login-bonus table (setting): free 50 gold, then ad and free rows.
  struct DailyBonusAssetsData localDailyBonusAssetsData = DefaultTable();
  /// The settings in use; absent until set on the object or read from remote configuration.
  std::optional<DailyFreeHeartModel> dailyFreeHeartModel;

  /// The table in use: the local one until remote configuration brings a usable one.
  const struct DailyBonusAssetsData& DailyBonusAssetsData() const { return dailyBonusAssetsData; }
  /// Today's gift is due: an active model, a session counted and not claimed today.
  bool CheckDailyBonusFreeHeart() const;
  /// Today's login bonuses are all taken.
  bool FinishDailyBonus() const;

  /// Reads a remote table over `local`, field by field: a row or field that is missing or wrong (an unknown
  /// unlock type or reward kind, an amount of 0 or less) takes the local row's at the same place, with a log;
  /// a row with no local counterpart to fall back on is dropped. Empty when the text has no usable row.
  static std::optional<DailyBonusAssetsModel> ReadTable(const std::string& text, const DailyBonusAssetsModel& local);
  static struct DailyBonusAssetsData DefaultTable();

  void Start() override;

 private:
  struct DailyBonusAssetsData dailyBonusAssetsData = DefaultTable();
  engine::Routine ReadRemote();
};

}  // namespace game
