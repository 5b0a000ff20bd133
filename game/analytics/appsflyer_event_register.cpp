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

void SendEvent(engine::Context& context, std::string name, std::map<std::string, std::string> values = {}) {
  if (auto* sdk = context.GetSubsystem<platform::Attribution>()) sdk->SendEvent(std::move(name), std::move(values));
}

}  // namespace

float AppsflyerEventRegister::RevenueRate() {
  const GameConfig* config = GameConfig::instance.get();
  return config && config->afRate > 0 ? config->afRate : 0.67f;
}

void AppsflyerEventRegister::af_Purchase(engine::Context& context, const std::string& af_revenue,
                                         const std::string& af_currency, const std::string& af_quantity,
                                         const std::string& af_content_id) {
  float price = 0;
  const auto [end, error] = std::from_chars(af_revenue.data(), af_revenue.data() + af_revenue.size(), price);
  if (error != std::errc() || end != af_revenue.data() + af_revenue.size()) {
    engine::log::Warning("af_Purchase dropped: price '{}' is not a number", af_revenue);
    return;
  }
  SendEvent(context, "af_Purchase",
            {{"af_revenue", fmt::format("{}", price * RevenueRate())},
             {"af_currency", af_currency},
             {"af_quantity", af_quantity},
             {"af_content_id", af_content_id}});
}

void AppsflyerEventRegister::af_Purchase_xeo(engine::Context& context, const std::string& af_revenue,
                                             const std::string& af_currency, const std::string& af_quantity,
                                             const std::string& af_content_id) {
  af_Purchase(context, af_revenue, af_currency, af_quantity, af_content_id);
}

void AppsflyerEventRegister::af_inters_ad_eligible(engine::Context& c) { SendEvent(c, "af_inters_ad_eligible"); }
void AppsflyerEventRegister::af_inters_api_called(engine::Context& c) { SendEvent(c, "af_inters_api_called"); }

void AppsflyerEventRegister::af_inters_displayed(engine::Context& context) {
  SendEvent(context, "af_inters_displayed");
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  const std::int32_t count = ++data->interAdCount;
  if (count <= 20 && count % 5 == 0) SendEvent(context, "inter_ad_" + std::to_string(count));
}

void AppsflyerEventRegister::af_rewarded_ad_eligible(engine::Context& c) { SendEvent(c, "af_rewarded_ad_eligible"); }
void AppsflyerEventRegister::af_rewarded_api_called(engine::Context& c) { SendEvent(c, "af_rewarded_api_called"); }
void AppsflyerEventRegister::af_rewarded_displayed(engine::Context& c) { SendEvent(c, "af_rewarded_displayed"); }

void AppsflyerEventRegister::af_rewarded_ad_completed(engine::Context& context) {
  SendEvent(context, "af_rewarded_ad_completed");
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  const std::int32_t count = ++data->rewardAdCound;
  ++data->rewardLevelAdCound;
  if (count == 5 || count == 18 || (count <= 100 && count % 10 == 0))
    SendEvent(context, "rw_ad_" + std::to_string(count));
}

void AppsflyerEventRegister::af_mrec_ad_eligible(engine::Context& c) { SendEvent(c, "af_mrec_ad_eligible"); }
void AppsflyerEventRegister::af_mrec_api_called(engine::Context& c) { SendEvent(c, "af_mrec_api_called"); }
void AppsflyerEventRegister::af_mrec_displayed(engine::Context& c) { SendEvent(c, "af_mrec_displayed"); }

void AppsflyerEventRegister::af_achieved_x(engine::Context& context, const std::string& level) {
  SendEvent(context, "level_achieved_" + level);
}

}  // namespace game
