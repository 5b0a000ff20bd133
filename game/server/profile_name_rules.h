#pragma once
// What a player's name may be: letters and digits only, at least four of them;
// and the toasts that say why a name was refused.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/fwd.h"

namespace game {

inline constexpr std::size_t kMinUserNameLength = 4;
inline constexpr const char* kNameTooShort = "Your name must be more 4 characters !";
inline constexpr const char* kNewNameTooShort = "Your new name must be more 4 characters !";

/// `text` less every character outside A-Z, a-z and 0-9.
std::string FilterUserName(std::string_view text);

/// Keeps `field`'s text filtered on every change, for as long as `owner` lives
/// (a second call for the same owner replaces the first).
void FilterNameInput(engine::InputField& field, const engine::Component& owner);

}  // namespace game
