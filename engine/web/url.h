#pragma once
// Small URL helpers for requests built from outside values.

#include <string>
#include <string_view>

namespace engine {

/// Percent-encodes everything but unreserved characters (RFC 3986), for a query value.
std::string UrlEncode(std::string_view text);

/// The URL is https://, or plain http:// to this machine (loopback), where
/// nothing travels over a network.
bool IsHttpsOrLoopback(std::string_view url);

}  // namespace engine
