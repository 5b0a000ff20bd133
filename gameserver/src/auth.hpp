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
  Authenticator(Storage& storage, int tokensKept, GnLimits limits)
      : storage_(storage), tokensKept_(tokensKept), perId_(limits.perMinutePerId),
        perAddress_(limits.perMinutePerAddress) {}

  // Whether one more "gn" for this id from this address is allowed now.
  bool mayIssue(std::string_view platformId, std::string_view clientAddress);

  // Finds or creates the profile of a platform or device id and issues a fresh token.
  // Earlier tokens in use stay valid, so a reinstall or a second "gn" in flight does
  // not lock out a client still holding an older one.
  IssuedToken issue(std::string_view platformId, std::int64_t nowMs);

 private:
  Storage& storage_;
  int tokensKept_;
  RateLimiter perId_;
  RateLimiter perAddress_;
};

// What a command's `id` and `tk` claim, or empty when they cannot be anyone's.
std::optional<Credentials> credentials_of(std::string_view idText, std::string_view token);

// A profile number or message key written as the game sends it: positive decimal digits only.
std::optional<ProfileNumber> parse_number_id(std::string_view text);

}  // namespace gameserver
