#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "storage.hpp"

namespace gameserver {

struct IssuedToken {
  ProfileNumber profile = 0;
  std::string token;
};

// The token check every command but "gn" passes through. A player proves who they
// are with the secret "gn" gave them; knowing the numeric id alone is not enough.
class Authenticator {
 public:
  Authenticator(Storage& storage, int tokensKept) : storage_(storage), tokensKept_(tokensKept) {}

  // Finds or creates the profile of a platform or device id and issues a fresh token.
  // The previous few tokens stay valid, so a reinstall or a second "gn" in flight does
  // not lock out a client still holding an older one.
  IssuedToken issue(std::string_view platformId, std::int64_t nowMs);

  // The profile named by `idText` when `token` is one of its valid tokens.
  std::optional<ProfileNumber> authenticate(std::string_view idText, std::string_view token);

 private:
  Storage& storage_;
  int tokensKept_;
};

// A profile number or message key written as the game sends it: positive decimal digits only.
std::optional<ProfileNumber> parse_number_id(std::string_view text);

}  // namespace gameserver
