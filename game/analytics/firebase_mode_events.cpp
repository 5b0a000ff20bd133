// The events of the game modes around the levels, of the meta features, of
// scene changes and of level-asset loading.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/core/context.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/server/profile_manager.h"

namespace game {
namespace {

using analytics::Int;
using analytics::Text;

// The status of a card, 0 for an id outside the collection.
std::int32_t CardStatus(const SaveData& data, std::int32_t id) {
  // An id is valid from 0 up to the size minus 1, so in a collection of 5 the id 4 is looked up
  // while 5 and -1 both give 0. The negative test runs before the conversion to an unsigned size.
  return id >= 0 && static_cast<std::size_t>(id) < data.status_cardCollection.size() ? data.status_cardCollection[id]
                                                                                      : 0;
}

}  // namespace

// ---- Modes ----

void FirebaseManager::daily_challenge_start(const std::string& level_date) {
  // Starting a challenge only sends the event, while the complete and fail calls below also push
  // the player's data.
  Send("daily_challenge_start", kDebug, {Text("level_date", level_date)});
}

// The event goes out first and the data push follows. Duration and retry are sent as numbers just
// as the caller passes them, with no range check here.
void FirebaseManager::daily_challenge_complete(const std::string& level_date, std::int32_t duration,
                                               std::int32_t retry) {
  Send("daily_challenge_complete", kDebug,
       {Text("level_date", level_date), Int("duration", duration), Int("retry", retry)});
  // The result of Send is not consulted, so the push is requested even if the debug guard holds
  // the event back.
  ProfileManager::Ins(context()).PushDataToServer();
}

void FirebaseManager::daily_challenge_fail(const std::string& level_date) {
  Send("daily_challenge_fail", kDebug, {Text("level_date", level_date)});
  // A failed challenge pushes the player's data just as a completed one does.
  ProfileManager::Ins(context()).PushDataToServer();
}

void FirebaseManager::pirate_quest_start(const std::string& level_date) {
  Send("pirate_quest_start", kDebug, {Text("level_date", level_date)});
}

void FirebaseManager::pirate_quest_win(const std::string& level_date) {
  Send("pirate_quest_win", kDebug, {Text("level_date", level_date)});
}

void FirebaseManager::bigevent_start(const std::string& bigeventname, const std::string& stage) {
  Send("bigevent_start", kDebug, {Text("bigeventname", bigeventname), Text("stage", stage)});
}

void FirebaseManager::bigevent_complete(const std::string& bigeventname, const std::string& stage) {
  Send("bigevent_complete", kDebug, {Text("bigeventname", bigeventname), Text("stage", stage)});
}

void FirebaseManager::SpaceMissionStart(const std::string& stage, const std::string& place) {
  Send("Space_mission_start", kDebug, {Text("stage", stage), Text("place", place)});
}

void FirebaseManager::SpaceMissionComplete(const std::string& stage) {
  Send("Space_misson_complete", kDebug, {Text("stage", stage)});
}

void FirebaseManager::SkyRaceStart(const std::string& stage, const std::string& place) {
  Send("Sky_Race_start", kDebug, {Text("stage", stage), Text("place", place)});
}

// The event name says complete although the method says End; anything that looks for the event has
// to use the sent name.
void FirebaseManager::SkyRaceEnd(const std::string& stage) { Send("Sky_Race_complete", kDebug, {Text("stage", stage)}); }

// The event cannot be sent on the spot because it has to wait for the remote config, so this only
// starts the routine and returns.
void FirebaseManager::BalloonRiseStart(const std::string& milestone) {
  StartRoutine(BalloonRiseStartWhenConfigured(milestone));
}

// The milestone is taken by value because the routine suspends: a reference to the caller's string
// could dangle by the time the wait ends.
engine::Routine FirebaseManager::BalloonRiseStartWhenConfigured(std::string milestone) {
  // The condition reads a member through this, so the manager has to stay alive for as long as the
  // routine waits.
  co_await engine::WaitUntil{[this] { return is_remote_config_done; }};
  // The level is read after the wait, so it is the level at the time of sending, which may differ
  // from the one at the call. Without a save record it is "-1".
  Send("balloon_rise_start", kUnguarded, {Text("level", analytics::CurrentLevelText()), Text("milestone", milestone)});
}

// Unlike the start event this does not wait for the remote config, so a complete or fail event can
// be sent while a start is still waiting.
void FirebaseManager::BalloonRiseComplete(const std::string& milestone, const std::string& levelCount) {
  Send("balloon_rise_complete", kUnguarded,
       {Text("level", analytics::CurrentLevelText()), Text("milestone", milestone), Text("milestone_level_count", levelCount)});
}

void FirebaseManager::BalloonRiseFail(const std::string& milestone) {
  Send("balloon_rise_fail", kUnguarded, {Text("level", analytics::CurrentLevelText()), Text("milestone", milestone)});
}

void FirebaseManager::fb_tournamentStart(std::int32_t stage) { Send("startTournament", kDebug, {Int("stage", stage)}); }
void FirebaseManager::fb_raceStart() { Send("startRace", kDebug, {}); }

// The outcome is passed on as an integer parameter, unchanged, for the tournament and for the race
// below.
void FirebaseManager::fb_finishTournament(std::int32_t stage, std::int32_t isWin) {
  Send("claimTournament", kDebug, {Int("stage", stage), Int("isWin", isWin)});
}

void FirebaseManager::fb_finishRace(std::int32_t isWin) { Send("claimRace", kDebug, {Int("isWin", isWin)}); }

// ---- Meta and app ----

void FirebaseManager::Unlimitedlive_earn(const std::string& level, const std::string& place,
                                         const std::string& timeLive) {
  // This event is sent even before a save record exists, and then reports "0" lives. The events
  // that go through EventRecord are dropped in that case instead.
  const SaveData* data = DataManager::LiveData();
  Send("unlimitedlive_earn", kUnguarded,
       {Text("level", level), Text("place", place), Text("timelive", timeLive),
        Text("currentlive", data ? std::to_string(data->life) : "0")});
}

void FirebaseManager::DailyQuestComplete(const std::string& quest_id, std::int32_t progress_points) {
  Send("daily_quest_completed", kUnguarded, {Text("quest_id", quest_id), Int("progress_points", progress_points)});
}

void FirebaseManager::DailyQuestClaim(const std::string& gift_claim) {
  Send("daily_quest_claimed", kUnguarded, {Text("gift_claim", gift_claim)});
}

// Splits the pack into new and duplicate cards by the status each card has in the save record at
// the time of the call, so the counts depend on whether the caller has already updated the
// collection.
void FirebaseManager::card_pack_opened(const std::string& pack_type, const std::vector<std::int32_t>& dsThe,
                                       const std::string& place) {
  // The guards are tested by hand ahead of EventRecord, so a blocked event neither logs a missing
  // record nor does the counting. Send then gets kUnguarded because the test is already done. The
  // other record-based events below follow the same pattern.
  if (Blocked(kDebug | kMarketing)) return;
  const SaveData* data = analytics::EventRecord("card_pack_opened");
  if (!data) return;
  // Status 1 counts as new and any other status as a duplicate. Ids 3, 7 and 9 with statuses 1, 2
  // and 1 give 2 new cards and 1 duplicate. An id outside the collection has status 0 and falls on
  // the duplicate side.
  const auto fresh = std::count_if(dsThe.begin(), dsThe.end(), [&](std::int32_t id) { return CardStatus(*data, id) == 1; });
  // The ids are joined with commas, as in "3,7,9". The size is made signed before the subtraction,
  // and as the new cards are counted from the same list the difference cannot go below 0.
  Send("card_pack_opened", kUnguarded,
       {Text("pack_type", pack_type), Text("cards_obtained", fmt::format("{}", fmt::join(dsThe, ","))),
        Int("new_cards_count", fresh), Int("duplicate_cards_count", static_cast<std::int64_t>(dsThe.size()) - fresh),
        Text("player_level", analytics::LevelText(*data)), Text("place", place)});
}

void FirebaseManager::card_star_earned(std::int32_t star_points, const std::string& id) {
  if (Blocked(kDebug | kMarketing)) return;
  const SaveData* data = analytics::EventRecord("card_star_earned");
  if (!data) return;
  // Here player_level is a number, while card_pack_opened sends it as text. Both add 1 to the
  // saved 0-based level, so a saved 11 is reported as 12.
  Send("card_star_earned", kUnguarded,
       {Int("star_points", star_points), Text("card_id", id), Int("player_total_stars", data->duplicateCardStar),
        Int("player_level", data->level + 1)});
}

void FirebaseManager::chest_opened(const std::string& chest_type, std::int32_t stars_spent,
                                   const std::vector<std::string>& dsQua) {
  if (Blocked(kDebug | kMarketing)) return;
  const SaveData* data = analytics::EventRecord("chest_opened");
  if (!data) return;
  // The rewards become one comma-separated text in the caller's order. The star total is read at
  // the time of the call, so it includes the spending only if the caller has already deducted it.
  Send("chest_opened", kUnguarded,
       {Text("chest_type", chest_type), Int("stars_spent", stars_spent),
        Text("rewards_obtained", fmt::format("{}", fmt::join(dsQua, ","))),
        Int("player_total_stars", data->duplicateCardStar)});
}

void FirebaseManager::collection_completed(const std::string& collection_id) {
  if (Blocked(kDebug | kMarketing)) return;
  const SaveData* data = analytics::EventRecord("collection_completed");
  if (!data) return;
  // Counts the categories marked true at this moment, so the collection just finished is included
  // only if its flag was set before the call.
  const auto completed = std::count(data->categoryStatus.begin(), data->categoryStatus.end(), true);
  Send("collection_completed", kUnguarded,
       {Text("collection_id", collection_id), Text("level", analytics::LevelText(*data)),
        Int("collections_completed", completed), Text("grand_prize", ""), Int("player_total_gold", data->gold)});
}

void FirebaseManager::card_claim(const std::string& place, const std::string& card_name) {
  // The guards go to Send directly because no record is needed up front: CurrentLevelText falls
  // back to "-1", and the event is sent without a save record.
  Send("card_claim", kDebug | kMarketing, {Text("place", place), Text("card_name", card_name), Text("level", analytics::CurrentLevelText())});
}

// This overload is chosen when the stage is a string. It shares its event name with the integer
// overload at the end of the file, but sends the day as text and takes it from countDayPlayed.
void FirebaseManager::daily_reward(const std::string& rewardName, const std::string& stage) {
  if (Blocked(kDebug | kMarketing)) return;
  const SaveData* data = analytics::EventRecord("daily_reward");
  if (!data) return;
  Send("daily_reward", kUnguarded,
       {Text("reward_name", rewardName), Text("level", analytics::LevelText(*data)), Text("place", "popup_daily_reward"),
        Text("stage", stage), Text("day", std::to_string(data->countDayPlayed))});
}

void FirebaseManager::masterpass(const std::string& name, const std::string& value, const std::string& cash, bool free) {
  // The flag becomes the type parameter: "free" when set, "pass_reward" when not.
  Send("masterpass", kDebug,
       {Text("name", name), Text("value", value), Text("cash", cash), Text("type", free ? "free" : "pass_reward")});
}

void FirebaseManager::empty_heart() {
  // Tested before the routine starts so that a blocked event leaves nothing waiting. Send applies
  // the same guard again after the wait.
  if (Blocked(kDebug)) return;
  StartRoutine(EmptyHeartWhenConfigured());
}

// Sent under the pass event's name, as the reports have always read it.
engine::Routine FirebaseManager::EmptyHeartWhenConfigured() {
  co_await engine::WaitUntil{[this] { return is_remote_config_done; }};
  // The record is fetched only after the wait, because a pointer taken earlier could be out of
  // date by then. If there is still none, EventRecord logs it and the routine ends without
  // sending.
  const SaveData* data = analytics::EventRecord("empty_heart");
  if (!data) co_return;
  Send("masterpass", kDebug,
       {Text("level", analytics::LevelText(*data)), Text("day", std::to_string(data->countDayPlayed))});
}

void FirebaseManager::UnlockZidudSkin(const std::string& zidud, const std::string& place) {
  Send("unlock_skin", kDebug, {Text("level", analytics::CurrentLevelText()), Text("place", place), Text("zidud", zidud)});
}

void FirebaseManager::LogScene(const std::string& scene, const std::string& level) {
  // The scene is part of the event name, so each scene reports as its own event: "Home" is sent as
  // "scene_Home". The text is not checked here for characters an event name may not hold.
  Send("scene_" + scene, kDebug, {Text("level", level)});
}

// Shared by the four loading events below, which differ only in name. They can fire before the
// save record exists, in which case the level is "-1".
void FirebaseManager::SendLevelEvent(const char* name) { Send(name, kUnguarded, {Text("level", analytics::CurrentLevelText())}); }
void FirebaseManager::AppsflyerLoadingData() { SendLevelEvent("loading_data"); }
void FirebaseManager::AppsflyerLoadedData() { SendLevelEvent("loaded_data"); }
void FirebaseManager::AppsflyerLoadDataFail() { SendLevelEvent("loaded_fail_data"); }
void FirebaseManager::AppsflyerLoadLevel_Popup_Error() { SendLevelEvent("loaded_data_popup_error"); }

// ---- Daily rewards ----

void FirebaseManager::daily_reward(const std::string& rewardName, std::int32_t stage) {
  if (Blocked(kDebug | kMarketing)) return;
  const SaveData* data = analytics::EventRecord("daily_reward");
  if (!data) return;
  Send("daily_reward", kUnguarded,
       {Text("reward_name", rewardName), Text("level", analytics::LevelText(*data)), Text("place", "popup_daily_reward"),
        Int("stage", stage), Int("day", data->lastDailyDay)});
}

}  // namespace game
