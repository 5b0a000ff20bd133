#pragma once

#include <span>
#include <string_view>

#include "flat_json_reader.hpp"

namespace gameserver {

// read_flat_object's answer got the slow way, from a whole parsed tree: the fuzzers hold
// the reader to it.
bool reference_flat_object(std::string_view body, std::span<const std::string_view> keys, std::span<JsonField> fields);

}  // namespace gameserver
