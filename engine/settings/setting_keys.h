#pragma once
// The names of the game's settings (file keys and --set keys). Each can also
// come from the environment as NEMBRIX_ + the name in capitals, '.' as '_'
// (remote_config.url -> NEMBRIX_REMOTE_CONFIG_URL). Defaults run offline.

#include <string_view>

namespace engine::setting {

/// Base URL of the game server's profile endpoint; empty: offline.
inline constexpr std::string_view kGameServerProfileHost = "game_server.profile_host";
/// Base URL of the game server's plug-in (inbox) endpoint; empty: offline.
inline constexpr std::string_view kGameServerPluginHost = "game_server.plugin_host";
/// Seconds of real time a game-server request may take before it is given up.
inline constexpr std::string_view kGameServerRequestTimeout = "game_server.request_timeout";
/// Root URL of the IP-geolocation service of the (uncalled) country lookup; empty: no lookup.
inline constexpr std::string_view kCountryLookupHost = "country_lookup.host";
/// Access token of that service (secret).
inline constexpr std::string_view kCountryLookupToken = "country_lookup.token";
/// Base URL of the IP-geolocation service of the country list's (uncalled) detection; empty: none.
inline constexpr std::string_view kCountryDetectHost = "country_detect.host";
/// Base URL of the reverse-geocoding service of the (uncalled) location lookup; empty: none.
inline constexpr std::string_view kReverseGeocodeHost = "reverse_geocode.host";
/// URL serving the remote configuration as one JSON object; empty: local defaults only.
inline constexpr std::string_view kRemoteConfigUrl = "remote_config.url";
/// Seconds the start-up waits for the remote configuration before it goes on with the local defaults.
inline constexpr std::string_view kRemoteConfigTimeout = "remote_config.timeout";
/// Bytes a remote-configuration reply may hold; a longer one counts as a failed fetch.
inline constexpr std::string_view kRemoteConfigMaxReplyBytes = "remote_config.max_reply_bytes";
/// URL of the event-ingest service; empty: events are not posted.
inline constexpr std::string_view kIngestUrl = "ingest.url";
/// API key of the event-ingest service (secret).
inline constexpr std::string_view kIngestApiKey = "ingest.api_key";
/// The attribution SDK's developer key (secret), its app id, the app ids of the desktop stores (unused
/// here) and its debug switch.
inline constexpr std::string_view kAttributionDevKey = "attribution.dev_key";
inline constexpr std::string_view kAttributionAppId = "attribution.app_id";
inline constexpr std::string_view kAttributionUwpAppId = "attribution.uwp_app_id";
inline constexpr std::string_view kAttributionMacOsAppId = "attribution.macos_app_id";
inline constexpr std::string_view kAttributionDebug = "attribution.debug";
/// Base URL of the audience-target server; empty: no lookup.
inline constexpr std::string_view kAudienceUrl = "audience.url";
/// Web page whose "Date" header gives internet time; empty: none.
inline constexpr std::string_view kTimePageUrl = "time.page_url";
/// World-time service base URL (answers /api/ip); empty: none.
inline constexpr std::string_view kTimeServiceUrl = "time.service_url";
/// Where the wall clock starts, an ISO 8601 date-time with its zone ("2026-06-01T10:00:00Z"); it then
/// moves with the frame clock, so a headless run sees the same dates on any machine. Empty: the device's clock.
inline constexpr std::string_view kClockStart = "clock.start";
/// The attribution link put into share texts.
inline constexpr std::string_view kShareLink = "share.link";
/// The game's social page: its identifier, and the app and web links built on it ("{id}" stands for it).
inline constexpr std::string_view kSocialPageId = "social.page_id";
inline constexpr std::string_view kSocialAppLink = "social.app_link";
inline constexpr std::string_view kSocialWebLink = "social.web_link";
/// The messenger thread with the page: app and web links ("{id}" stands for the page).
inline constexpr std::string_view kMessengerAppLink = "social.messenger_app_link";
inline constexpr std::string_view kMessengerWebLink = "social.messenger_web_link";
/// Chance, 0 to 1, that a simulated ad load finds an ad.
inline constexpr std::string_view kAdsFill = "ads.fill";
/// Seconds a simulated ad load takes.
inline constexpr std::string_view kAdsLatency = "ads.latency";
/// Chance, 0 to 1, that showing a loaded simulated ad fails.
inline constexpr std::string_view kAdsDisplayFailure = "ads.display_failure";
/// Screen pixels a simulated banner takes at the bottom of the screen while it shows.
inline constexpr std::string_view kAdsBannerHeight = "ads.banner_height";
/// "android" or "ios": which platform path the game takes.
inline constexpr std::string_view kDevicePlatform = "device.platform";
/// Whether the network counts as reachable.
inline constexpr std::string_view kNetworkReachable = "network.reachable";
/// The assets directory; empty: found beside the program or from NEMBRIX_ASSETS.
inline constexpr std::string_view kAssetsRoot = "assets.root";

}  // namespace engine::setting
