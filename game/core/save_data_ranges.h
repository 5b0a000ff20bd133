#pragma once
// The save record's values that index tables or select content (the level,
// the day and challenge indexes, the fixed-length arrays) brought into the
// range their users rely on, each repair logged. The bounds are given where
// SaveData::VisitFields lists the fields. A stored record may come from an
// older version, a profile restore or a hand edit.

namespace game {

struct SaveData;

/// Raises or lowers each index into its range and pads each fixed-length array
/// shorter than a new record's (longer arrays are kept as they are).
void KeepIndexesInRange(SaveData& data);

}  // namespace game
