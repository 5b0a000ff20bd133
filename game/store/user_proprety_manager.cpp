/*
 * Picks one campaign row for the player and answers from it whether banners and interstitials may
 * show. Start runs a routine that holds the default row, matches the stored campaign against the
 * scene's table, and matches again after remote configuration is done. The matched row is copied
 * into userCampainModel, which both checks read together with the table's active flag. When the
 * banner check fails, the home menu bar, if present, is switched to its no-ads layout.
 */
#include "game/store/user_proprety_manager.h"

#include <nlohmann/json.hpp>

#include <string_view>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "game/analytics/appsflyer_manual_object.h"
#include "game/level/remote_config_reader.h"
#include "game/store/qa_manager.h"
#include "game/ui/form_home_2.h"

namespace game {

// The login-bonus table is not visited here, so reading a record through these fields does not
// fill it; CarryDailyBonusTables does that separately.
void UserCampaignModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("banner", banner);
  v.Field("inter", inter);
  v.Field("daily_ads_bonus", daily_ads_bonus);
  v.Field("gold", gold);
}

void UserCampaignModel::GetDefault() {
  banner = inter = daily_ads_bonus = true;
  gold = 0;
}

void ListCampaignData::VisitFields(engine::FieldVisitor& v) {
  v.Field("active", active);
  v.Field("campaignModels", campaignModels);
}

namespace {

// A non-empty part of the row's name occurs in the campaign (case-sensitive).
bool Matches(const UserCampaignModel& row, std::string_view campaign) {
  // With the name "abc,,xy" and the campaign "promo_xy", "abc" is not found, the empty part is
  // skipped and "xy" matches. Spaces are not trimmed: "abc, xy" looks for " xy".
  std::string_view name = row.name;
  while (true) {
    const std::size_t comma = name.find(',');
    const std::string_view part = name.substr(0, comma);
    if (!part.empty() && campaign.find(part) != std::string_view::npos) return true;
    if (comma == std::string_view::npos) return false;
    name.remove_prefix(comma + 1);
  }
}

// The rows' login-bonus tables, read the way "daily_bonus_config" is.
void CarryDailyBonusTables(const std::string& text, ListCampaignData& table) {
  // Malformed text gives a discarded value instead of an exception; it fails the object test and
  // the table stays unchanged.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  const auto rows = root.is_object() ? root.find("campaignModels") : root.end();
  if (rows == root.end() || !rows->is_array()) return;
  // Rows pair up by position, so the table must have been read from this same text.
  for (std::size_t i = 0; i < rows->size() && i < table.campaignModels.size(); ++i) {
    const nlohmann::json& row = (*rows)[i];
    const auto bonus = row.is_object() ? row.find("dailyBonusAssetsModel") : row.end();
    if (bonus == row.end() || !bonus->is_object()) continue;
    if (auto read = DailyBonusManager::ReadTable(bonus->dump(), {}))
      table.campaignModels[i].dailyBonusAssetsModel = std::move(*read);
  }
}

}  // namespace

void UserPropretyManager::Start() { StartRoutine(StartUp()); }

engine::Routine UserPropretyManager::StartUp() {
  // The row's switches start as false; without this, an active table with no matching row would
  // turn the ads off.
  userCampainModel.GetDefault();
  co_await engine::EndOfFrame{};
  if (userCampaignAssetsData) listCampaignData = userCampaignAssetsData->listCampaignData;
  isInit = true;
  CheckCampaign();
  co_await engine::EndOfFrame{};
  co_await engine::WaitSeconds{1};
  co_await engine::WaitUntil{[] { return RemoteConfigDone(); }};
  ListCampaignData table;
  if (ReadRemoteRecord(context(), kRemoteKey, table)) {
    CarryDailyBonusTables(RemoteConfigText(context(), kRemoteKey), table);
    listCampaignData = std::move(table);
  }
  CheckCampaign();
}

void UserPropretyManager::GetCampaignData() {
  const std::string campaign =
      context().GetSubsystem<engine::PreferenceStore>()->GetString(AppsFlyerManualObject::kCampaignKey);
  // No match, or no campaign: the row held stays.
  if (campaign.empty()) return;
  for (const UserCampaignModel& row : listCampaignData.campaignModels) {
    if (Matches(row, campaign)) {
      userCampainModel = row;
      return;
    }
  }
}

// The row held switches `on` off while the table is active.
bool UserPropretyManager::Switched(bool UserCampaignModel::*on) const {
  // With the table active and inter false, this is true and interstitials stop; with the table
  // inactive it is false whatever the row holds.
  return listCampaignData.active && !(userCampainModel.*on);
}

bool UserPropretyManager::CheckShowInterAds() const { return !Switched(&UserCampaignModel::inter); }
bool UserPropretyManager::CheckShowBanner() const { return !Switched(&UserCampaignModel::banner); }

// The home menu bar and the level screen's remove-ads entries follow the banner
// switch once those screens exist.
void UserPropretyManager::CheckCampaign() {
  GetCampaignData();
  ApplyBannerSwitch();
}

bool UserPropretyManager::ApplyBannerSwitch() {
  // The result tells only the switch's state: with banners off it is true even when no menu bar
  // exists yet.
  if (CheckShowBanner()) return false;
  if (FormHome_2* bar = HomeMenuBar()) bar->SetUpMenuBarNoAds();
  return true;
}

void UserPropretyManager::TestProperty() {
  if (ApplyBannerSwitch()) return;
  if (QAManager* offers = QAManager::instance.get()) offers->CheckShowBanner();
}

}  // namespace game
