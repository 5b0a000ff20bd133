/*
 * Builds JSON records of level events and posts them to the ingest service. OnStartLoadData loads
 * the level selection, and CheckPostRecord answers from it whether a level is recorded.
 * PostRecored adds the common keys and encodes the record, PostTosert applies the URL and
 * in-flight limits, and the Post routine sends it and logs the outcome. Nothing is queued or
 * retried, so a record that cannot go out at once is lost.
 */
#include "game/analytics/data_bucket_manager.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "engine/settings/setting_keys.h"
#include "engine/settings/settings.h"
#include "engine/util/log.h"
#include "engine/web/url.h"
#include "engine/web/web_requests.h"
#include "game/core/data_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/remote_config_reader.h"

namespace game {
namespace {

// Writes the high half of each byte first, so 0x2f becomes "2f" and the text is twice as long as
// the input.
std::string Hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0xf]);
  }
  return out;
}

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  return Hex(digest, size);
}

const char* PlatformName(const engine::Device* device) {
  if (!device) return "Other";
  return device->platform() == engine::DevicePlatform::IOS ? "iOs" : "Android";
}

// Single-precision reals keep their short decimal form in the record.
double ShortestDouble(double value) {
  char text[32];
  // Formatting as float and reading back as double drops the widening noise: 0.1f held in a double
  // is 0.10000000149, its shortest float text is "0.1", and the result is the double 0.1.
  const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr;
  double out = 0;
  std::from_chars(text, end, out);
  return out;
}

// The ordered object keeps keys in the order given. A repeated name overwrites the earlier value,
// so the common keys, added last, win over an event's own.
nlohmann::ordered_json Encode(const std::vector<analytics::Parameter>& parameters) {
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  for (const analytics::Parameter& p : parameters)
    std::visit([&](const auto& v) { record[p.name] = v; }, p.value);
  return record;
}

}  // namespace

// Has to run before OnStartLoadData, since it would otherwise clear the flag that method sets.
void DataBucketManager::Start() {
  m_IsActive = false;
}

void DataBucketManager::OnStartLoadData() {
  LevelRemoteTestModel model;
  // A failed read leaves the current model in place, and isInit is still set below: it says that
  // loading was tried, not that a record was found.
  if (ReadRemoteRecord(context(), RemoteConfigKey, model)) levelRemoteTestModel = std::move(model);
  m_IsActive = levelRemoteTestModel.status != 0;
  // The range is kept as its two ends: a remote range of millions of levels must cost nothing.
  if (m_IsActive && levelRemoteTestModel.endLevel > levelRemoteTestModel.startLevel)
    engine::log::Debug("Event records up to level {}", levelRemoteTestModel.endLevel - 1);
  isInit = true;
}

// The end is exclusive: startLevel 10 and endLevel 12 select levels 10 and 11. With endLevel at or
// below startLevel the range is empty and otherLevels alone decides.
bool DataBucketManager::IsLevelActive(std::int64_t level) const {
  const LevelRemoteTestModel& m = levelRemoteTestModel;
  if (m.startLevel <= level && level < m.endLevel) return true;
  return std::find(m.otherLevels.begin(), m.otherLevels.end(), level) != m.otherLevels.end();
}

bool DataBucketManager::CheckPostRecord(const std::string& level) const {
  if (!m_IsActive || !isInit) return false;
  // Text that does not parse as a level number gives no value and is never recorded.
  const std::optional<std::int64_t> number = analytics::ParseLevel(level);
  return number && IsLevelActive(*number);
}

// Does not consult CheckPostRecord, so the caller has to ask first. The result is true even when
// PostTosert drops the record.
bool DataBucketManager::PostRecored(const analytics::LevelVersionRow& row,
                                    std::vector<analytics::Parameter> parameters) {
  using analytics::Int;
  using analytics::Text;
  const SaveData* data = DataManager::LiveData();
  const CreateLevelManager* builder = CreateLevelManager::instance.get();
  const auto* device = context().GetSubsystem<engine::Device>();
  for (analytics::Parameter& p : parameters)
    if (auto* real = std::get_if<double>(&p.value)) *real = ShortestDouble(*real);
  parameters.push_back(Int("day_play", data ? data->countDayPlayed : 0));
  parameters.push_back(Int("_ts", context().wallClock().NowUnixMillis()));
  parameters.push_back(Text("userId", HashedUserId(data ? data->userID : std::string())));
  parameters.push_back(Text("version", device ? device->appVersion() : std::string()));
  parameters.push_back(Text("platform", PlatformName(device)));
  // The builder's own version and timestamp go beside those of the row, which carry the suffix 2.
  // Without a builder they are 0 and -1.
  parameters.push_back(Int("timestampLevel", builder ? builder->timestampLevel : 0));
  parameters.push_back(Int("levelversion", builder ? builder->levelVersion : -1));
  parameters.push_back(Int("levelversion2", row.v));
  parameters.push_back(Int("timestampLevel2", row.t));
  PostTosert(Encode(parameters).dump());
  return true;
}

void DataBucketManager::PostTosert(std::string dataString) {
  const std::string url = PushUrl();
  if (url.empty()) return;
  // The count falls only when a request ends, so a service that stops answering holds up at most
  // this many posts until they time out.
  if (inFlight_ >= kMaxPostsInFlight) {
    engine::log::Warning("Event record dropped: {} posts are still in flight", inFlight_);
    return;
  }
  StartRoutine(Post(url, std::move(dataString)));
}

std::string DataBucketManager::PushUrl() const {
  const auto* settings = context().GetSubsystem<engine::Settings>();
  if (!settings) return {};
  std::string base = settings->GetString(engine::setting::kIngestUrl);
  if (base.empty()) return {};
  if (!engine::IsHttpsOrLoopback(base)) {
    engine::log::Warning("Event records need an https:// ingest URL; none are sent");
    return {};
  }
  while (base.ends_with('/')) base.pop_back();
  // Trailing slashes are stripped first because kPushPath brings its own, so a base with or
  // without them gives the same address.
  return base + kPushPath;
}

std::string DataBucketManager::HashedUserId(const std::string& userId) {
  // The raw id is the key the game server knows the player by: the service gets a salted hash.
  auto* prefs = context().GetSubsystem<engine::PreferenceStore>();
  std::string salt = prefs ? prefs->GetString(kUserSaltKey) : std::string();
  if (salt.empty()) {
    unsigned char bytes[16];
    // Without random bytes the id is left empty rather than hashed without a salt.
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    salt = Hex(bytes, sizeof bytes);
    if (prefs) {
      // Saved at once so that later records of this install hash the same player to the same
      // value; a new salt would make the player look like another one. Without a preference store
      // each call makes its own salt, and the hashes do not match.
      prefs->SetString(kUserSaltKey, salt);
      prefs->Save();
    }
  }
  return Sha256Hex(salt + userId);
}

// Takes both strings by value: the routine outlives the PostTosert call, whose local URL would be
// gone after the first suspension.
engine::Routine DataBucketManager::Post(std::string url, std::string body) {
  auto* web = context().GetSubsystem<engine::WebRequests>();
  const auto* settings = context().GetSubsystem<engine::Settings>();
  if (!web || !settings) co_return;
  engine::WebRequestDef def;
  def.method = "POST";
  def.url = std::move(url);
  def.body = std::move(body);
  def.headers = {{"Content-Type", "application/json"},
                 {"X-API-KEY", settings->GetSecret(engine::setting::kIngestApiKey).reveal()}};
  def.timeoutSeconds = kPostTimeoutSeconds;
  std::shared_ptr<engine::WebRequest> request = web->Send(std::move(def));
  // Counted only around the wait, so the early return above leaves the count untouched. Each
  // increment needs its decrement below, or the slot stays taken.
  ++inFlight_;
  co_await request;
  --inFlight_;
  if (request->result() != engine::WebResult::Success)
    engine::log::Warning("Error: {}", request->error());
  else
    engine::log::Debug("Response: {}", request->responseCode());
}

}  // namespace game
