#pragma once
// Campaign ad switches: banners and interstitials turned off for players who
// came through chosen campaigns. The first row of the table whose name has a
// part found in the player's campaign decides.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/record.h"
#include "game/core/singleton_component.h"
#include "game/progression/daily_bonus_manager.h"

namespace game {

/// One campaign row; `name` holds comma-separated parts.
struct UserCampaignModel : engine::Record {
  std::string name;
  bool banner = false;
  bool inter = false;
  bool daily_ads_bonus = false;
  std::int32_t gold = 0;
  /// A login-bonus table for the campaign; carried with the row, the game does not read it.
  DailyBonusAssetsModel dailyBonusAssetsModel;
  void VisitFields(engine::FieldVisitor& v) override;
  /// The row in force before any match: every switch on.
  void GetDefault();
};

/// "user_campaign_data": the switches apply only while `active`.
struct ListCampaignData : engine::Record {
  bool active = false;
  std::vector<UserCampaignModel> campaignModels;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// The table set on the scene, in force until remote configuration is read.
struct UserCampaignAssetsData {
  ListCampaignData listCampaignData;
};

class UserPropretyManager final : public SingletonComponent<UserPropretyManager> {
 public:
  static constexpr const char* kRemoteKey = "user_campaign_data";

  /// The matched row, or the default one.
  UserCampaignModel userCampainModel;
  ListCampaignData listCampaignData;
  /// Set on the scene; may be absent.
  std::optional<UserCampaignAssetsData> userCampaignAssetsData;
  bool isInit = false;

  bool CheckShowInterAds() const;
  bool CheckShowBanner() const;
  bool CheckShowDailyBonus() const { return true; }
  /// Matches the stored campaign against the table.
  void GetCampaignData();
  /// Re-matches; the screens follow the banner switch.
  void CheckCampaign();
  /// The screens follow the banner switch at once; with banners allowed, the banner shows unless no-ads holds.
  void TestProperty();

  void Start() override;

 private:
  engine::Routine StartUp();
  bool Switched(bool UserCampaignModel::*on) const;
  /// The home menu bar takes its no-ads layout while the banner switch is off; false when it is on.
  bool ApplyBannerSwitch();
};

}  // namespace game
