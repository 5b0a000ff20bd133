/*
 * Demangles runtime type names, from which Singleton names the objects it creates.
 */
#include "game/core/singleton_component.h"

#include <cstdlib>
#include <memory>

namespace game::detail {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler returns malloc'ed memory, so std::free must release it.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace game::detail
