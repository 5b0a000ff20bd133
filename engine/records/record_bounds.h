#pragma once
// Holds a record to the bounds its field list gives (engine::Range and
// engine::MinLength, engine/records/record.h). Reading takes any value a
// field's type can hold, so a record stored by an older version, restored
// from elsewhere or edited by hand is brought back inside its bounds here:
// a value out of its range is set to the nearer end, a list shorter than its
// least length is padded with default entries (a longer one is kept).

#include <string>
#include <vector>

#include "engine/records/record.h"

namespace engine {

/// Brings every bounded field of `record`, in nested records and lists too,
/// inside its bounds. Returns one line per change, naming the field by its
/// path: "level is -5, out of its range; set to 0", "chests has 2 entries;
/// padded to 5".
std::vector<std::string> KeepFieldsInBounds(Record& record);

}  // namespace engine
