#pragma once
// The ad mediation wrapper. So far its audience-target lookup: once the player
// reaches a lookup level and no campaign is known, the audience server is
// asked which campaign and audience the attribution id belongs to, and the
// answer labels the player through analytics user properties.

#include <cstdint>
#include <string>

#include "engine/records/record.h"
#include "game/core/singleton_component.h"

namespace game {

/// The audience server's reply; a missing key reads as 0 or empty.
struct AppsflyerRequestSingleResult : engine::Record {
  std::int32_t id = 0;
  std::string appsflyer_id;
  std::int32_t ad_id = 0;
  std::string advertising_id;
  std::string camp_id;
  std::string install_time;
  std::string install_date;
  std::string platform;
  std::string city;
  std::string country;
  std::string device;
  std::string campaign_name;
  std::string media_source;
  std::int32_t audience_target = 0;
  float ratioIAPrevenue = 0;
  void VisitFields(engine::FieldVisitor& v) override;
};

class MaxManager final : public SingletonComponent<MaxManager> {
 public:
  /// The lookup's path below the `audience.url` setting's base.
  static constexpr const char* kAudiencePath = "/drovan/audience_target/";
  /// Real seconds a lookup may take.
  static constexpr double kLookupTimeoutSeconds = 10;

  /// The lookup; at most one request a run, none once a campaign is known.
  engine::Routine GetRequest();
  /// Whether the saved level index is a lookup level for this capping.
  static bool IsLookupLevel(std::int32_t level, std::int32_t capping);

  void OnEnable() override;

 private:
  void ApplyReply(const std::string& body);
};

}  // namespace game
