/*
 * Reads the id and token a client presents and hands out new tokens. The plain text of a new token
 * goes back to the caller, while the storage is given its hash. renew works from a token the
 * caller already holds, issue from the platform id alone. issue applies no rate limit itself, so
 * mayIssue has to be asked before it.
 */
#include "auth.hpp"

#include <charconv>

#include "token.hpp"

namespace gameserver {

std::optional<ProfileNumber> parse_number_id(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  ProfileNumber value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars accepts a minus sign, so "-5" parses and is then refused by the test for a positive
  // value; "12a" is refused because the end is not reached.
  if (ec != std::errc{} || ptr != end || value <= 0) return std::nullopt;
  return value;
}

std::optional<Credentials> credentials_of(std::string_view idText, std::string_view token) {
  const auto profile = parse_number_id(idText);
  if (!profile || token.empty()) return std::nullopt;
  return Credentials{*profile, token_hash(token)};
}

bool Authenticator::mayIssue(std::string_view platformId, std::string_view clientAddress) {
  const auto now = RateLimiter::Clock::now();
  // The address first: a flood of made-up ids from one place fills no per-id buckets.
  return perAddress_.allow(clientAddress, now) && perId_.allow(platformId, now);
}

std::optional<IssuedToken> Authenticator::renew(std::string_view platformId, std::string_view presentedToken,
                                                std::int64_t nowMs) {
  if (presentedToken.empty()) return std::nullopt;
  const auto profile = storage_.findProfileOf(platformId);
  if (!profile) return std::nullopt;
  IssuedToken issued{*profile, new_token()};
  if (!storage_.renewTokenHash(*profile, token_hash(presentedToken), token_hash(issued.token), rules_, nowMs))
    return std::nullopt;
  return issued;
}

std::optional<IssuedToken> Authenticator::issue(std::string_view platformId, std::int64_t nowMs) {
  std::optional<ProfileNumber> profile;
  // A random number may already belong to someone else; draw again.
  for (int attempt = 0; attempt < 8 && !profile; ++attempt)
    profile = storage_.profileFor(platformId, random_profile_number(), nowMs);
  // Running out of draws throws, because an empty result means the storage refused one more token
  // for the profile.
  if (!profile) throw StorageError("no free profile number found");

  IssuedToken issued{*profile, new_token()};
  if (!storage_.addTokenHash(*profile, token_hash(issued.token), rules_, nowMs)) return std::nullopt;
  return issued;
}

}  // namespace gameserver
