// The realtime-database side of the analytics front: the countries' standings
// read into the country leaderboard, and the player's level and bar count
// written under their id. Nothing in the game starts these.

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/util/log.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "platform/realtime_db/realtime_database.h"

namespace game {
namespace {

// A stored player id shorter than this is not accepted as an existing database id.
constexpr std::size_t kMinIdLength = 3;

// One set of node names per platform. Player rows also live under the userData name with "Root"
// appended, which the methods build themselves.
struct Tables {
  const char* totalUser;
  const char* winCount;
  const char* countries;
  const char* userData;
};

// These are the literal node names in the database, so changing a single letter would address a
// different node.
constexpr Tables kAndroid{"androidTotalUserdDB1", "androidWinCount", "androidDB", "androiUserDatadDB"};
constexpr Tables kIos{"iosTotalUserDB1", "iosWinCount", "iosDB", "iosUserDataDB"};

// A key is one step of a path: an id or a code holding '/' (or the database's
// other reserved characters) would reach another node, so it is refused.
bool IsKey(std::string_view key) { return !key.empty() && key.find_first_of("/.#$[]") == std::string_view::npos; }

std::optional<std::int64_t> Integer(const std::string& json) {
  // The last argument turns exceptions off: malformed text yields a discarded value, which fails
  // the integer test below. A quoted "12" or a 12.5 is refused as well.
  const nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

// Joins the steps with '/', so "iosDB" and "VN" give "iosDB/VN". The steps are not checked here;
// callers pass ids and codes through IsKey first.
std::string Path(std::initializer_list<std::string_view> steps) {
  std::string path;
  for (std::string_view step : steps) {
    if (!path.empty()) path += '/';
    path += step;
  }
  return path;
}

// The countries by value, highest first.
std::vector<CountryRecord> Ranked(const std::vector<std::pair<std::string, std::string>>& children) {
  std::vector<CountryRecord> records;
  for (const auto& [code, json] : children)
    records.push_back({code, static_cast<std::int32_t>(Integer(json).value_or(0))});
  // This reverses and does not sort, so it relies on the children arriving in ascending order: A
  // with 3 and B with 9 become B, A. A value that is not an integer scores 0 but keeps its place.
  std::reverse(records.begin(), records.end());
  return records;
}

std::int32_t Sum(const std::vector<CountryRecord>& records) {
  return std::accumulate(records.begin(), records.end(), 0,
                         [](std::int32_t total, const CountryRecord& r) { return total + r.score; });
}

// Returns the first row with the id, or null. The pointer leads into the caller's vector and is
// invalid once the vector reallocates or the row is removed.
PlayerRecord* OwnRow(std::vector<PlayerRecord>& rows, const std::string& id) {
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const PlayerRecord& r) { return r.playerID == id; });
  return it == rows.end() ? nullptr : &*it;
}

const Tables& TablesOf(bool ios) { return ios ? kIos : kAndroid; }

platform::RealtimeDatabase* Database(engine::Context& context) {
  return context.GetSubsystem<platform::RealtimeDatabase>();
}

// Existence is tested before the instance is dereferenced, so a missing game manager reads as the
// database being off.
bool DatabaseOn() { return GameManager::Exists() && GameManager::instance->canDB; }

}  // namespace

// Starts the leaderboard chain: the reply fills the game manager's country map and score ranking,
// then FetchDataWin fills the win ranking, and its reply has UpdateData copy both into the save
// record. The canDB switch is not tested here but in the two follow-up calls, so with it off the
// chain stops after the game manager is filled.
void FirebaseManager::FetchDataCountry() {
  platform::RealtimeDatabase* db = Database(context());
  if (!db) return;
  db->GetChildrenOrderedByValue(TablesOf(isIOS).winCount, [this](std::vector<std::pair<std::string, std::string>> children) {
    // The reply may arrive later, so the game manager is looked up again here instead of being
    // held from the request.
    GameManager* central = GameManager::instance.get();
    if (!central) return;
    // Cleared first so that a country no longer in the table does not keep its old score in
    // GetScoreByCountry.
    central->countryData.clear();
    for (const auto& [code, json] : children)
      central->countryData[code] = static_cast<std::int32_t>(Integer(json).value_or(0));
    // Has to be set before FetchDataWin is called, because UpdateData copies this list when that
    // reply comes in.
    central->countryRecordsWinScore = Ranked(children);
    GetTotalUser();
    FetchDataWin();
  });
}

void FirebaseManager::FetchDataWin() {
  platform::RealtimeDatabase* db = Database(context());
  if (!db || !DatabaseOn()) return;
  db->GetChildrenOrderedByValue(TablesOf(isIOS).winCount, [this](std::vector<std::pair<std::string, std::string>> children) {
    if (GameManager* central = GameManager::instance.get()) central->countryRecordsWinCount = Ranked(children);
    // Called even if the game manager is gone, since UpdateData makes that check itself and leaves
    // the record untouched.
    UpdateData();
  });
}

void FirebaseManager::UpdateData() {
  SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  if (!data || !central) return;
  data->countryRecordsScore = central->countryRecordsWinScore;
  data->countryRecordsWinCount = central->countryRecordsWinCount;
  data->totalScore = Sum(data->countryRecordsScore);
  const auto& ranked = data->countryRecordsScore;
  const auto mine = std::find_if(ranked.begin(), ranked.end(),
                                 [&](const CountryRecord& r) { return r.countryCode == data->countryCode; });
  // The rank is 1-based: a country at index 2 is ranked 3. A country that is not in the list gets
  // -1.
  data->userRank = mine == ranked.end() ? -1 : static_cast<std::int32_t>(mine - ranked.begin()) + 1;
  data->totalWinCount = Sum(data->countryRecordsWinCount);
}

void FirebaseManager::GetTotalUser() {
  platform::RealtimeDatabase* db = Database(context());
  if (!db || !DatabaseOn()) return;
  db->GetValue(Path({TablesOf(isIOS).totalUser, "totalUser"}), [](std::optional<std::string> json) {
    SaveData* data = DataManager::LiveData();
    const std::optional<std::int64_t> total = json ? Integer(*json) : std::nullopt;
    // A missing or non-integer value leaves the previous total in place instead of resetting it to
    // 0.
    if (data && total) data->totalUser = static_cast<std::int32_t>(*total);
  });
}

// Answers from the map that FetchDataCountry last filled, without a request. An unknown country, a
// map not yet filled and a missing game manager all give 0.
std::int32_t FirebaseManager::GetScoreByCountry(const std::string& _countryCode) const {
  const GameManager* central = GameManager::instance.get();
  if (!central) return 0;
  const auto it = central->countryData.find(_countryCode);
  return it == central->countryData.end() ? 0 : it->second;
}

// The fetched value is ignored; OnComplete only signals that the reply has come. It is not called
// when the database is absent or off, or when the code is refused, so a caller must not count on
// it.
void FirebaseManager::FetchDataByCountryCode(const std::string& _countryCode, std::function<void()> OnComplete) {
  platform::RealtimeDatabase* db = Database(context());
  if (!db || !DatabaseOn()) return;
  engine::log::Info("log win");
  if (!IsKey(_countryCode)) {
    engine::log::Warning("Realtime database: not a country code: {}", _countryCode);
    return;
  }
  db->GetValue(Path({TablesOf(isIOS).countries, _countryCode}), [OnComplete = std::move(OnComplete)](std::optional<std::string>) {
    if (OnComplete) OnComplete();
  });
}

// Writes the player's level to two places, the plain user table and the player's row under the
// "Root" table. It is the saved 0-based level, without the 1 that the analytics events add.
void FirebaseManager::UpdateUserDataBoard() {
  platform::RealtimeDatabase* db = Database(context());
  SaveData* data = DataManager::LiveData();
  if (!db || !data || !DatabaseOn()) return;
  const std::string table = TablesOf(isIOS).userData;
  if (data->userID.size() == kMinIdLength - 1) return;
  // The key from Push is stored in the save record, so later calls write to the same node instead
  // of creating another player.
  if (data->userID.size() < kMinIdLength) data->userID = db->Push(table);
  if (!IsKey(data->userID)) {
    engine::log::Warning("Realtime database: the player id is not a key");
    return;
  }
  const std::string level = std::to_string(data->level);
  db->SetValue(Path({table, data->userID}), level);
  db->SetValue(Path({table + "Root", data->userID, "level"}), level);
}

// Writes the bar count as the score in the player's "Root" row. Unlike UpdateUserDataBoard it does
// not look at canDB.
void FirebaseManager::UpdateDataBarCount() {
  platform::RealtimeDatabase* db = Database(context());
  SaveData* data = DataManager::LiveData();
  if (!db || !data) return;
  const std::string root = std::string(TablesOf(isIOS).userData) + "Root";
  // Remembered before the id is filled in, because afterwards a new player could no longer be told
  // from a known one, and the last line needs to know.
  const bool hasId = data->userID.size() >= kMinIdLength;
  if (!hasId) data->userID = db->Push(root);
  if (!IsKey(data->userID)) {
    engine::log::Warning("Realtime database: the player id is not a key");
    return;
  }
  db->SetValue(Path({root, data->userID, "score"}), std::to_string(data->countBarCurrent));
  // Only a player who has just received an id gets the level here as well, so that the new row
  // starts with both fields.
  if (!hasId) db->SetValue(Path({root, data->userID, "level"}), std::to_string(data->level));
}

void FirebaseManager::ChangeDataPlayer() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  PlayerRecord* own = OwnRow(data->playerDataChanges, data->userID);
  // Nothing is written when the player has no row or the row already starts at the current level.
  if (!own || own->playerLevelStart == data->level) return;
  own->playerLevelStart = own->playerLevelCurrent = data->level;
}

void FirebaseManager::ContinueTrackDataTour() {
  if (SaveData* data = DataManager::LiveData(); data && data->isStartTour) TrackOwnLevel(data->playerTours, "Tour");
}

void FirebaseManager::ContinueTrackDataRace() {
  if (SaveData* data = DataManager::LiveData(); data && data->isStartRace) TrackOwnLevel(data->playerRaces, "Race");
}

// Follows the level node of the player's own row, the same node that UpdateUserDataBoard writes,
// and logs each change. Nothing is listened to if the rows lack the player or the id is not a
// valid key.
void FirebaseManager::TrackOwnLevel(std::vector<PlayerRecord>& rows, const char* event) {
  const SaveData* data = DataManager::LiveData();
  platform::RealtimeDatabase* db = Database(context());
  const PlayerRecord* own = data ? OwnRow(rows, data->userID) : nullptr;
  if (!db || !own || !IsKey(own->playerID)) return;
  db->Listen(Path({std::string(TablesOf(isIOS).userData) + "Root", own->playerID, "level"}),
             [event](const std::string& value) { engine::log::Info("{} level changed: {}", event, value); });
}

void FirebaseManager::GetUserDataByLevel(std::int32_t level) {
  platform::RealtimeDatabase* db = Database(context());
  if (!db) return;
  // The whole table is read and filtered on the device. The level has to be the 0-based one that
  // UpdateUserDataBoard stores, and a row that is not an integer never matches.
  db->GetChildrenOrderedByValue(TablesOf(isIOS).userData, [level](std::vector<std::pair<std::string, std::string>> rows) {
    for (const auto& [id, json] : rows)
      if (Integer(json) == level) engine::log::Info("User at level {}: {}", level, id);
  });
}

void FirebaseManager::SetupUserDataBarCount() {
  platform::RealtimeDatabase* db = Database(context());
  if (!db) return;
  db->GetChildrenOrderedByValue(std::string(TablesOf(isIOS).userData) + "Root",
                                [](std::vector<std::pair<std::string, std::string>> rows) {
                                  // Rows are logged as raw JSON because under "Root" each one
                                  // holds several fields, not a single number.
                                  for (const auto& [id, json] : rows) engine::log::Info("User row {}: {}", id, json);
                                });
}

void FirebaseManager::TestM1() {
  platform::RealtimeDatabase* db = Database(context());
  if (!db) return;
  // Reads the same node as GetTotalUser, but only logs it, with "none" for a missing value, and
  // does not depend on canDB.
  db->GetValue(Path({TablesOf(isIOS).totalUser, "totalUser"}),
               [](std::optional<std::string> json) { engine::log::Info("Total users: {}", json.value_or("none")); });
}

void FirebaseManager::TestNewDB() {
  // This empties the tour rows in the live save record, after which ContinueTrackDataTour finds no
  // own row to follow until they are filled again.
  if (SaveData* data = DataManager::LiveData()) data->playerTours.clear();
  SetupUserDataBarCount();
}

}  // namespace game
