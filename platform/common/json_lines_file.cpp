/*
 * Opens the file anew for each record, adds one line at its end and closes it, so no handle stays
 * open between calls.
 */
#include "platform/common/json_lines_file.h"

#include <fstream>

#include "engine/util/log.h"

namespace platform {

void JsonLinesFile::Append(std::string_view jsonObject) const {
  if (path_.empty()) return;
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  out << jsonObject << '\n';
  if (!out) engine::log::Warning("Cannot append to {}", path_.string());
}

}  // namespace platform
