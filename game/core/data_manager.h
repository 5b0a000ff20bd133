#pragma once
// The save manager: owns the one live save record, loads it from the
// preference store (or makes a fresh one), counts the launch, rolls the day
// over against trusted time, and writes it back on pause, after a resume, on
// quit and whenever a feature asks.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/fwd.h"
#include "engine/util/event.h"
#include "game/core/save_data.h"
#include "game/core/singleton_component.h"

namespace game {

class DataManager final : public SingletonComponent<DataManager> {
 public:
  /// The save record.
  using Data = ::game::SaveData;

  /// The preference key of the stored record.
  static constexpr const char* DATA_SAVED = "DataSaved";

  /// Raised once at the end of every load.
  engine::Event<> OnDataInitComplete;
  /// Raised before every write: managers that keep a copy of their state in the record put it in.
  engine::Event<Data&> OnSaving;
  /// Raised when a launch's day has been counted against trusted time (the played-days counters are up to date).
  engine::Event<> OnLaunchDayCounted;
  /// Raised when the app is paused, after its save.
  engine::Event<> OnPausing;
  /// Raised at quit, before the last save.
  engine::Event<> OnQuitting;
  /// Set at the start of the first load; saves do nothing before it.
  bool isLoaded = false;
  /// The live record; every feature reads and changes it in place.
  std::shared_ptr<Data> dataSaved;
  /// The record of the last save (the same object), used when `dataSaved` is missing at a save.
  std::shared_ptr<Data> dataBackup;
  /// Screenshots taken by the level screenshot tool.
  std::int32_t levelTakeScreenCount = 0;
  /// A free lucky spin is available (home screen; not stored).
  bool freeSpin = false;

  /// Starts the game load: LoadData.
  void StartData() { LoadData(); }
  /// Reads or creates the record, counts the launch, rolls the day over when trusted time is known.
  void LoadData();
  /// Writes the record under DATA_SAVED and flushes the store.
  void SaveData();
  /// The day check after a profile restore.
  void CheckDataOpen();
  /// The row of playerRaces (race) or playerTours with this id, or null.
  PlayerRecord* GetDataRoot(const std::string& id, bool isRace);
  /// The row of playerRaceDataChanges (race) or playerDataChanges with this id, or null.
  PlayerRecord* GetDataChange(const std::string& id, bool isRace);
  /// The sum of the country leaderboard scores.
  std::int32_t TotalScore() const;
  /// A record with its defaults for this device (its profile id is the device's id).
  std::shared_ptr<Data> NewRecordForDevice();

  /// The live record of the current manager; null before the first load or without a manager.
  static Data* LiveData() { return Exists() && instance->dataSaved ? instance->dataSaved.get() : nullptr; }

  /// Writes made to the store in this run.
  int savesWritten() const { return savesWritten_; }

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine IECheckTimeStart();
  engine::Routine SaveAfterResume();
  /// The stored text as a record, repaired and in range; what can be read of
  /// it when it is refused (kept aside first); null when nothing can be.
  std::shared_ptr<Data> ReadStoredData(const std::string& text);
  /// SaveData, waiting at most `lockWait` for another process's lock on the store.
  void Save(std::chrono::milliseconds lockWait);
  void RollDayOver(bool countsLaunch);
  void FinishLoad();
  engine::PreferenceStore& Preferences();

  int savesWritten_ = 0;
};

}  // namespace game
