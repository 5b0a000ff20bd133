/*
 * Holds the settings as text in a map and layers the sources over a fixed table of known keys. The
 * constructor stores each default, then sends file, environment and override entries through
 * Apply, which refuses unknown keys and overwrites earlier values. Problems collect in errors_ and
 * are logged together at the end. The typed getters parse the text on each call and fall back to
 * the table's default when it does not parse.
 */
#include "engine/settings/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/settings/setting_keys.h"
#include "engine/util/log.h"

namespace engine {
namespace {

// One row of the table; the secret flag makes Apply mask the value in its log line.
struct KnownSetting {
  std::string_view key;
  std::string_view defaultValue;
  bool secret = false;
};

// Every default keeps the game offline and self-contained.
constexpr KnownSetting kKnown[] = {
    {setting::kGameServerProfileHost, ""},
    {setting::kGameServerPluginHost, ""},
    {setting::kGameServerRequestTimeout, "3"},
    {setting::kRemoteConfigUrl, ""},
    {setting::kRemoteConfigTimeout, "2"},
    {setting::kRemoteConfigMaxReplyBytes, "1048576"},
    {setting::kIngestUrl, ""},
    {setting::kIngestApiKey, "", true},
    {setting::kAttributionDevKey, "", true},
    {setting::kAttributionAppId, ""},
    {setting::kAttributionUwpAppId, ""},
    {setting::kAttributionMacOsAppId, ""},
    {setting::kAttributionDebug, "false"},
    {setting::kAudienceUrl, ""},
    {setting::kCountryLookupHost, ""},
    {setting::kCountryLookupToken, "", true},
    {setting::kCountryDetectHost, ""},
    {setting::kReverseGeocodeHost, ""},
    {setting::kTimePageUrl, ""},
    {setting::kTimeServiceUrl, ""},
    {setting::kClockStart, ""},
    {setting::kShareLink, ""},
    {setting::kSocialPageId, "nembrixgame"},
    {setting::kSocialAppLink, "fb://page/{id}"},
    {setting::kSocialWebLink, "https://www.facebook.com/{id}"},
    {setting::kMessengerAppLink, "fb-messenger://user-thread/{id}"},
    {setting::kMessengerWebLink, "https://m.me/{id}"},
    {setting::kAdsFill, "1"},
    {setting::kAdsLatency, "0.5"},
    {setting::kAdsDisplayFailure, "0"},
    {setting::kAdsBannerHeight, "50"},
    {setting::kDevicePlatform, "android"},
    {setting::kNetworkReachable, "true"},
    {setting::kAssetsRoot, ""},
};

// Null means the key is unknown, which Apply and Set turn into a refusal. The pointer is into a
// constant table and stays valid.
const KnownSetting* Known(std::string_view key) {
  for (const auto& k : kKnown)
    if (k.key == key) return &k;
  return nullptr;
}

std::string EnvironmentName(std::string_view key) {
  std::string name = "NEMBRIX_";
  // The cast to unsigned char matters because toupper is undefined for negative char values.
  for (char c : key) name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// Returns a view into the argument, so the underlying text must outlive the result. Blank text
// gives an empty view.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::optional<double> ParseDouble(std::string_view s) {
  s = Trim(s);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be a number: "0.5" passes, while "0.5s" stops at the 's' and gives
  // nothing, as does empty text.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Letter case is ignored, so "Yes" is true; other text such as "2" gives nothing, leaving the
// choice of fallback to GetBool.
std::optional<bool> ParseBool(std::string_view s) {
  std::string lower(Trim(s));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
  if (lower == "false" || lower == "0" || lower == "no" || lower == "off") return false;
  return std::nullopt;
}

}  // namespace

Settings::Settings(Context& context, SettingsSource source) : Subsystem(context) {
  for (const auto& k : kKnown) values_.emplace(std::string(k.key), std::string(k.defaultValue));
  if (!source.file.empty()) ReadFile(source.file);
  for (const auto& entry : source.environment) {
    const auto eq = entry.find('=');
    // Entries without '=' are skipped silently here, while a malformed override below is recorded
    // as an error.
    if (eq == std::string::npos) continue;
    const std::string_view name(entry.data(), eq);
    // Compares names built from the known keys instead of turning the name back into a key, since
    // '_' may stand for '.' or for itself, as in game_server.request_timeout. Unrelated variables
    // match no key and raise no error.
    for (const auto& k : kKnown)
      if (EnvironmentName(k.key) == name) Apply(k.key, entry.substr(eq + 1), "environment");
  }
  for (const auto& entry : source.overrides) {
    // Splits at the first '=', so "share.link=a=b" sets the value "a=b".
    const auto eq = entry.find('=');
    if (eq == std::string::npos) {
      errors_.push_back(fmt::format("--set {}: expected key=value", entry));
      continue;
    }
    Apply(Trim(std::string_view(entry).substr(0, eq)), std::string(Trim(std::string_view(entry).substr(eq + 1))),
          "command line");
  }
  for (const auto& e : errors_) log::Warning("Settings: {}", e);
}

void Settings::ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors_.push_back(fmt::format("cannot read settings file {}", file.string()));
    return;
  }
  // Reads the whole file first, because its first non-blank character decides between the two
  // formats.
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  const std::string from = file.string();

  if (Trim(text).starts_with('{')) {
    // With exceptions turned off, bad input comes back as a discarded value, which the next check
    // catches.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      errors_.push_back(fmt::format("{}: not a valid JSON object", from));
      return;
    }
    // Strings are taken as they are, since dump would add quotes; a number or boolean becomes text
    // such as 3 or true, which the getters can parse. Keys must be flat: {"ads": {"fill": 1}} is
    // reported as unknown setting 'ads'.
    for (const auto& [key, value] : json.items())
      Apply(key, value.is_string() ? value.get<std::string>() : value.dump(), from);
    return;
  }
  std::istringstream lines(text);
  std::string line;
  // The number also counts blank and comment lines, so error messages point at the real line of
  // the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    // The file is opened as binary, so trimming is also what removes the '\r' of Windows line
    // ends.
    const std::string_view l = Trim(line);
    if (l.empty() || l.front() == '#') continue;
    const auto eq = l.find('=');
    if (eq == std::string_view::npos) {
      errors_.push_back(fmt::format("{}:{}: expected key=value", from, number));
      continue;
    }
    Apply(Trim(l.substr(0, eq)), std::string(Trim(l.substr(eq + 1))), from);
  }
}

void Settings::Apply(std::string_view key, std::string value, std::string_view from) {
  const KnownSetting* known = Known(key);
  if (!known) {
    // Names only the key, not the value.
    errors_.push_back(fmt::format("{}: unknown setting '{}'", from, key));
    return;
  }
  if (known->secret) log::Debug("Setting {} = {} (from {})", key, Secret(value), from);
  else log::Debug("Setting {} = {} (from {})", key, value, from);
  // Must overwrite: each known key already holds its default, which emplace would leave in place.
  values_.insert_or_assign(std::string(key), std::move(value));
}

// Bypasses Apply, so a refused key shows only in the return value and not in errors().
bool Settings::Set(std::string_view key, std::string value) {
  if (!Known(key)) return false;
  values_.insert_or_assign(std::string(key), std::move(value));
  return true;
}

std::string Settings::GetString(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

// If ads.latency holds "fast", the result is its default, 0.5. An unknown key, or a default that
// is no number, gives 0.
double Settings::GetDouble(std::string_view key) const {
  if (auto v = ParseDouble(GetString(key))) return *v;
  const KnownSetting* known = Known(key);
  return known ? ParseDouble(known->defaultValue).value_or(0) : 0;
}

// Falls back like GetDouble: "maybe" for network.reachable reads as true, its default.
bool Settings::GetBool(std::string_view key) const {
  if (auto v = ParseBool(GetString(key))) return *v;
  const KnownSetting* known = Known(key);
  return known && ParseBool(known->defaultValue).value_or(false);
}

// Wraps whatever key is asked for; it does not check the table's secret flag.
Secret Settings::GetSecret(std::string_view key) const { return Secret(GetString(key)); }

}  // namespace engine
