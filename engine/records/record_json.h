#pragma once
// Records as JSON text: one object, keys in declaration order, no whitespace.
// Reading ignores keys that name no field and leaves fields whose key is
// missing as they were; a text that is not JSON, or a value of the wrong type
// or outside the field's range (a non-finite number, 1e39 in a float), is
// reported by its field path and leaves the record untouched. No infinity or
// NaN is ever written: the writer stores the nearest finite value and logs it.

#include <string>
#include <string_view>
#include <vector>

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

/// What a salvaging read kept out of a record.
struct RecordSalvageResult {
  /// Why nothing could be read (not a JSON object); empty when fields were read.
  std::string error;
  /// The fields that were left as they were, each with why ("totalPlayTime: expected ...").
  std::vector<std::string> skipped;
};

/// Reads every field of `json` that can be read into `record`; the others keep
/// their values and are listed. For a stored record that the strict read
/// refused, so one bad value does not cost the rest.
RecordSalvageResult SalvageRecordJson(std::string_view json, Record& record);

}  // namespace engine
