// Costs of the engine's services: a save of the preference store, and
// writing and reading a large record.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"

namespace {

void BM_PreferenceSave20KbText(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "nembrix-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) std::abort();
  {
    engine::Context ctx;
    engine::PreferenceStore store(ctx, engine::PreferenceStoreDef{std::filesystem::path(dir) / "prefs.db"});
    std::string text(20 * 1024, 'a');
    std::size_t saves = 0;  // not the benchmark's iteration count, which holds still inside the loop
    for (auto _ : state) {
      text[0] = static_cast<char>('a' + saves++ % 26);  // a real change every save
      store.SetString("DataSaved", text);
      benchmark::DoNotOptimize(store.Save());
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceSave20KbText);

// 300 fields in the save record's mix: mostly integers, then flags, texts and reals.
struct WideRecord : engine::Record {
  std::array<std::int32_t, 180> ints{};
  std::array<bool, 80> flags{};
  std::array<std::string, 20> texts;
  std::array<double, 20> reals{};
  std::array<std::string, 300> names;

  WideRecord() {
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = "field_" + std::to_string(i);
    for (std::size_t i = 0; i < ints.size(); ++i) ints[i] = static_cast<std::int32_t>(i * 37);
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = "text value " + std::to_string(i);
    for (std::size_t i = 0; i < reals.size(); ++i) reals[i] = 45000.5 + static_cast<double>(i);
  }
  void VisitFields(engine::FieldVisitor& v) override {
    std::size_t n = 0;
    for (auto& f : ints) v.Field(names[n++], f);
    for (auto& f : flags) {
      bool b = f;
      v.Field(names[n++], b);
      f = b;
    }
    for (auto& f : texts) v.Field(names[n++], f);
    for (auto& f : reals) v.Field(names[n++], f);
  }
};

void BM_RecordWrite300Fields(benchmark::State& state) {
  WideRecord record;
  for (auto _ : state) benchmark::DoNotOptimize(engine::WriteRecordJson(record));
}
BENCHMARK(BM_RecordWrite300Fields);

void BM_RecordRead300Fields(benchmark::State& state) {
  WideRecord record;
  const std::string text = engine::WriteRecordJson(record);
  for (auto _ : state) benchmark::DoNotOptimize(engine::ReadRecordJson(text, record));
}
BENCHMARK(BM_RecordRead300Fields);

}  // namespace
