#pragma once

#include <string_view>

namespace gameserver {

// One fuzz input: read as a body of both endpoints, and a backup found in it checked.
void fuzz_request(std::string_view body);

}  // namespace gameserver
