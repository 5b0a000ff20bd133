/*
 * Parses the whole body into a tree with nlohmann::json, then looks up each wanted key and writes
 * the kind and value of its field. Text that does not parse gives a discarded value, which fails
 * the object test, so false is returned and no field is touched.
 */
#include "reference_flat_object.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace gameserver {

bool reference_flat_object(std::string_view body, std::span<const std::string_view> keys, std::span<JsonField> fields) {
  const auto object = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (!object.is_object()) return false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    JsonField& field = fields[i];
    field = JsonField{};
    const auto value = object.find(std::string(keys[i]));
    if (value == object.end()) continue;
    if (value->is_string()) {
      field.kind = JsonField::Kind::Text;
      field.text = value->get<std::string>();
    } else if (value->is_number_unsigned()) {
      // This branch must come before the integer one, whose test is also true for unsigned
      // numbers: 7 ends up Unsigned, -7 Integer.
      field.kind = JsonField::Kind::Unsigned;
      field.unsignedValue = value->get<std::uint64_t>();
    } else if (value->is_number_integer()) {
      field.kind = JsonField::Kind::Integer;
      field.integerValue = value->get<std::int64_t>();
    } else if (value->is_number_float()) {
      field.kind = JsonField::Kind::Fraction;
    } else if (value->is_boolean()) {
      field.kind = JsonField::Kind::Boolean;
      field.boolean = value->get<bool>();
    } else if (value->is_null()) {
      field.kind = JsonField::Kind::Null;
    } else {
      field.kind = JsonField::Kind::Nested;
    }
  }
  return true;
}

}  // namespace gameserver
