// Costs of the save manager on a played record: a whole load (read, repair,
// launch count, day roll-over) and a whole save (text and one transaction).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/game_app.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"

namespace {

// A game app on a throwaway data directory with the two managers, internet time known.
class SaveManagerRig {
 public:
  SaveManagerRig() {
    std::string dir = (std::filesystem::temp_directory_path() / "nembrix-bench-XXXXXX").string();
    // mkdtemp writes the unique suffix over the XXXXXX in this buffer, so the path is copied to
    // dir_ only afterwards.
    if (!mkdtemp(dir.data())) std::abort();
    dir_ = dir;
    nembrix::GameAppOptions options;
    options.headless = true;
    options.dataDir = dir_;
    game_ = std::make_unique<nembrix::GameApp>(std::move(options));
    game_->app().Frame();
    engine::Context& ctx = game_->context();
    data_ = &ctx.CreateGameObject("DataManager").AddComponent<game::DataManager>();
    auto& central = ctx.CreateGameObject("GameManager").AddComponent<game::GameManager>();
    central.datetimeInternet = engine::DateTime::FromCivil(2025, 6, 1, 12);
    central.realtimeGetInternet = ctx.frameClock().Now();

    // Created on 5 March 2025 while the internet time above says 1 June, so the record is 88 days
    // old when loaded.
    game::SaveData played = game::SaveData::Create(engine::DateTime::FromCivil(2025, 3, 5, 9));
    played.isNew = false;
    played.level = 412;
    played.gold = 18250;
    played.allDailyChallengeStatus.assign(42, true);
    played.allDailyChallengeUnlockStatus.assign(42, true);
    // Cards 0, 2, 4 and so on get status 2; the odd ones keep what Create gave them.
    for (std::size_t i = 0; i < played.status_cardCollection.size(); i += 2) played.status_cardCollection[i] = 2;
    auto& prefs = *ctx.GetSubsystem<engine::PreferenceStore>();
    prefs.SetString(game::DataManager::DATA_SAVED, engine::WriteRecordJson(played));
    prefs.Save();
  }
  ~SaveManagerRig() {
    // The game goes before its data directory; left to member destruction, it would outlive
    // remove_all below. The error_code overload keeps a failed removal from throwing out of the
    // destructor.
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  game::DataManager& data() { return *data_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<nembrix::GameApp> game_;
  // Not owned: it points into game_'s context and dangles once game_ is reset.
  game::DataManager* data_ = nullptr;
};

void BM_DataManagerLoad(benchmark::State& state) {
  // Built outside the timed loop; the iterations share one manager and store, so later loads do
  // not start from a fresh record.
  SaveManagerRig rig;
  for (auto _ : state) rig.data().LoadData();
}
BENCHMARK(BM_DataManagerLoad);

void BM_DataManagerSave(benchmark::State& state) {
  SaveManagerRig rig;
  // Untimed, so that the saves write the played record.
  rig.data().LoadData();
  for (auto _ : state) rig.data().SaveData();
}
BENCHMARK(BM_DataManagerSave);

}  // namespace
