#pragma once
// One address per type: a key that compares by pointer, unlike type_info.

namespace engine::detail {

template <class T>
inline constexpr char kTypeKey = 0;

}  // namespace engine::detail
