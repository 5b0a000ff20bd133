// The level funnel: every start, step change, win and loss of a normal level,
// the per-level counters the won level's summary reports, and the ingest
// records of four of these events.

#include "engine/core/context.h"
#include "game/core/data_manager.h"
#include "engine/prefs/preference_store.h"
#include "game/analytics/data_bucket_manager.h"
#include "game/analytics/firebase_manager.h"
#include "game/analytics/user_config_manager.h"
#include "game/core/game_manager.h"
#include "game/core/network_checker.h"
#include "game/core/save_data.h"
#include "game/level/level_manager.h"
#include "game/server/profile_manager.h"

namespace game {
namespace {

using analytics::Int;
using analytics::Parameter;
using analytics::Real;
using analytics::Text;

// The limit is strict: level 800 gets no big-level loss event and no big-level summary, level 801
// gets both.
constexpr std::int64_t kBigSummaryAbove = 800;

// Copies `part` from index `from` on to the end of `out`. `from` must not exceed the size of
// `part`, since the start iterator is computed without a check.
void Append(std::vector<Parameter>& out, const std::vector<Parameter>& part, std::size_t from = 0) {
  out.insert(out.end(), part.begin() + static_cast<std::ptrdiff_t>(from), part.end());
}

// Ingest records carry the level and step as numbers when they are numbers.
Parameter NumberOrText(std::string name, const std::string& text) {
  // Text that parses goes out as an integer and anything else goes out unchanged, so a record
  // never loses its level or step because of its form.
  if (const std::optional<std::int64_t> number = analytics::ParseLevel(text)) return Int(std::move(name), *number);
  return Text(std::move(name), text);
}

}  // namespace

// Answers false when the configuration object is absent or the level text is not a number, so the
// filtered copies of the events are simply left out in those cases.
bool FirebaseManager::IsCheckPointLevel(const std::string& level) const {
  const UserConfigManager* config = UserConfigManager::Instance();
  const std::optional<std::int64_t> number = analytics::ParseLevel(level);
  return config && number && config->IsCheckPointLevel(*number);
}

// The bucket decides by level text whether a record is wanted. Without a bucket, or when it
// declines, the record is dropped and the caller carries on with its analytics event.
void FirebaseManager::PostIngest(const std::string& level, const analytics::LevelVersionRow& row,
                                 std::vector<Parameter> record) {
  DataBucketManager* bucket = DataBucketManager::instance.get();
  if (bucket && bucket->CheckPostRecord(level)) bucket->PostRecored(row, std::move(record));
}

void FirebaseManager::checkpoint_pre_level() { Send("checkpoint_pre_level", kDebug, {Text("status", "first_load")}); }

// Sends the ingest record, then the analytics event, then raises the start counters, and last
// sends the short filtered copy. The guards are tested once at the top, which is why the later
// sends are unguarded.
void FirebaseManager::level_start(const std::string& level, const std::string& stage, const std::string& dayPlayed) {
  if (Blocked(kDebug | kChallenge)) return;
  SaveData* data = analytics::EventRecord("level_start");
  if (!data) return;
  // The version row and the booster count are read once and shared, so the ingest record and the
  // events of one start agree with each other.
  const analytics::LevelVersionRow row = analytics::VersionRow(context(), level);
  const std::int64_t boosters = analytics::RemainingBooster(*data);
  PostIngest(level, row,
             {Text("event_name", "level_start"), NumberOrText("level", level), NumberOrText("stage", stage),
              Int("remaining_booster", boosters)});
  std::vector<Parameter> p{Text("level", level), Text("stage", stage), Text("day", dayPlayed),
                           Int("remaining_booster", boosters), Text("isretry", analytics::IsRetry())};
  analytics::AppendWinStreak(p, *data);
  analytics::AppendAssetVersion(p);
  analytics::AppendRemoteVersion(p, row);
  p.push_back(Text("connection_status", analytics::ConnectionStatus()));
  Send("level_start", kUnguarded, std::move(p));
  // The step is compared as text, so only exactly "1" or "2" is counted. start_s2 belongs to the
  // current level and is cleared by checkpoint_end, while sumstart_s2 keeps growing across levels.
  if (stage == "1") ++data->start_s1;
  if (stage == "2") {
    ++data->start_s2;
    ++data->sumstart_s2;
  }
  if (IsCheckPointLevel(level))
    Send("level_start_filter", kUnguarded,
         {Text("level", level), Text("stage", stage), Text("day", dayPlayed), Int("remaining_booster", boosters),
          Text("isretry", analytics::IsRetry())});
}

// Sends the same parameters under two names. The second name carries the step, so step "2" gives
// "level_start_big_stage2".
void FirebaseManager::level_start_bigLevel(const std::string& level, const std::string& stage,
                                           const std::string& dayPlayed) {
  if (Blocked(kDebug | kChallenge)) return;
  const std::vector<Parameter> p{Text("level", level), Text("stage", stage), Text("day", dayPlayed),
                                 Text("isretry", analytics::IsRetry())};
  // The list is passed by copy here because the next send needs it again.
  Send("level_start_bigLevel", kUnguarded, p);
  Send("level_start_big_stage" + stage, kUnguarded, p);
}

// Reads the save record only for the win streak. It changes no counter, so level_start remains the
// one that counts attempts.
void FirebaseManager::checkpoint_start(const std::string& level, const std::string& stage) {
  if (Blocked(kDebug | kChallenge)) return;
  const SaveData* data = analytics::EventRecord("checkpoint_start");
  if (!data) return;
  std::vector<Parameter> p{Text("level", level), Text("stage", stage)};
  analytics::AppendWinStreak(p, *data);
  Send("checkpoint_start", kUnguarded, std::move(p));
}

void FirebaseManager::level_stage(const std::string& level, const std::string& stage, const std::string& status) {
  Send("level_stage", kDebug, {Text("level", level), Text("stage", stage), Text("status", status)});
}

// The event part sits inside a condition instead of behind an early return, because the
// offline-win count at the end must also run in development builds and daily challenges. Without a
// save record neither part runs.
void FirebaseManager::level_complete(const std::string& level, const std::string& stage) {
  SaveData* data = analytics::EventRecord("level_complete");
  if (!data) return;
  if (!Blocked(kDebug | kChallenge)) {
    const analytics::LevelVersionRow row = analytics::VersionRow(context(), level);
    auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
    // Clearing either step ends the run of losses that level_fail counts under this key, not just
    // winning the whole level.
    prefs.SetInt(kCountLoseLevelKey, 0);
    prefs.Save();
    const std::int64_t boosters = analytics::RemainingBooster(*data);
    PostIngest(level, row,
               {Text("event_name", "level_complete"), NumberOrText("level", level), NumberOrText("stage", stage),
                Int("remaining_booster", boosters)});
    std::vector<Parameter> p{Text("level", level), Text("stage", stage), Int("remaining_booster", boosters),
                             Text("isretry", analytics::IsRetry())};
    analytics::AppendAssetVersion(p);
    analytics::AppendRemoteVersion(p, row);
    p.push_back(Text("connection_status", analytics::ConnectionStatus()));
    Send("level_complete", kUnguarded, std::move(p));
    // Step 1 is counted per level and step 2 only in the running sum. checkpoint_end makes up for
    // the missing per-level figure by reporting a fixed 1.
    if (stage == "1") ++data->complete_s1;
    if (stage == "2") ++data->sumcomplete_s2;
    if (IsCheckPointLevel(level))
      Send("level_complete_filter", kUnguarded,
           {Text("level", level), Text("stage", stage), Int("remaining_booster", boosters),
            Text("isretry", analytics::IsRetry())});
  }
  // Clearing step 2 is what counts as winning the level here, so clearing step 1 never touches the
  // offline count.
  if (stage == "2") CountOfflineWin();
}

// Wins in a row without a connection are counted in every build and mode.
void FirebaseManager::CountOfflineWin() {
  // Without a network checker the connection state is unknown, so the stored count is neither
  // raised nor cleared.
  const NetworkChecker* monitor = NetworkChecker::instance.get();
  if (!monitor) return;
  auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
  if (monitor->IsConnected()) {
    prefs.SetInt(kOfflineWinKey, 0);
  } else {
    // The new count is stored and also sent as text. Three wins offline send "1", "2" and "3"; a
    // fourth win with a connection sets the count to 0 and sends nothing.
    const std::int64_t count = prefs.GetInt(kOfflineWinKey) + 1;
    prefs.SetInt(kOfflineWinKey, count);
    Send("level_complete_offline", kUnguarded, {Text("level", analytics::CurrentLevelText()), Text("numb", std::to_string(count))});
  }
  prefs.Save();
}

void FirebaseManager::level_complete_bigLevel(const std::string& level, const std::string& stage,
                                              std::int32_t duration_stage_2) {
  Send("level_complete_bigLevel", kDebug | kChallenge,
       {Text("level", level), Text("stage", stage), Int("duration_stage_2", duration_stage_2),
        Text("isretry", analytics::IsRetry())});
}

// Builds one ingest record and up to three events from the same shared pieces, then clears the
// per-level counters. The clearing has to stay last, because every piece is read from those
// counters. When the guards or a missing save record end the method early, the counters keep their
// values.
void FirebaseManager::checkpoint_end(const std::string& level, std::int32_t duration_stage_1,
                                     std::int32_t duration_stage_2, std::int32_t retry_stage_1,
                                     std::int32_t retry_stage_2, std::int32_t click_time_stage_1,
                                     std::int32_t click_time_stage_2, std::int32_t total_duration,
                                     std::int32_t retry_level) {
  if (Blocked(kDebug | kChallenge)) return;
  SaveData* record = analytics::EventRecord("checkpoint_end");
  if (!record) return;
  SaveData& d = *record;
  const analytics::LevelVersionRow row = analytics::VersionRow(context(), level);
  const std::int64_t boosters = analytics::RemainingBooster(d);

  // Rows 1 to 15 of the summary: what the caller measured and the per-level counters.
  const std::vector<Parameter> head{
      Text("level", level),           Int("duration_stage_1", duration_stage_1),
      Int("duration_stage_2", duration_stage_2), Int("retry_stage_1", retry_stage_1),
      Int("retry_stage_2", retry_stage_2),       Int("click_time_1", click_time_stage_1),
      Int("click_time_2", click_time_stage_2),   Int("total_duration", total_duration),
      Int("retry_level", retry_level),           Int("heart", d.heartUsed),
      Int("lose_s1", d.lose_s1),                 Int("lose_s2", d.lose_s2),
      Int("lose_by_time_s1", d.lose_by_time_s1), Int("lose_by_time_s2", d.lose_by_time_s2),
      Int("booster_spend", d.booster_spend)};
  // If step 1 was started twice, lost once on time and then cleared, this level reports start_s1 2
  // and complete_s1 1, with lose_s1 1 and lose_by_time_s1 1 in the head.
  const std::vector<Parameter> starts{Int("start_s1", d.start_s1), Int("start_s2", d.start_s2),
                                      Int("complete_s1", d.complete_s1), Int("complete_s2", 1)};
  const std::vector<Parameter> times{Real("total_play_time", d.totalPlayTime),
                                     Real("total_duration_s1", d.totalPlayTime_stage1),
                                     Real("total_duration_s2", d.totalPlayTime_stage2)};

  std::vector<Parameter> ingest{Text("event_name", "checkpoint_end"), NumberOrText("level", level)};
  // Starts at index 1 to skip the head's text level, because the ingest record already holds the
  // level in its number-or-text form.
  Append(ingest, head, 1);
  Append(ingest, starts);
  ingest.push_back(Int("remaining_booster", boosters));
  Append(ingest, times);
  ingest.push_back(Int("sumstart_s2", d.sumstart_s2));
  ingest.push_back(Int("sumcomplete_s2", d.sumcomplete_s2));
  PostIngest(level, row, std::move(ingest));

  // Players who started straight into level 1 get four more figures.
  std::vector<Parameter> summary(head);
  if (d.level1Sumads) summary.push_back(Int("sum_booster", d.total_booster_spend));
  Append(summary, starts);
  summary.push_back(Int("remaining_booster", boosters));
  Append(summary, times);
  analytics::AppendAssetVersion(summary);
  analytics::AppendWinStreak(summary, d);
  if (d.level1Sumads) {
    summary.push_back(Int("sumstart_s2", d.sumstart_s2));
    summary.push_back(Int("sumcomplete_s2", d.sumcomplete_s2));
    summary.push_back(Int("sumads", d.rewardAdCound));
  }
  summary.push_back(Int("level_ads", d.rewardLevelAdCound));
  analytics::AppendRemoteVersion(summary, row);
  Send("checkpoint_end", kUnguarded, std::move(summary));

  // The shorter base for the two remaining events: it has neither the remaining boosters nor the
  // asset and remote versions that the full summary carries.
  std::vector<Parameter> counters(head);
  Append(counters, starts);
  Append(counters, times);
  const std::optional<std::int64_t> number = analytics::ParseLevel(level);
  if (number && *number > kBigSummaryAbove) {
    // Works on a copy, so the win streak and sums added here stay out of the filtered event, which
    // is sent from `counters` afterwards.
    std::vector<Parameter> big(counters);
    analytics::AppendWinStreak(big, d);
    big.push_back(Int("sumstart_s2", d.sumstart_s2));
    big.push_back(Int("sumcomplete_s2", d.sumcomplete_s2));
    big.push_back(Int("level_ads", d.rewardLevelAdCound));
    Send("checkpoint_end_big_level", kUnguarded, std::move(big));
  }
  if (IsCheckPointLevel(level)) Send("checkpoint_end_filter", kUnguarded, std::move(counters));

  // The next level starts counting from zero. sumstart_s2, sumcomplete_s2 and total_booster_spend
  // are left out on purpose of this reset, since they run across levels.
  d.heartUsed = d.lose_s1 = d.lose_s2 = d.lose_by_time_s1 = d.lose_by_time_s2 = 0;
  d.booster_spend = d.start_s1 = d.start_s2 = d.complete_s1 = 0;
}

// Handles a loss in two layers: a development build leaves at once, while a daily challenge or a
// missing save record skips only the reporting and counting and still reaches the backup request
// at the end.
void FirebaseManager::level_fail(const std::string& level, const std::string& stage, std::int32_t duration,
                                 std::int32_t retry_stage, std::int32_t click_time, std::int32_t object_left,
                                 bool loseTime) {
  if (Blocked(kDebug)) return;
  SaveData* data = DataManager::LiveData();
  if (data && !Blocked(kChallenge)) {
    const analytics::LevelVersionRow row = analytics::VersionRow(context(), level);
    ++data->fbSumFailCount;
    auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
    // Counts losses in a row. level_complete sets the same key back to 0, so two losses, a cleared
    // step and another loss leave 1.
    prefs.SetInt(kCountLoseLevelKey, prefs.GetInt(kCountLoseLevelKey) + 1);
    prefs.Save();
    const std::int64_t boosters = analytics::RemainingBooster(*data);
    const std::string loseType = loseTime ? "time" : "back";
    PostIngest(level, row,
               {Text("event_name", "level_fail"), NumberOrText("level", level), NumberOrText("stage", stage),
                Int("play_duration", duration), Int("retry_stage", retry_stage), Int("click_time", click_time),
                Int("object_left", object_left), Text("lose_type", loseType), Int("remaining_booster", boosters)});
    std::vector<Parameter> p{Text("level", level),           Text("stage", stage),
                             Int("duration", duration),       Int("retry_stage", retry_stage),
                             Int("click_time", click_time),   Int("object_left", object_left),
                             Text("lose_type", loseType),     Int("remaining_booster", boosters),
                             Text("isretry", analytics::IsRetry())};
    analytics::AppendAssetVersion(p);
    analytics::AppendRemoteVersion(p, row);
    Send("level_fail", kUnguarded, std::move(p));
    // Step 1 losses get a second, shorter event. The counters rise after the sends and are
    // reported when the level is finally won; a loss on time raises both the general and the
    // by-time counter.
    if (stage == "1") {
      Send("step1_fail", kUnguarded,
           {Text("level", level), Int("duration", duration), Int("retry_stage", retry_stage),
            Int("click_time", click_time), Int("object_left", object_left), Text("lose_type", loseType)});
      ++data->lose_s1;
      if (loseTime) ++data->lose_by_time_s1;
    } else if (stage == "2") {
      ++data->lose_s2;
      if (loseTime) ++data->lose_by_time_s2;
    }
    if (const std::optional<std::int64_t> number = analytics::ParseLevel(level)) {
      if (*number > kBigSummaryAbove) level_fail_big_level(*number, stage);
      const UserConfigManager* config = UserConfigManager::Instance();
      const UserPlayLevelConfigData* rule = config ? &config->userPlayLevelConfigData : nullptr;
      // Rule values below 1 switch the rule off. With level 5 and loseCount 3, a loss on level 5
      // sets the property once fbSumFailCount has reached 3. That total is not cleared by
      // checkpoint_end, so losses on earlier levels can count towards it.
      if (rule && rule->level >= 1 && *number == rule->level && rule->loseCount >= 1 &&
          data->fbSumFailCount >= rule->loseCount)
        OnSetProperty("skill", "amateur");
    }
  }
  // Asked for whatever happened above, also in a daily challenge.
  ProfileManager::Ins(context()).PushDataToServer();
}

void FirebaseManager::level_fail_big_level(std::int64_t level, const std::string& stage) {
  // Repeats the caller's limit because the method is public and can be called without that check.
  if (level <= kBigSummaryAbove) return;
  Send("level_fail_big_level", kDebug | kChallenge,
       {Int("level", level), Text("stage", stage), Text("isretry", analytics::IsRetry())});
}

void FirebaseManager::LevelNoHole() {
  const SaveData* data = analytics::EventRecord("play_no_hole");
  if (!data) return;
  const LevelManager* manager = LevelManager::instance.get();
  const GameManager* central = GameManager::instance.get();
  // Goes out in challenges too, and `place` tells the two modes apart. Without a level manager the
  // click count is reported as "0".
  Send("play_no_hole", kUnguarded,
       {Text("level", analytics::LevelText(*data)), Text("stage", analytics::StageText(*data)),
        Text("click_time", std::to_string(manager ? manager->timeHit : 0)),
        Text("place", central && central->isChallenge ? "challenge" : "ingame")});
}

// Each day index has its own preference key made from the prefix and the number, so day 3 uses
// "checkpoint_login_3" and does not affect any other day.
void FirebaseManager::checkpoint_login(std::int32_t day) {
  if (Blocked(kDebug)) return;
  auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
  const std::string key = kCheckpointLoginKey + std::to_string(day);
  if (prefs.GetInt(key) != 0) return;
  // The mark is saved before the event is sent, so a second call for the same day returns above
  // without sending again.
  prefs.SetInt(key, 1);
  prefs.Save();
  Send("checkpoint_login", kUnguarded, {Int("day", day)});
}

}  // namespace game
