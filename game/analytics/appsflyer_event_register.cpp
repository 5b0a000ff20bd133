/*
 * Turns game events into named attribution events with text values and hands them to the
 * platform::Attribution subsystem of the given context. Purchase amounts are first scaled by a
 * configurable revenue share. Two of the ad events also advance counters in the live save data,
 * and those counters decide when an extra milestone event follows. The remaining methods keep no
 * state and only build a name and its values.
 */
#include "game/analytics/appsflyer_event_register.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/context.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/save_data.h"
#include "platform/attribution/attribution.h"

namespace game {
namespace {

// Every event here leaves through this function. Without an attribution subsystem in the context
// the event is dropped silently, so callers need no check of their own.
void SendEvent(engine::Context& context, std::string name, std::map<std::string, std::string> values = {}) {
  if (auto* sdk = context.GetSubsystem<platform::Attribution>()) sdk->SendEvent(std::move(name), std::move(values));
}

// A price scaled by the revenue share, with a point as the decimal separator.
std::string Revenue(float price) { return fmt::format("{}", price * AppsflyerEventRegister::RevenueRate()); }

}  // namespace

// Falls back to 0.67 when no config is loaded or its afRate is zero or negative. There is no upper
// limit: an afRate of 1.5 would report more than the price.
float AppsflyerEventRegister::RevenueRate() {
  const GameConfig* config = GameConfig::instance.get();
  return config && config->afRate > 0 ? config->afRate : 0.67f;
}

// Sends nothing unless the whole of af_revenue parses as a number.
void AppsflyerEventRegister::af_Purchase(engine::Context& context, const std::string& af_revenue,
                                         const std::string& af_currency, const std::string& af_quantity,
                                         const std::string& af_content_id) {
  float price = 0;
  // from_chars ignores the locale and takes no leading space or plus sign, so the decimal
  // separator must be a point.
  const auto [end, error] = std::from_chars(af_revenue.data(), af_revenue.data() + af_revenue.size(), price);
  // The end check rejects trailing text: "4,99" parses as 4 and stops at the comma, and would
  // otherwise be reported as a price of 4. An empty string fails through the error code.
  if (error != std::errc() || end != af_revenue.data() + af_revenue.size()) {
    engine::log::Warning("af_Purchase dropped: price '{}' is not a number", af_revenue);
    return;
  }
  // The quantity is passed along but not multiplied in: price "10" with quantity "2" at the 0.67
  // rate reports about 6.7.
  SendEvent(context, "af_Purchase",
            {{"af_revenue", Revenue(price)},
             {"af_currency", af_currency},
             {"af_quantity", af_quantity},
             {"af_content_id", af_content_id}});
}

// The event still goes out as "af_Purchase", so calling both methods for one purchase reports it
// twice.
void AppsflyerEventRegister::af_Purchase_xeo(engine::Context& context, const std::string& af_revenue,
                                             const std::string& af_currency, const std::string& af_quantity,
                                             const std::string& af_content_id) {
  af_Purchase(context, af_revenue, af_currency, af_quantity, af_content_id);
}

void AppsflyerEventRegister::af_inters_ad_eligible(engine::Context& c) { SendEvent(c, "af_inters_ad_eligible"); }
void AppsflyerEventRegister::af_inters_api_called(engine::Context& c) { SendEvent(c, "af_inters_api_called"); }

// The display event goes out first, so it is reported even when no save data is live; only the
// count and its milestones depend on the save.
void AppsflyerEventRegister::af_inters_displayed(engine::Context& context) {
  SendEvent(context, "af_inters_displayed");
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  const std::int32_t count = ++data->interAdCount;
  // Milestones fall at 5, 10, 15 and 20. The counter keeps rising afterwards, but the 25th ad
  // sends no extra event.
  if (count <= 20 && count % 5 == 0) SendEvent(context, "inter_ad_" + std::to_string(count));
}

void AppsflyerEventRegister::af_rewarded_ad_eligible(engine::Context& c) { SendEvent(c, "af_rewarded_ad_eligible"); }
void AppsflyerEventRegister::af_rewarded_api_called(engine::Context& c) { SendEvent(c, "af_rewarded_api_called"); }
// Showing a rewarded ad moves no counter; unlike interstitials, these count on completion.
void AppsflyerEventRegister::af_rewarded_displayed(engine::Context& c) { SendEvent(c, "af_rewarded_displayed"); }

void AppsflyerEventRegister::af_rewarded_ad_completed(engine::Context& context) {
  SendEvent(context, "af_rewarded_ad_completed");
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  const std::int32_t count = ++data->rewardAdCound;
  ++data->rewardLevelAdCound;
  // Milestones are 5, 18 and each multiple of ten up to 100, so the 15th and 110th ads send none.
  // Only the first counter is tested.
  if (count == 5 || count == 18 || (count <= 100 && count % 10 == 0))
    SendEvent(context, "rw_ad_" + std::to_string(count));
}

void AppsflyerEventRegister::af_mrec_ad_eligible(engine::Context& c) { SendEvent(c, "af_mrec_ad_eligible"); }
void AppsflyerEventRegister::af_mrec_api_called(engine::Context& c) { SendEvent(c, "af_mrec_api_called"); }
void AppsflyerEventRegister::af_mrec_displayed(engine::Context& c) { SendEvent(c, "af_mrec_displayed"); }

void AppsflyerEventRegister::af_achieved_x(engine::Context& context, const std::string& level) {
  SendEvent(context, "level_achieved_" + level);
}

// The flag travels as the text "True" or "False", since event values are strings.
void AppsflyerEventRegister::af_Tutorial_Completion(engine::Context& context, const std::string& tutId,
                                                    bool isComplete) {
  SendEvent(context, "af_tutorial_completion", {{"af_success", isComplete ? "True" : "False"}, {"af_tutorial_id", tutId}});
}

void AppsflyerEventRegister::af_Level_Achived(engine::Context& context, const std::string& level,
                                              const std::string& score) {
  SendEvent(context, "af_level_achieved", {{"af_level", level}, {"af_score", score}});
}

void AppsflyerEventRegister::af_achievement_unlocked(engine::Context& context, const std::string& content_id,
                                                     const std::string& af_level) {
  SendEvent(context, "af_level_achieved", {{"content_id", content_id}, {"af_level", af_level}});
}

void AppsflyerEventRegister::af_map_playmode(engine::Context& context, const std::string& mapName,
                                             const std::string& modeName) {
  SendEvent(context, "af_map_playmode", {{"af_map", mapName}, {"af_mode", modeName}});
}

// The cost is already a number, so there is no parsing step that could drop the event. It is
// narrowed to float for Revenue, and the quantity is fixed at one.
void AppsflyerEventRegister::TrackAppflyerPurchase(engine::Context& context, const std::string& /*purchaseId: not sent*/,
                                                   double cost, const std::string& currency) {
  SendEvent(context, "af_purchase_xeo_withcurrency",
            {{"af_revenue", Revenue(static_cast<float>(cost))}, {"af_currency", currency}, {"af_quantity", "1"}});
}

// Sends two events with the same values: content "7" gives "af_endMap7" for that map alone, then
// "af_endMap" for all maps together.
void AppsflyerEventRegister::TrackEndLevelClassic(engine::Context& context, const std::string& _content) {
  const std::map<std::string, std::string> values{{"endMap", _content}};
  SendEvent(context, "af_endMap" + _content, values);
  SendEvent(context, "af_endMap", values);
}

void AppsflyerEventRegister::TrackDayLogin(engine::Context& context, std::int32_t dayPlayed) {
  SendEvent(context, "af_login_day" + std::to_string(dayPlayed));
}

void AppsflyerEventRegister::af_inters_displayed35(engine::Context& c) { SendEvent(c, "af_inters_displayed35"); }

void AppsflyerEventRegister::af_win_event_daily(engine::Context& context, const std::string& time) {
  SendEvent(context, "af_win_event_daily", {{"time", time}});
}

void AppsflyerEventRegister::af_exit_event_daily(engine::Context& context, const std::string& level,
                                                 const std::string& time) {
  SendEvent(context, "af_exit_event_daily", {{"level", level}, {"time", time}});
}

void AppsflyerEventRegister::af_start_event_daily(engine::Context& c) { SendEvent(c, "af_start_event_daily"); }

// The fields must already be text, as nothing is formatted here.
void AppsflyerEventRegister::af_checkpoint_end(engine::Context& context, const CheckpointEnd& c) {
  SendEvent(context, "af_checkpoint_end",
            {{"level", c.level},
             {"duration_stage_1", c.duration_stage_1},
             {"duration_stage_2", c.duration_stage_2},
             {"retry_stage_1", c.retry_stage_1},
             {"retry_stage_2", c.retry_stage_2},
             {"click_time_stage_1", c.click_time_stage_1},
             {"click_time_stage_2", c.click_time_stage_2},
             {"total_duration", c.total_duration},
             {"retry_level", c.retry_level}});
  // Logged even when no attribution subsystem took the event, so this line does not prove a send.
  engine::log::Info("Apps Flyer Checkpoint End");
}

// Uses the caller's count as it is, with no milestone filter and no change to the saved counter. A
// count of 5 gives the same "inter_ad_5" name that af_inters_displayed sends at its first
// milestone.
void AppsflyerEventRegister::af_inter_count(engine::Context& context, std::int32_t count) {
  SendEvent(context, "inter_ad_" + std::to_string(count));
}

}  // namespace game
