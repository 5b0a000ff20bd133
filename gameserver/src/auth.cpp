#include "auth.hpp"

#include <charconv>

#include "token.hpp"

namespace gameserver {

std::optional<ProfileNumber> parse_number_id(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  ProfileNumber value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end || value <= 0) return std::nullopt;
  return value;
}

IssuedToken Authenticator::issue(std::string_view platformId, std::int64_t nowMs) {
  std::optional<ProfileNumber> profile;
  // A random number may already belong to someone else; draw again.
  for (int attempt = 0; attempt < 8 && !profile; ++attempt)
    profile = storage_.profileFor(platformId, random_profile_number(), nowMs);
  if (!profile) throw StorageError("no free profile number found");

  IssuedToken issued{*profile, new_token()};
  storage_.addTokenHash(*profile, token_hash(issued.token), tokensKept_, nowMs);
  return issued;
}

std::optional<ProfileNumber> Authenticator::authenticate(std::string_view idText, std::string_view token) {
  const auto profile = parse_number_id(idText);
  if (!profile || token.empty()) return std::nullopt;
  const std::string presented = token_hash(token);
  bool match = false;
  // Compare against every stored hash, so timing does not tell which one matched.
  for (const auto& stored : storage_.tokenHashes(*profile)) match |= hashes_equal(stored, presented);
  if (!match) return std::nullopt;
  return profile;
}

}  // namespace gameserver
