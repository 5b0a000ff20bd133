// The remote configuration as the game reads it: one JSON object of key to
// value taken as the configuration's values, then the game's readers of those
// values (hole changes of both steps, per-level step times, the time bonus
// ranges, the level-id pool) and the lookups the board makes with them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "game/level/remote_config_reader.h"
#include "game/level/remote_hole_controller.h"
#include "game/level/remote_level_time.h"
#include "game/level/remote_levels_time.h"
#include "game/level/remote_pool_level_id.h"
#include "game/level/step_time_rule.h"
#include "platform/remote_config/remote_config.h"
#include "tests/fuzz/fuzz_entry.h"
#include "tests/fuzz/process_rig.h"
#include "tests/support/test_app.h"

namespace nembrix::fuzz {
namespace {

// The remote key the fuzz input may use for the level-id pool, whose data comes as an asset.
constexpr const char* kPoolKey = "RemotePoolLevelIdData";
// Levels the board asks about: the first ones, the ones past a pool's end, a far one.
constexpr std::int32_t kLevels[] = {0, 1, 2, 7, 40, 99, 598, 100000};

class RemoteValuesRig {
 public:
  void Read(std::string_view values) {
    engine::Context& ctx = app_.ctx();
    auto defaults = ctx.GetSubsystem<platform::RemoteConfig>()->SetDefaultsFromJson(values);
    app_.step();
    if (!defaults->isDone() || defaults->failed()) return;
    // Stored copies of an earlier input would stand in for refused texts: none are kept.
    auto& prefs = *ctx.GetSubsystem<engine::PreferenceStore>();
    for (const char* key : {game::RemoteHoleStep1Controller::kPerDesignKey,
                            game::RemoteHoleStep2Controller::kPerDesignKey, game::RemoteLevelTimeController::KEY})
      prefs.DeleteKey(key);

    engine::GameObject& readers = ctx.CreateGameObject("RemoteReaders");
    auto& step1 = readers.AddComponent<game::RemoteHoleStep1Controller>();
    auto& step2 = readers.AddComponent<game::RemoteHoleStep2Controller>();
    auto& times = readers.AddComponent<game::RemoteLevelTimeController>();
    auto& bonuses = readers.AddComponent<game::RemoteLevelsTime>();
    auto& pool = readers.AddComponent<game::RemotePoolLevelIdManager>();
    step1.InitDataConfig();
    step2.InitDataConfig();
    times.IEGetRemoteConfig();
    game::ListLevelsTimeRemoteModel bonusList;
    if (engine::ReadRecordJson(game::RemoteConfigText(ctx, game::RemoteLevelsTime::kRemoteKey), bonusList))
      bonuses.levelsTimeRemoteModel = std::move(bonusList);
    game::RemotePoolLevelIdData poolData;
    if (engine::ReadRecordJson(game::RemoteConfigText(ctx, kPoolKey), poolData)) pool.SetData(poolData);

    for (const std::int32_t level : kLevels) {
      step1.GetRemoteHole(level);
      step2.GetRemoteHole(level);
      for (const std::int32_t step : {1, 2}) {
        const std::int32_t base = game::StepBaseTime(step, times.GetRemoteLevelTime(level));
        const auto bonus = bonuses.GetLevelTimeRemote(level);
        const std::int32_t budget = game::StepTimeBudget(base, 1.0f, bonus, false);
        Require(!bonus || (budget >= 60 && budget <= 300), "a step's time budget with a bonus leaves 60..300 s");
        pool.GetLevelId(level, step);
      }
    }
    ctx.Destroy(readers);
    app_.step();
  }

  void RemoveFiles() { std::filesystem::remove_all(app_.dataDir()); }

 private:
  testing::TestApp app_;
};

}  // namespace

void FuzzOneInput(std::string_view input) { ProcessRig<RemoteValuesRig>().Read(input); }

}  // namespace nembrix::fuzz
