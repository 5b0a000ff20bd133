#pragma once
// "best.rows[2].score": where a value sits in a record, as the record visitors
// name it in their errors and logs.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The path of field `name` inside the record at `parent` ("" for the top).
inline std::string FieldPath(const std::string& parent, std::string_view name) {
  return parent.empty() ? std::string(name) : parent + "." + std::string(name);
}

/// The path of entry `index` of the list at `list`.
inline std::string ItemPath(const std::string& list, std::size_t index) {
  return list + "[" + std::to_string(index) + "]";
}

}  // namespace engine
