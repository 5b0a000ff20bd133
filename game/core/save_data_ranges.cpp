#include "game/core/save_data_ranges.h"

#include <string>

#include "engine/records/record_bounds.h"
#include "engine/util/log.h"
#include "game/core/save_data.h"

namespace game {

// A level -5 would build nothing and leave a blank board for good; a short
// card list would be indexed past its end.
void KeepIndexesInRange(SaveData& data) {
  for (const std::string& change : engine::KeepFieldsInBounds(data)) engine::log::Warning("Save record {}", change);
}

}  // namespace game
