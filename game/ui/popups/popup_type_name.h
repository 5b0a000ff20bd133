#pragma once
// The name a popup class is registered and looked up by: its full type name,
// namespace included, without the game's own namespace ("PopupSetting",
// "XEOPlugins::BasePopup"). Each class has its own, so a derived popup never
// answers to its base's name.

#include <string>
#include <typeinfo>

namespace game {

namespace detail {
/// The readable name of a type with the leading "game::" taken off.
std::string PopupTypeName(const std::type_info& type);
}  // namespace detail

/// T's full type name.
template <class T>
const std::string& FullTypeName() {
  static const std::string name = detail::PopupTypeName(typeid(T));
  return name;
}

}  // namespace game
