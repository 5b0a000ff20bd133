#pragma once
// The pool ordering's built-in id lists: the level assets 200 to 600 but 599,
// each in one band by how hard its level plays.

#include <cstdint>
#include <vector>

namespace game {

/// The "<50" band, ascending.
std::vector<std::int32_t> BuiltInUnder50();
/// The "50-80" band, ascending.
std::vector<std::int32_t> BuiltInFrom50To80();
/// The ">80" band, ascending.
std::vector<std::int32_t> BuiltInOver80();
/// The "<50" band as typed a second time, in an order of its own.
std::vector<std::int32_t> BuiltInCheckUnder50();
/// The two other bands as typed a second time, in an order of their own.
std::vector<std::int32_t> BuiltInCheckOver50();

}  // namespace game
