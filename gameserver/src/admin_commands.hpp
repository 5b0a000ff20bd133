#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "storage.hpp"

namespace gameserver {

// The operator commands, `nembrix-server admin ...`: they work on the database
// directly and are never reachable over the public endpoints. `args` follow "admin".
// Returns the process exit code.
int run_admin(const std::vector<std::string>& args, Storage& storage, std::ostream& out, std::ostream& err);

std::string admin_help();

}  // namespace gameserver
