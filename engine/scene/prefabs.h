#pragma once
// Named prefab factories: each builds a fresh copy of an object tree with its
// wiring, as an editor's prefab would.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/fwd.h"

namespace engine {

class Prefabs {
 public:
  using Factory = std::function<GameObject&(Context&)>;

  /// Registers a factory; a later one under the same name replaces it.
  void Register(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }
  bool Has(std::string_view name) const { return factories_.contains(std::string(name)); }
  /// Builds a copy; throws std::invalid_argument for an unknown name.
  GameObject& Build(Context& context, std::string_view name) const;

 private:
  std::unordered_map<std::string, Factory> factories_;
};

}  // namespace engine
