/*
 * Looks up a factory by name and runs it on the caller's context, handing back its object.
 */
#include "engine/scene/prefabs.h"

#include <stdexcept>

namespace engine {

GameObject& Prefabs::Build(Context& context, std::string_view name) const {
  auto it = factories_.find(std::string(name));
  if (it == factories_.end()) throw std::invalid_argument("unknown prefab '" + std::string(name) + "'");
  return it->second(context);
}

}  // namespace engine
