#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gameserver {

// A fresh secret for a player: 32 random bytes as lowercase hex.
std::string new_token();

// What the database keeps of a token: its SHA-256 as hex. The token itself is
// never stored, so a leaked database grants no access.
std::string token_hash(std::string_view token);

// Compares two hashes in time that depends only on their length.
bool hashes_equal(std::string_view a, std::string_view b);

// A random 12-digit profile number, so ids say nothing about how many players there are.
std::int64_t random_profile_number();

}  // namespace gameserver
