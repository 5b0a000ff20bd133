#pragma once
// One participant of a race (the player or a simulated opponent), as both
// races save it, and the ranking the races share.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/record.h"
#include "engine/time/date_time.h"
#include "game/core/vip_type.h"

namespace game {

/// A participant's or a season's state.
enum class EventStatus : std::int32_t { NotJoined = 0, Joinning = 1, InProgress = 2, RewardClaimed = 3, Finished = 4 };
/// A simulated opponent's strength.
enum class PlayerLevel : std::int32_t { Beginner = 0, Intermediate = 1, Advanced = 2, Expert = 3, Master = 4 };
enum class PlayerType : std::int32_t { Bot = 0, Player = 1 };
enum class NetworkStatus : std::int32_t { Online = 0, Offline = 1 };

/// Stores an enumeration as its integer value.
template <class E>
void VisitEnumField(engine::FieldVisitor& v, std::string_view name, E& value) {
  auto stored = static_cast<std::int32_t>(value);
  v.Field(name, stored);
  value = static_cast<E>(stored);
}

/// The text a race stores a local date-time as ("yyyy-MM-dd HH:mm:ss").
std::string RaceTimeText(engine::DateTime time);
/// The date-time of a stored text, or nothing when it does not read.
std::optional<engine::DateTime> ParseRaceTime(std::string_view text);
/// The stored time, or `fallback` (logging it) when the text does not read.
engine::DateTime RaceTimeOr(std::string_view text, engine::DateTime fallback);

struct SpaceMissionPlayerData : engine::Record {
  std::string id;
  /// Place in the current ordering, 1 leading.
  std::int32_t rank = 1;
  /// Points: levels won (Ziv Arev) or wins in a row at the stage (Dozur Evezori).
  std::int32_t rankPoint = 0;
  std::int32_t avatarID = 0;
  std::int32_t skinID = 0;
  std::int32_t userFrame = 0;
  std::string name;
  /// Player: when the season or race began; bot: its last point change.
  std::string lastTimeUpdate;
  std::string timeChangeNetWork;
  /// The last point change: the tie-break and where a bot's catch-up starts.
  std::string timeUpdatePoint;
  VipType vipType = VipType::NONE;
  NetworkStatus networkStatus = NetworkStatus::Online;
  PlayerLevel playerLevel = PlayerLevel::Beginner;
  PlayerType playerType = PlayerType::Bot;
  EventStatus eventStatus = EventStatus::NotJoined;

  void VisitFields(engine::FieldVisitor& v) override;
  bool IsPlayer() const { return playerType == PlayerType::Player; }
};

/// Orders the rows by points (highest first), equal points by the earlier
/// `timeUpdatePoint`, full ties in list order, and numbers their `rank` 1..n.
/// With `repairTimes` a row whose time does not read first gets now minus its
/// index in minutes; without, any such row makes the order go by points alone.
void RankParticipants(std::vector<SpaceMissionPlayerData>& rows, engine::DateTime now, bool repairTimes);

/// The player's row: the first row of type Player, or null.
SpaceMissionPlayerData* FindPlayerRow(std::vector<SpaceMissionPlayerData>& rows);
const SpaceMissionPlayerData* FindPlayerRow(const std::vector<SpaceMissionPlayerData>& rows);

}  // namespace game
