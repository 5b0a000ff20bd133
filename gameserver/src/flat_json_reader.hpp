#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gameserver {

// One top-level value of a JSON object, as much of it as a request field needs.
struct JsonField {
  enum class Kind { Absent, Text, Unsigned, Integer, Fraction, Boolean, Null, Nested };
  Kind kind = Kind::Absent;
  std::string text;             // Text
  std::uint64_t unsignedValue = 0;  // Unsigned: a non-negative integer within 64 bits
  std::int64_t integerValue = 0;    // Integer: a negative integer within 64 bits
  bool boolean = false;             // Boolean

  bool operator==(const JsonField&) const = default;
};

// Reads `body` as one JSON object (RFC 8259, UTF-8 checked) without building it: only the
// top-level values of `keys` are kept, in `fields` at the same index, the last one where a
// key repeats; every other value is checked and skipped. Any other nesting is allowed.
// Numbers are taken as the request parser always took them: an integer past 64 bits is a
// fraction, and one past a double's range refuses the body. A NUL where a token may start
// ends the body, and a UTF-8 byte order mark may lead it. False: not one JSON object.
bool read_flat_object(std::string_view body, std::span<const std::string_view> keys, std::span<JsonField> fields);

}  // namespace gameserver
