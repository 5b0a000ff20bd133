// Costs of the save record: writing and reading its JSON text, and a whole
// save into the preference store (text plus one transaction).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "game/core/save_data.h"

namespace {

// A record some months into the game: daily-challenge grid set up, cards found.
game::SaveData PlayedRecord() {
  game::SaveData data = game::SaveData::Create(engine::DateTime::FromCivil(2025, 3, 5, 9));
  data.level = 412;
  data.gold = 18250;
  data.userName = "Player 100234";
  data.userNumberID = "100234";
  data.timeEndRemoveAdsVip30 = 45750.5;
  data.allDailyChallengeStatus.assign(42, true);
  data.allDailyChallengeUnlockStatus.assign(42, true);
  data.allDailyChallengeRewardStatus.assign(5, false);
  for (std::size_t i = 0; i < data.status_cardCollection.size(); i += 2) data.status_cardCollection[i] = 2;
  return data;
}

void BM_SaveRecordWriteJson(benchmark::State& state) {
  const game::SaveData data = PlayedRecord();
  for (auto _ : state) benchmark::DoNotOptimize(engine::WriteRecordJson(data));
  state.counters["bytes"] = static_cast<double>(engine::WriteRecordJson(data).size());
}
BENCHMARK(BM_SaveRecordWriteJson);

void BM_SaveRecordReadJson(benchmark::State& state) {
  const std::string text = engine::WriteRecordJson(PlayedRecord());
  for (auto _ : state) {
    game::SaveData read;
    benchmark::DoNotOptimize(engine::ReadRecordJson(text, read));
  }
}
BENCHMARK(BM_SaveRecordReadJson);

void BM_SaveRecordSaveToStore(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "nembrix-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) std::abort();
  {
    engine::Context ctx;
    engine::PreferenceStore store(ctx, engine::PreferenceStoreDef{std::filesystem::path(dir) / "prefs.db"});
    game::SaveData data = PlayedRecord();
    for (auto _ : state) {
      ++data.totalSession;  // a real change every save
      store.SetString("DataSaved", engine::WriteRecordJson(data));
      benchmark::DoNotOptimize(store.Save());
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveRecordSaveToStore);

}  // namespace
