/*
 * Turns a type into its popup name by dropping one leading "game::" and leaving any later one in
 * place.
 */
#include "game/ui/popups/popup_type_name.h"

#include <string_view>

#include "game/core/singleton_component.h"

namespace game::detail {

std::string PopupTypeName(const std::type_info& type) {
  constexpr std::string_view kGameNamespace = "game::";
  std::string name = TypeName(type);
  if (std::string_view(name).starts_with(kGameNamespace)) name.erase(0, kGameNamespace.size());
  return name;
}

}  // namespace game::detail
