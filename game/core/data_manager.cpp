/*
 * Loads the live save record, rolls its day over and writes it back. LoadData reads the stored
 * text or makes a new record, counts the session, and settles the day at once or leaves that to a
 * coroutine that waits for trusted time. Before a write, Save lets listeners put their state into
 * the record, then serialises it. Saves are ignored until LoadData has set isLoaded.
 */
#include "game/core/data_manager.h"

#include <exception>

#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "game/core/game_config.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "game/core/save_data_ranges.h"
#include "game/core/stored_record.h"

namespace game {
namespace {

bool TrustedTimeKnown() { return GameManager::Exists() && GameManager::instance->InternetTimeKnown(); }

// The first match wins if an id occurs twice. The pointer goes into the vector, so adding or
// removing rows can invalidate it.
PlayerRecord* FindPlayer(std::vector<PlayerRecord>& rows, const std::string& id) {
  for (PlayerRecord& row : rows)
    if (row.playerID == id) return &row;
  return nullptr;
}

}  // namespace

engine::PreferenceStore& DataManager::Preferences() { return *context().GetSubsystem<engine::PreferenceStore>(); }

std::shared_ptr<DataManager::Data> DataManager::NewRecordForDevice() {
  auto record = std::make_shared<Data>(Data::Create(engine::DateTime::Now(context().wallClock())));
  record->userProfileID = context().GetSubsystem<engine::Device>()->uniqueIdentifier();
  return record;
}

void DataManager::LoadData() {
  // Set before anything is read, because the new-player path below calls SaveData, which would
  // otherwise return without writing.
  isLoaded = true;
  engine::PreferenceStore& prefs = Preferences();
  if (prefs.Has(DATA_SAVED)) {
    dataSaved = ReadStoredData(prefs.GetString(DATA_SAVED));
    if (!dataSaved) {
      // Nothing in the text was usable. This path skips the session counters and the day
      // roll-over, and leaves the new record unwritten until a later save.
      dataSaved = NewRecordForDevice();
      FinishLoad();
      return;
    }
  } else {
    dataSaved = std::make_shared<Data>(Data::Create(engine::DateTime::Now(context().wallClock())));
  }

  Data& data = *dataSaved;
  // A first launch takes a record carrying the device's profile id. Clearing isNew and saving at
  // once makes the next launch follow the counting path below.
  if (data.isNew && data.level == 0) {
    dataSaved = NewRecordForDevice();
    dataSaved->isNew = false;
    SaveData();
    FinishLoad();
    return;
  }

  ++data.totalSession;
  ++data._7daystotalSession;
  ++data._30daysTotalSession;
  // Without trusted time the roll-over is postponed, so OnDataInitComplete can fire while the day
  // counters still hold the previous values.
  if (!TrustedTimeKnown() && !GameConfig::isCheatTime) StartRoutine(IECheckTimeStart());
  else RollDayOver(true);
  FinishLoad();
}

std::shared_ptr<DataManager::Data> DataManager::ReadStoredData(const std::string& text) {
  auto record = std::make_shared<Data>();
  if (const engine::RecordReadResult read = engine::ReadRecordJson(text, *record); !read) {
    engine::log::Error("Load Data Error: {}", read.error);
    // Kept before any save can overwrite it, so the progress can still be recovered.
    const std::string kept = KeepUnreadable(Preferences(), context().wallClock(), DATA_SAVED, text);
    engine::log::Error("The stored record is kept as {}", kept);
    // What can be read is played on: one bad value must not cost the player's level.
    record = NewRecordForDevice();
    const engine::RecordSalvageResult salvage = engine::SalvageRecordJson(text, *record);
    // Null makes LoadData start over with a new record; a partial salvage carries on with the
    // fields it could read.
    if (!salvage.error.empty()) return nullptr;
    for (const std::string& skipped : salvage.skipped)
      engine::log::Warning("Load Data: {}; the field keeps its new-record value", skipped);
  }
  // Clean and salvaged records both pass through here, so stored indexes are brought into range
  // before other code uses them.
  KeepIndexesInRange(*record);
  return record;
}

void DataManager::FinishLoad() {
  // The repair comes before the event so that listeners see the corrected streak.
  RepairWinStreak(*dataSaved);
  OnDataInitComplete.Invoke();
}

void DataManager::RollDayOver(bool countsLaunch) {
  Data& data = *dataSaved;
  const engine::DateTime now =
      GameManager::Exists() ? GameManager::instance->GetTimeLocal() : engine::DateTime::Now(context().wallClock());
  const std::int32_t today = GameConst::DaysSinceOriginal(now);
  // With timeInstall 90, timeLastOpen 100 and today 103, daysPlayed rises by 1, not 3, while
  // totalDays becomes 13. The same day or an earlier one changes no counter.
  if (today - data.timeLastOpen > 0) {
    data.tourStage = 0;
    data.isFinishRace = false;
    ++data._7daysPlayed;
    ++data._30daysPlayed;
    ++data.daysPlayed;
    data.totalDays = today - data.timeInstall;
    data.dailyHeartClaim = false;
  }
  // Raised after the counters change but before timeLastOpen does, so a listener can still read
  // the previous opening day.
  if (countsLaunch) OnLaunchDayCounted.Invoke();
  data.timeLastOpen = today;
}

engine::Routine DataManager::IECheckTimeStart() {
  co_await engine::WaitUntil{[] { return TrustedTimeKnown(); }};
  // The record is checked again because it may have been dropped during the wait.
  if (!dataSaved) co_return;
  RollDayOver(true);
  SaveData();
}

void DataManager::CheckDataOpen() {
  if (!dataSaved) return;
  // With time known, false keeps a restore from being announced as another launch.
  if (TrustedTimeKnown() || GameConfig::isCheatTime) RollDayOver(false);
  else StartRoutine(IECheckTimeStart());
  if (GameManager::Exists()) {
    GameManager& manager = *GameManager::instance;
    manager.CheckLife();
    if (dataSaved->tl_live > 0) manager.CoolDownLive();
    manager.CoolDownhourGlass();
    manager.CoolDownLightning();
    manager.ReportUnlimitedLives();
  }
}

void DataManager::SaveData() { Save(engine::PreferenceStore::kBriefLockWait); }

void DataManager::Save(std::chrono::milliseconds lockWait) {
  if (!isLoaded) return;
  if (!dataSaved) {
    // The backup is the same object as the last saved record, so changes made in memory since that
    // save survive too. It is null if no save came before.
    dataSaved = dataBackup;
    if (!dataSaved) {
      dataSaved = NewRecordForDevice();
      engine::log::Error("dataSaved null, backup fail. Reset data");
    }
  }
  // Must run before WriteRecordJson, or the managers' latest state would miss this write. It
  // stands outside the try block, so an exception from a listener reaches the caller.
  OnSaving.Invoke(*dataSaved);
  dataBackup = dataSaved;
  try {
    engine::PreferenceStore& prefs = Preferences();
    prefs.SetString(DATA_SAVED, engine::WriteRecordJson(*dataSaved));
    if (!prefs.Save(lockWait)) {
      engine::log::Error("Save Data Error: the preference store could not be written; the next save tries again");
      return;
    }
    // Reached only after a successful flush; a failed write leaves the count unchanged.
    ++savesWritten_;
  } catch (const std::exception& e) {
    engine::log::Error("Save Data Error: {}", e.what());
  }
}

engine::Routine DataManager::SaveAfterResume() {
  // Waiting for three frame ends lets changes made to the record in those frames go into the save.
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  SaveData();
}

void DataManager::OnApplicationPause(bool paused) {
  if (!paused) {
    StartRoutine(SaveAfterResume());
    return;
  }
  // Saved before the event, so what OnPausing listeners change waits for a later save. Quitting
  // uses the reverse order, and its listeners' changes are written.
  SaveData();
  OnPausing.Invoke();
}

void DataManager::OnApplicationQuit() {
  OnQuitting.Invoke();
  // The last save of the run waits out a short lock held by another process.
  Save(engine::PreferenceStore::kQuitLockWait);
}

// The row belongs to the live record: edits through the pointer are stored by the next save.
PlayerRecord* DataManager::GetDataRoot(const std::string& id, bool isRace) {
  return dataSaved ? FindPlayer(isRace ? dataSaved->playerRaces : dataSaved->playerTours, id) : nullptr;
}

PlayerRecord* DataManager::GetDataChange(const std::string& id, bool isRace) {
  return dataSaved ? FindPlayer(isRace ? dataSaved->playerRaceDataChanges : dataSaved->playerDataChanges, id)
                   : nullptr;
}

std::int32_t DataManager::TotalScore() const {
  std::int32_t total = 0;
  if (dataSaved)
    for (const CountryRecord& row : dataSaved->countryRecordsScore) total += row.score;
  return total;
}

}  // namespace game
