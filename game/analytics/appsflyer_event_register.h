#pragma once
// The game's attribution events: purchases with their revenue, level
// milestones and the ad funnels with their milestone counts. Its operations
// are static and never fail their callers; sent in every build.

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

  /// The revenue share purchases are reported with.
  static float RevenueRate();
};

}  // namespace game
