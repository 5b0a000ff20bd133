/*
 * Finds out from the audience server which campaign the player came from and turns the answer into
 * analytics user properties. GetRequest passes a series of gates in order: no campaign known, a
 * lookup level in the live save, an attribution id, and a non-zero customer id preference. Only
 * then does it send the request, and a successful body goes on to ApplyReply. OnEnable and
 * CheckAudienceTarget both start that routine and share its handle, lookup_. The save and the
 * config are read afresh at each check, because either may be absent.
 */
#include "game/store/max_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/settings/setting_keys.h"
#include "engine/settings/settings.h"
#include "engine/util/log.h"
#include "engine/web/url.h"
#include "engine/web/web_requests.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/attribution_service.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/save_data.h"

namespace game {
namespace {

// Also the origin from which IsLookupLevel counts its steps, so changing it shifts every later
// lookup level too.
constexpr std::int32_t kFirstLookupLevel = 5;
// Outside values become user properties: kept short and in range.
constexpr std::size_t kMostPropertyChars = 100;
constexpr std::int32_t kMostAudienceTarget = 1'000'000;
constexpr float kMostRevenueRatio = 1'000'000.f;

// Control characters go first, so the limit counts only what is kept: 103 bytes with 3 control
// bytes among them end as 100, uncut. The lambda takes unsigned char so that bytes from 0x80 up
// are not read as negative and erased as below 0x20.
std::string Bounded(std::string text) {
  std::erase_if(text, [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  if (text.size() > kMostPropertyChars) text.resize(kMostPropertyChars);
  return text;
}

// False also when there is no save yet, so callers that need the save must test it separately.
bool CampaignKnown() {
  const SaveData* data = DataManager::LiveData();
  return data && !data->campName.empty();
}

// Without a config the step is 3, which makes 5, 8, 11 and so on the lookup levels.
std::int32_t Capping() {
  const GameConfig* config = GameConfig::instance.get();
  return config ? config->appsFlyerRequestLevelCapping : 3;
}

}  // namespace

// The quoted names are the keys looked up in the reply, so they must follow the server's spelling
// even if a member is renamed. ApplyReply uses four of these values; the others are only read.
void AppsflyerRequestSingleResult::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("appsflyer_id", appsflyer_id);
  v.Field("ad_id", ad_id);
  v.Field("advertising_id", advertising_id);
  v.Field("camp_id", camp_id);
  v.Field("install_time", install_time);
  v.Field("install_date", install_date);
  v.Field("platform", platform);
  v.Field("city", city);
  v.Field("country", country);
  v.Field("device", device);
  v.Field("campaign_name", campaign_name);
  v.Field("media_source", media_source);
  v.Field("audience_target", audience_target);
  v.Field("ratioIAPrevenue", ratioIAPrevenue);
}

// A capping of 0 allows only the first lookup level; a negative one counts as its size.
bool MaxManager::IsLookupLevel(std::int32_t level, std::int32_t capping) {
  // With a capping of 3, level 11 passes since (11 - 5) % 3 is 0, and level 9 fails with 1.
  // Widening to 64 bits before taking the absolute value keeps the lowest 32-bit capping from
  // overflowing, and the zero test keeps the remainder from dividing by zero.
  if (level < kFirstLookupLevel) return false;
  const std::int64_t step = std::llabs(std::int64_t{capping});
  return step == 0 ? level == kFirstLookupLevel : (std::int64_t{level} - kFirstLookupLevel) % step == 0;
}

void MaxManager::OnEnable() { lookup_ = StartRoutine(GetRequest()); }

void MaxManager::CheckAudienceTarget() {
  const SaveData* data = DataManager::LiveData();
  if (!data || CampaignKnown() || !IsLookupLevel(data->level, Capping())) return;
  // One lookup at a time: the waiting one gives way.
  StopRoutine(lookup_);
  // The new routine goes through the 2 and 25 second waits again before it looks at the level.
  lookup_ = StartRoutine(GetRequest());
}

engine::Routine MaxManager::GetRequest() {
  co_await engine::WaitSeconds{2};
  if (CampaignKnown()) co_return;
  co_await engine::WaitSeconds{25};
  // Evaluated anew on each pass, so a level won, a save loaded or a campaign learned during the
  // wait is noticed at the next check.
  auto due = [] {
    const SaveData* data = DataManager::LiveData();
    return data && !CampaignKnown() && IsLookupLevel(data->level, Capping());
  };
  while (!due()) co_await engine::WaitSeconds{120};

  auto* prefs = context().GetSubsystem<engine::PreferenceStore>();
  std::string id;
  // The id starts empty, so the body runs at least once and at least one 10 second wait passes
  // even when both values are ready. The id is fetched again on each pass until it and the
  // preference are both there.
  while (id.empty() || prefs->GetInt(FirebaseManager::kCustomerUserIdKey) == 0) {
    id = Attribution().AttributionId();
    co_await engine::WaitSeconds{10};
  }
  co_await engine::NextFrame{};

  const std::string base = context().GetSubsystem<engine::Settings>()->GetString(engine::setting::kAudienceUrl);
  // An empty base URL turns the lookup off without a warning.
  if (base.empty()) co_return;
  if (!engine::IsHttpsOrLoopback(base)) {
    engine::log::Warning("Appsflyer: the audience lookup needs an https:// URL; none is made");
    co_return;
  }
  // Encoding keeps characters such as & or # in the id from changing the shape of the query.
  const std::string query = "?appsflyer_id=" + engine::UrlEncode(id);
  std::shared_ptr<engine::WebRequest> request = context().GetSubsystem<engine::WebRequests>()->Get(
      base + kAudiencePath + query, kLookupTimeoutSeconds);
  co_await request;
  if (request->result() == engine::WebResult::Success) {
    engine::log::Debug("Appsflyer 3: {} ({} bytes)", query, request->body().size());
    ApplyReply(request->body());
  } else if (request->result() == engine::WebResult::ProtocolError) {
    engine::log::Warning("Appsflyer 2: {} {}", query, request->error());
  } else {
    engine::log::Warning("Appsflyer 1: {} {}", query, request->error());
  }
}

void MaxManager::ApplyReply(const std::string& body) {
  AppsflyerRequestSingleResult result;
  if (!engine::ReadRecordJson(body, result)) {
    engine::log::Warning("Appsflyer Request: Cannot Convert Results");
    return;
  }
  const std::string campaign = Bounded(result.campaign_name);
  // An audience of -1 stands for a reply without a campaign name, whatever number came with it.
  // With a name, 5000000 is lowered to 1000000 and -7 is raised to -1.
  const std::int32_t audience =
      campaign.empty() ? -1 : std::clamp(result.audience_target, -1, kMostAudienceTarget);
  // Finiteness is tested first because clamp would let NaN through unchanged.
  const float ratio = std::isfinite(result.ratioIAPrevenue)
                          ? std::clamp(result.ratioIAPrevenue, -kMostRevenueRatio, kMostRevenueRatio)
                          : 0.f;
  engine::log::Debug("Get Results 4: {}", campaign);
  AnalyticsService& analytics = Analytics();
  analytics.OnSetUserProperty_Camp_Name(campaign);
  analytics.OnSetUserProperty_RATIO_IAPrevenue(ratio);
  analytics.OnSetUserProperty_Audience_Target(std::to_string(audience));
  analytics.OnSetUserProperty_AppsflyerID(Bounded(result.appsflyer_id));
}

}  // namespace game
