#pragma once

#include <memory>

#include "settings.hpp"
#include "storage.hpp"

namespace gameserver {

// The backend the settings name, opened and migrated.
std::unique_ptr<Storage> open_storage(const Settings& settings);

}  // namespace gameserver
