#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rate_limiter.hpp"
#include "storage.hpp"

namespace gameserver {

struct IssuedToken {
  ProfileNumber profile = 0;
  std::string token;
};

// How often "gn" may be asked, per platform id and per client address.
struct GnLimits {
  double perMinutePerId = 10;
  double perMinutePerAddress = 600;
};

// The credentials of a command: the profile it names and the hash of the token it carries.
struct Credentials {
  ProfileNumber profile = 0;
  std::string tokenHash;
};

// Issues the tokens every command but "gn" must carry: a player proves who they are
// with the secret "gn" gave them; knowing the numeric id alone is not enough. The
// backends check a token on the connection of the command it guards.
class Authenticator {
 public:
  Authenticator(Storage& storage, TokenRules rules, GnLimits limits)
      : storage_(storage), rules_(rules), perId_(limits.perMinutePerId), perAddress_(limits.perMinutePerAddress) {}

  // A renewal: the "gn" of a caller presenting `presentedToken`, one of the profile's of
  // this platform id. It is served whatever the limits, for only the token's holder can
  // ask it; empty when the token is not that profile's.
  std::optional<IssuedToken> renew(std::string_view platformId, std::string_view presentedToken, std::int64_t nowMs);

  // Whether one more "gn" without a valid token for this id from this address is allowed now.
  bool mayIssue(std::string_view platformId, std::string_view clientAddress);

  // Finds or creates the profile of a platform or device id and issues a fresh token.
  // Earlier tokens in use stay valid, so a reinstall or a second "gn" in flight does
  // not lock out a client still holding an older one. Empty while the profile has as
  // many devices signed in as it may.
  std::optional<IssuedToken> issue(std::string_view platformId, std::int64_t nowMs);

 private:
  Storage& storage_;
  TokenRules rules_;
  RateLimiter perId_;
  RateLimiter perAddress_;
};

// What a command's `id` and `tk` claim, or empty when they cannot be anyone's.
std::optional<Credentials> credentials_of(std::string_view idText, std::string_view token);

// A profile number or message key written as the game sends it: positive decimal digits only.
std::optional<ProfileNumber> parse_number_id(std::string_view text);

}  // namespace gameserver
