#pragma once
// The game's attribution events: purchases with their revenue, level
// milestones and the ad funnels with their milestone counts. Its operations
// are static and never fail their callers; sent in every build.

#include <cstdint>
#include <string>

#include "engine/fwd.h"

namespace game {

class AppsflyerEventRegister final {
 public:
  /// An offer taken: its price (decimal text) scaled by the revenue share.
  static void af_Purchase(engine::Context& context, const std::string& af_revenue, const std::string& af_currency,
                          const std::string& af_quantity, const std::string& af_content_id);
  static void af_Purchase_xeo(engine::Context& context, const std::string& af_revenue, const std::string& af_currency,
                              const std::string& af_quantity, const std::string& af_content_id);
  static void af_inters_ad_eligible(engine::Context& context);
  static void af_inters_api_called(engine::Context& context);
  /// Also counts the interstitial: milestones at 5, 10, 15 and 20.
  static void af_inters_displayed(engine::Context& context);
  static void af_rewarded_ad_eligible(engine::Context& context);
  static void af_rewarded_api_called(engine::Context& context);
  static void af_rewarded_displayed(engine::Context& context);
  /// Also counts the completion: milestones at 5, 18 and every tenth up to 100.
  static void af_rewarded_ad_completed(engine::Context& context);
  static void af_mrec_ad_eligible(engine::Context& context);
  static void af_mrec_api_called(engine::Context& context);
  static void af_mrec_displayed(engine::Context& context);
  /// A level milestone: "level_achieved_" + level, without values.
  static void af_achieved_x(engine::Context& context, const std::string& level);

  // Kept for campaigns that may measure them; nothing sends these today.
  static void af_Tutorial_Completion(engine::Context& context, const std::string& tutId, bool isComplete);
  static void af_Level_Achived(engine::Context& context, const std::string& level, const std::string& score);
  static void af_achievement_unlocked(engine::Context& context, const std::string& content_id,
                                      const std::string& af_level);
  static void af_map_playmode(engine::Context& context, const std::string& mapName, const std::string& modeName);
  /// A purchase with its own currency, `cost` scaled by the revenue share.
  void TrackAppflyerPurchase(engine::Context& context, const std::string& purchaseId, double cost,
                             const std::string& currency);
  /// "af_endMap" + content, then "af_endMap", both carrying the content.
  static void TrackEndLevelClassic(engine::Context& context, const std::string& _content);
  static void TrackDayLogin(engine::Context& context, std::int32_t dayPlayed);
  static void af_inters_displayed35(engine::Context& context);
  static void af_win_event_daily(engine::Context& context, const std::string& time);
  static void af_exit_event_daily(engine::Context& context, const std::string& level, const std::string& time);
  static void af_start_event_daily(engine::Context& context);
  /// A level's checkpoint: both steps' durations, retries and taps.
  struct CheckpointEnd {
    std::string level, duration_stage_1, duration_stage_2, retry_stage_1, retry_stage_2, click_time_stage_1,
        click_time_stage_2, total_duration, retry_level;
  };
  static void af_checkpoint_end(engine::Context& context, const CheckpointEnd& checkpoint);
  static void af_inter_count(engine::Context& context, std::int32_t count);

  /// The revenue share purchases are reported with.
  static float RevenueRate();
};

}  // namespace game
