#pragma once
// Records as JSON text: one object, keys in declaration order, no whitespace.
// Reading ignores keys that name no field and leaves fields whose key is
// missing as they were; a text that is not JSON, or a value of the wrong type,
// is reported and leaves the record untouched.

#include <string>
#include <string_view>

#include "engine/records/record.h"

namespace engine {

/// Why a text could not be read into a record; empty `error` means it was read.
struct RecordReadResult {
  /// What was wrong, naming the field ("level: expected an integer").
  std::string error;
  explicit operator bool() const { return error.empty(); }
};

/// The record as one JSON object: a missing text is "", lists are arrays.
/// The record is only read (VisitFields takes it by reference).
std::string WriteRecordJson(const Record& record);

/// Reads `json` into `record`; on failure the record is unchanged.
RecordReadResult ReadRecordJson(std::string_view json, Record& record);

}  // namespace engine
