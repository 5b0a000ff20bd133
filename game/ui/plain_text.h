#pragma once
// Text from players (names) shown inside rich text: its angle brackets are
// swapped for look-alikes, so a name can never open or close a colour tag.

#include <string>
#include <string_view>

namespace game {

/// `text` with '<' and '>' replaced by '‹' and '›'.
std::string PlainText(std::string_view text);

}  // namespace game
