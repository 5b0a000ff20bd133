// Costs of the save record: writing and reading its JSON text, and a whole
// save into the preference store (text plus one transaction).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench/bench_timing.h"
#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "game/core/save_data.h"

namespace {

using bench::CpuSecondsOf;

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

// A whole save, beside the store's own write of the same bytes (the record's text made once,
// one byte changed a save) into a second store: what the record's text adds to the write.
void BM_SaveRecordSaveToStore(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "nembrix-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) std::abort();
  {
    engine::Context ctx;
    engine::PreferenceStore store(ctx, engine::PreferenceStoreDef{std::filesystem::path(dir) / "prefs.db"});
    engine::PreferenceStore floor(ctx, engine::PreferenceStoreDef{std::filesystem::path(dir) / "floor.db"});
    game::SaveData data = PlayedRecord();
    std::string text = engine::WriteRecordJson(data);
    double ours = 0, same = 0;
    // Counted here: the benchmark's own iteration count holds still inside the loop, and a
    // byte set to the same letter every save would leave the store nothing to write.
    std::size_t changed = 0;
    for (auto _ : state) {
      ours += CpuSecondsOf([&] {
        ++data.totalSession;  // a real change every save
        store.SetString("DataSaved", engine::WriteRecordJson(data));
        benchmark::DoNotOptimize(store.Save());
      });
      same += CpuSecondsOf([&] {
        text[1] = static_cast<char>('a' + changed++ % 26);
        floor.SetString("DataSaved", text);
        benchmark::DoNotOptimize(floor.Save());
      });
    }
    const double saves = static_cast<double>(state.iterations());
    state.counters["save_us"] = ours / saves * 1e6;
    state.counters["store_write_us"] = same / saves * 1e6;
    state.counters["ours_over_store"] = same > 0 ? ours / same : 0;
    state.counters["bytes"] = static_cast<double>(text.size());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveRecordSaveToStore);

}  // namespace
