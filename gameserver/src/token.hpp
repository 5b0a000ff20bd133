#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage.hpp"

namespace gameserver {

// A fresh secret for a player: 32 random bytes as lowercase hex.
std::string new_token();

// What the database keeps of a token: its SHA-256 as hex. The token itself is
// never stored, so a leaked database grants no access.
std::string token_hash(std::string_view token);

// Compares two hashes in time that depends only on their length.
bool hashes_equal(std::string_view a, std::string_view b);

// The stored token whose hash is `hash`, or null. Every stored hash is compared, in
// constant time, so timing tells neither whether nor which one matched.
const StoredToken* find_token(const std::vector<StoredToken>& stored, std::string_view hash);

// A random 12-digit profile number, so ids say nothing about how many players there are.
std::int64_t random_profile_number();

}  // namespace gameserver
