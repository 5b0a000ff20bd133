/*
 * Parses the country-list asset at start and copies it into two shared places: a code-to-name map
 * in GameConfig and an ordered list in DataHelper. The two country detections are coroutines that
 * ask web services instead: one posts to an IP lookup and stores the returned code in the save
 * record, the other sends the device's position and only logs the country it gets back. Both build
 * their address from a host setting and end quietly when that gives no address or the web
 * subsystem is absent.
 */
#include "game/server/country_list_loader.h"

#include <memory>

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include "engine/assets/assets.h"
#include "engine/core/context.h"
#include "engine/records/record_json.h"
#include "engine/settings/setting_keys.h"
#include "engine/util/log.h"
#include "engine/web/web_request.h"
#include "engine/web/web_requests.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/save_data.h"
#include "game/server/geocode_reply.h"
#include "game/server/json_request_queue.h"
#include "platform/location/location_service.h"

namespace game {

// The strings are the JSON keys of the asset, so they must match its spelling, capitals included.
void DataCountryRecord::VisitFields(engine::FieldVisitor& v) {
  v.Field("Code", Code);
  v.Field("Name", Name);
}

void MData::VisitFields(engine::FieldVisitor& v) { v.Field("employees", employees); }

void CountryLocation::VisitFields(engine::FieldVisitor& v) { v.Field("countryCode", countryCode); }

void Test1::Start() {
  DataHelper* helper = DataHelper::instance.get();
  // The loop below appends to this list, so without the clear a repeated start would double its
  // rows.
  if (helper) helper->dataCountry.clear();
  datas = {};
  auto* assets = context().GetSubsystem<engine::Assets>();
  const std::optional<std::string> text = assets ? assets->LoadResource(jsonFile) : std::nullopt;
  // A missing asset and unreadable text share this error, and the method goes on: with no text,
  // datas is empty and both targets stay empty.
  if (!text || !engine::ReadRecordJson(*text, datas)) engine::log::Error("The country list {} could not be read", jsonFile);
  GameConfig* config = GameConfig::instance.get();
  if (config) config->countryData.clear();
  for (const DataCountryRecord& entry : datas.employees) {
    // A code listed twice keeps its last name in the map, while the list below gets both rows.
    if (config) config->countryData[entry.Code] = entry.Name;
    if (helper) helper->dataCountry.push_back({entry.Code, entry.Name});
  }
}

void Test1::ActiveDetectCountry() { StartRoutine(DetectCountry()); }

engine::Routine Test1::DetectCountry() {
  const std::string url = ServerEndpoint(*this, engine::setting::kCountryDetectHost, kLookupPath);
  auto* web = context().GetSubsystem<engine::WebRequests>();
  if (url.empty() || !web) co_return;
  // The shared pointer lives in the coroutine's frame, which keeps the request alive while the
  // routine is suspended on it.
  std::shared_ptr<engine::WebRequest> request = web->Post(url, "", "application/x-www-form-urlencoded");
  co_await request;
  if (request->result() != engine::WebResult::Success) {
    engine::log::Warning("{}", request->error());
    co_return;
  }
  CountryLocation location;
  if (!engine::ReadRecordJson(request->body(), location)) {
    engine::log::Warning("The country lookup's reply could not be read");
    co_return;
  }
  engine::log::Info("{}", location.countryCode);
  // With no live save data the detected code is dropped.
  if (SaveData* data = DataManager::LiveData()) data->countryCode = location.countryCode;
}

void Test1::getGeographicalCoordinates() {
  auto* location = context().GetSubsystem<platform::LocationService>();
  if (!location || !location->isEnabledByUser()) {
    engine::log::Info("not enable location");
    return;
  }
  StartRoutine(ReverseGeocode());
}

engine::Routine Test1::ReverseGeocode() {
  auto* location = context().GetSubsystem<platform::LocationService>();
  if (!location) co_return;
  // The service is polled once a second until it leaves Initializing; the failed and the
  // successful path both stop it again.
  location->Start();
  while (location->status() == platform::LocationStatus::Initializing) co_await engine::WaitSeconds{1};
  if (location->status() == platform::LocationStatus::Failed) {
    location->Stop();
    co_return;
  }
  const platform::LocationFix fix = location->lastData();
  location->Stop();
  const std::string endpoint = ServerEndpoint(*this, engine::setting::kReverseGeocodeHost, kGeocodePath);
  auto* web = context().GetSubsystem<engine::WebRequests>();
  if (endpoint.empty() || !web) co_return;
  // std::to_string writes six decimals, so a position of 21.5 and 105.25 gives
  // latlng=21.500000,105.250000.
  std::shared_ptr<engine::WebRequest> request =
      web->Get(endpoint + "?latlng=" + std::to_string(fix.latitude) + "," + std::to_string(fix.longitude) + "&sensor=true");
  co_await request;
  if (request->result() != engine::WebResult::Success) co_return;
  if (const std::optional<std::string> country = CountryOfGeocodeReply(request->body()))
    engine::log::Info("_countryCode{}", *country);
}

std::string Test1::GetLocalIPv4() {
  char host[256] = {};
  // Passing one byte less than the buffer keeps its last zero, so a cut-off name is still
  // terminated.
  if (gethostname(host, sizeof host - 1) != 0) return {};
  addrinfo hints{};
  // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid.
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return {};
  char text[INET_ADDRSTRLEN] = {};
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  // The address points into the list that getaddrinfo allocated, so it is turned into text before
  // that list is freed.
  const bool ok = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
  freeaddrinfo(found);
  return ok ? text : std::string();
}

}  // namespace game
