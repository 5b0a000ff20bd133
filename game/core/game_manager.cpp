/*
 * Fills the central state from remote configuration, runs the game load, and makes the small
 * changes to the save record that other layers hear of by event. Scalar values pass through
 * ReadScalar, which leaves a field as it was when its key is missing or unreadable; JSON records
 * pass through ReadRemoteRecord and mostly fall back to a default-made record. OnStartLoadGame
 * sets up the save data first and then starts two routines: the internet-time fetch, whose
 * callbacks lead into the roll-over, and the one-time event-pack reset. Code that writes the
 * record fetches it through Data() and skips the write when that is null.
 */
#include "game/core/game_manager.h"

#include <algorithm>
#include <string_view>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "game/core/data_helper.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/sound_service.h"
#include "platform/remote_config/remote_config.h"

namespace game {
namespace {

// The preference flag of the one-time event-pack reset.
constexpr const char* kForceResetEventPackKey = "force_reset_event_pack_02012025";
// Levels from this index on follow the every-ten rule instead of the lists.
constexpr int kFirstRuledLevel = 302;

// One scalar key on its own: an absent key keeps the code default, and an
// unreadable value is logged and keeps it too, so the keys after it are still read.
template <class T, class Read>
void ReadScalar(const platform::RemoteConfig& remote, std::string_view key, T& field, Read read, const char* kind) {
  const platform::ConfigValue value = remote.GetValue(key);
  if (value.source == platform::ConfigValueSource::Static) return;
  if (const auto parsed = read(value)) {
    // The cast does no range check, so a remote integer has to fit the 32-bit field to arrive
    // unchanged.
    field = static_cast<T>(*parsed);
    return;
  }
  engine::log::Error("Remote value {} is not {}: \"{}\"", key, kind, value.text);
}

void ReadInt(const platform::RemoteConfig& remote, std::string_view key, std::int32_t& field) {
  ReadScalar(remote, key, field, [](const platform::ConfigValue& v) { return v.AsLong(); }, "an integer");
}

void ReadBool(const platform::RemoteConfig& remote, std::string_view key, bool& field) {
  ReadScalar(remote, key, field, [](const platform::ConfigValue& v) { return v.AsBool(); }, "a boolean");
}

// A JSON record from its remote text; nothing when the text is empty or not a valid record.
template <class R>
std::optional<R> ReadRemoteRecord(const platform::RemoteConfig& remote, std::string_view key) {
  const std::string text = remote.GetValue(key).AsString();
  // Empty text returns without a log line, so a key with no value stays quiet while malformed JSON
  // is reported below.
  if (text.empty()) return std::nullopt;
  R record;
  // The read goes into a local record, so one that fails halfway never reaches the caller.
  if (const engine::RecordReadResult read = engine::ReadRecordJson(text, record); !read) {
    engine::log::Error("Remote record {} cannot be read: {}", key, read.error);
    return std::nullopt;
  }
  return record;
}

bool Contains(const std::vector<std::int32_t>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

SaveData* GameManager::Data() const { return DataManager::LiveData(); }

void GameManager::LoadFirebaseFirstTime() {
  const platform::RemoteConfig* remote = context().GetSubsystem<platform::RemoteConfig>();
  if (!remote) return;
  ReadInt(*remote, "count_move_sub_heart", count_move_sub_heart);
  ReadInt(*remote, "level_unlock_lava", level_unlock_lava);
  ReadInt(*remote, "start_gold_v6", start_gold);
  ReadInt(*remote, "count_ads_show_remove_ads", count_ads_show_remove_ads);
  ReadInt(*remote, "gold_level_hard", gold_hard);
  ReadInt(*remote, "gold_level_very_hard", gold_veryHard);
  ReadInt(*remote, "min_win_lava", min_win_lava);
  ReadInt(*remote, "max_win_lava", max_win_lava);
  ReadInt(*remote, "level_show_inter", level_show_inter);
  ReadBool(*remote, "watch_ads_1_heart", watch_ads_1_heart);
  ReadInt(*remote, "iap_user_replay_one_day", iap_user_replay_one_day);
  ReadInt(*remote, "level_show_challenge", level_show_challenge);
  ReadInt(*remote, "gold_level_chest", gold_level_chest);
  ReadInt(*remote, "numWeekResetEvent", numWeekResetEvent);
  ReadBool(*remote, "reduce_heart_replay_step_2", reduce_heart_replay_step_2);
  ReadBool(*remote, "daily_gold_to_undo", daily_gold_to_undo);
  ReadBool(*remote, "gift_live_login", gift_live_login);
  ReadBool(*remote, "check_internet_home", check_internet_home);
  ReadInt(*remote, "time_2_steps", time_2_steps);
  ReadInt(*remote, "time_2_steps_devisible_by_5", time_2_steps_devisible_by_5);
  ReadInt(*remote, "time_reset_popup_session_start", time_reset_popup_session_start);
}

void GameManager::LoadFirebaseLevel() {
  const platform::RemoteConfig* remote = context().GetSubsystem<platform::RemoteConfig>();
  if (!remote) return;
  // Assigned only on success: after a failed read an earlier list stays. The records below are
  // instead replaced by default-made ones when their key cannot be read.
  if (auto warnings = ReadRemoteRecord<LevelHasTagWarning>(*remote, "w_list_warning_tag_level"))
    warningLevels = std::move(*warnings);
  boosterAdsRemote = ReadRemoteRecord<booster_ads_remote>(*remote, "booster_ads_remote").value_or(booster_ads_remote{});
  loseAdsRemote = ReadRemoteRecord<LoseAdsRemote>(*remote, "LoseAdsRemote").value_or(LoseAdsRemote{});
  costOfferBooster = ReadRemoteRecord<CostOfferBooster>(*remote, "CostOfferBooster").value_or(CostOfferBooster{});
  offerOnlyBoosterGold =
      ReadRemoteRecord<OfferOnlyBoosterGold>(*remote, "OfferOnlyBoosterGold").value_or(OfferOnlyBoosterGold{});
  listLevelRemoteConfigData =
      ReadRemoteRecord<ListLevelRemoteConfigData>(*remote, "level_swap_data").value_or(ListLevelRemoteConfigData{});
}

void GameManager::OnStartLoadGame() {
  // Without the data manager none of the load runs, the time fetch included.
  if (!DataManager::Exists()) return;
  // Has to come before the record is used in the next line and by the set-ups and routines started
  // further down.
  DataManager::instance->StartData();
  if (SaveData* data = Data()) data->rewardShareCount = 0;
  if (GameConfig::Exists()) {
    GameConfig::instance->SetupDailyChallenge();
    GameConfig::instance->SetupDayPlayed();
  }
  retryStep2 = false;
  Sound().OnStart();
  // OnFail can be called in many rounds of the fetch, but CheckFollowTime_fail acts on the first
  // only. A later success still runs CheckFollowTime, which then works from internet time.
  StartRoutine(GetTimeInternet(3, [this] { CheckFollowTime(); }, [this] { CheckFollowTime_fail(); }));
  StartRoutine(WaitToResetEventPack());
}

engine::Routine GameManager::WaitToResetEventPack() {
  co_await engine::WaitSeconds{2};
  auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
  if (prefs.GetInt(kForceResetEventPackKey) != 0) co_return;
  // The flag is stored before the record is touched, so the reset is tried once for as long as the
  // preference is kept.
  prefs.SetInt(kForceResetEventPackKey, 1);
  if (SaveData* data = Data()) {
    data->showEvent_crazysummer2024 = false;
    data->index_crazysummer2024 = 0;
    data->iapEventLastWeek = false;
    data->iapEventThisWeek = false;
  }
}

// Index 301 is still looked up in the list, while 305 is hard by the rule and 310 is very hard. As
// indexes are 0-based, index 305 is the 306th level.
bool GameManager::IsHardLevel(int index) const {
  return index < kFirstRuledLevel ? Contains(listLevelHard, index) : index % 10 == 5;
}

bool GameManager::IsVeryHardLevel(int index) const {
  return index < kFirstRuledLevel ? Contains(listLevelVeryHard, index) : index % 10 == 0;
}

bool GameManager::IsWarningLevel(int index) const {
  return warningLevels && Contains(warningLevels->levels, index);
}

// The pointer leads into listLevelRemoteConfigData and holds only until LoadFirebaseLevel assigns
// that record again, so callers must not keep it. When two rows name the same level, the first one
// wins.
const LevelRemoteConfigModel* GameManager::GetLevelRemoteConfig(int level) const {
  for (const LevelRemoteConfigModel& row : listLevelRemoteConfigData.levelConfig)
    if (row.level == level) return &row;
  return nullptr;
}

void GameManager::UpdateToBattleFrame() {
  engine::log::Info("update to battle frame");
  SaveData* data = Data();
  if (!data) return;
  // The claim is marked even when no battle frame skin is found; the worn frame then stays as it
  // is and the event is still raised.
  data->claimFramePass = true;
  if (DataHelper::Exists())
    if (const SkinProfile* frame = DataHelper::instance->GetBattleFrameSkin()) data->userFrame = frame->skinID;
  OnProfileFrameChanged.Invoke();
}

void GameManager::ExpireBattleFrame() {
  SaveData* data = Data();
  if (!data) return;
  data->claimFramePass = false;
  // A frame the player chose from elsewhere is kept; only a worn pass frame is taken off.
  if (DataHelper::Exists() && DataHelper::instance->IsBattleFrame(data->userFrame)) data->userFrame = 0;
  OnProfileFrameChanged.Invoke();
}

std::int32_t GameManager::GetVipState() const {
  // The hook is tested first because calling an empty std::function throws.
  return static_cast<std::int32_t>(vipState ? vipState() : VipType::NONE);
}

void GameManager::ChangeGold(int value, const std::string& place, const std::string& itemName) {
  SaveData* data = Data();
  if (!data) return;
  // A negative value spends: 1000 gold and -900 leaves 100. The balance is not checked here, so
  // that is the caller's part. A change of 0 raises no event.
  data->gold += value;
  if (value != 0) OnGoldChanged.Invoke(value, place, itemName);
}

void GameManager::CheckFirstStart() {
  // The record is checked before the daily set-ups, the same order as in the game load, and the
  // event comes last so that listeners find all of it done.
  if (DataManager::Exists()) DataManager::instance->CheckDataOpen();
  if (GameConfig::Exists()) {
    GameConfig::instance->SetupDailyChallenge();
    GameConfig::instance->SetupDayPlayed();
  }
  OnFirstStartChecked.Invoke();
}

}  // namespace game
