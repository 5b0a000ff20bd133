#pragma once
// The profile backup that the game server keeps: a short-keyed record that
// carries the few values a restore brings back, sent as the Base64 text of
// one gzip stream of its JSON.
//
// The offer manager, the screw-skin manager and the badge manager keep their
// own state; the backup takes theirs as plain inputs (BackupSources), and on a
// restore their parts are handed back to them by the caller.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/records/record.h"
#include "engine/records/record_json.h"
#include "game/core/save_data.h"

namespace game {

struct OfferVipState;
struct PlayerDataShort;

/// One entry of the backup's key table: a short key and the long field name it stands for.
struct ShortName {
  std::string_view shortKey;
  std::string_view longName;
};

/// The backup record; its member names are its JSON keys, in this order.
struct PlayerDataShortCompact2 : engine::Record {
  /// The save record's `level`.
  std::int32_t b12 = 0;
  /// The save record's `timeEndRemoveAdsVip3`.
  double b101 = 0;
  /// The save record's `timeEndRemoveAdsVip7`.
  double b102 = 0;
  /// The save record's `timeEndRemoveAdsVip30`.
  double b103 = 0;
  /// The save record's `tl_hourGlass`.
  std::int32_t b144 = 3;
  /// The save record's `tl_lightning`.
  std::int32_t b146 = 3;
  /// The save record's `free_lightning`.
  bool b148 = true;
  /// The save record's `free_hourGlass`.
  bool b149 = true;
  /// The offer manager's `timeEndVip3`: seconds of 3-day VIP left.
  std::int32_t b155 = 0;
  /// The offer manager's `timeEndVip7`.
  std::int32_t b156 = 0;
  /// The offer manager's `timeEndVip30`.
  std::int32_t b157 = 0;
  /// The screw-skin record as JSON.
  std::string b161;
  /// The badge record as JSON.
  std::string b163;
  /// The save record's `dailyHeartClaim`.
  bool b164 = false;

  void VisitFields(engine::FieldVisitor& v) override;
  bool operator==(const PlayerDataShortCompact2&) const = default;

  /// The key table, 163 entries in table order. The copies walk it, and a value moves only where
  /// both sides have a field of the entry's name: the record's 14 keys.
  static const std::array<ShortName, 163>& ShortToLongNameMapping();
  /// Fills `target` from the carried fields by the key table; the offer manager's VIP times, when
  /// there is one, go to `b155`-`b157`.
  static void CopyDataShort2(const PlayerDataShort& source, PlayerDataShortCompact2& target,
                             const std::optional<OfferVipState>& offers);
  /// Copies the backup's save-record values (`level`, the three VIP no-ads
  /// ends, the hourglass and lightning stocks and free flags, the daily-heart
  /// flag) into `target` by the key table, and logs the restored no-ads ends and daily heart.
  static void CopyDataCompact(const PlayerDataShortCompact2& source, SaveData& target);
};

/// The offer manager's VIP state that a backup reads.
struct OfferVipState {
  /// The 3-day VIP pass is running.
  bool isVip3 = false;
  /// The 7-day VIP pass is running.
  bool isVip7 = false;
  /// The 30-day VIP pass is running.
  bool isVip30 = false;
  /// Seconds of 3-day VIP no-ads time left.
  std::int32_t timeEndVip3 = 0;
  /// Seconds of 7-day VIP no-ads time left.
  std::int32_t timeEndVip7 = 0;
  /// Seconds of 30-day VIP no-ads time left.
  std::int32_t timeEndVip30 = 0;
};

/// What a backup takes from the managers that keep their own records.
struct BackupSources {
  /// The offer manager's VIP state; empty while there is no offer manager.
  std::optional<OfferVipState> offers;
  /// The screw-skin manager's save data (its record as JSON).
  std::string zidudSkinData;
  /// The badge manager's save data (its record as JSON).
  std::string badgeData;
};

/// The backup of `data`. With an offer manager, its VIP flags are first
/// written into `data`, as every save does.
PlayerDataShortCompact2 MakeProfileBackup(SaveData& data, const BackupSources& sources);

/// Applies a backup received with the server's `version`. The version and the
/// synced flag are always set; the backup's values are taken only when its
/// level is not below the record's, after which the record is kept in its
/// ranges (KeepIndexesInRange) and `isRegisted` is set when the player has a name. Returns whether the
/// values were taken: the caller then hands `b155`-`b157` to the offer
/// manager and `b161`, `b163` to the skin and badge managers, and re-runs the
/// start-of-game checks. The caller saves the record in either case.
bool ApplyProfileBackup(const PlayerDataShortCompact2& backup, std::int64_t version, SaveData& data);

/// The backup as it travels: Base64 of one gzip stream of its UTF-8 JSON.
std::string WriteProfileBackupText(const PlayerDataShortCompact2& backup);

/// Reads a travelling backup text into `backup`. A text that is not Base64,
/// not a gzip stream or not the record's JSON is reported and leaves `backup`
/// untouched; unknown keys are ignored.
engine::RecordReadResult ReadProfileBackupText(std::string_view text, PlayerDataShortCompact2& backup);

}  // namespace game
