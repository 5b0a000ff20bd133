#pragma once
// The backup's version, as the game sends it in "sg" and the server returns it in "lg".

#include <cstdint>

namespace protocol {

/// The highest backup version either side takes. 2^53 - 1: it survives any JSON
/// reader that keeps numbers as doubles, and counting up from it by one a second
/// would take 285 million years to reach the 64-bit limit. The server refuses a
/// backup past it as it refuses a stale one; the game never adopts a version past it.
inline constexpr std::int64_t kMaxBackupVersion = (std::int64_t{1} << 53) - 1;

}  // namespace protocol
