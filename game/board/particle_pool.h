#pragma once
// A preload store of particle effects: copies made up front, stopped, so the
// first effect of a kind costs no creation during play. Each template has
// one store; a particle type names at most one template.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/subsystem.h"
#include "engine/fwd.h"

namespace game {

enum class ParticleType : std::int32_t { Hit = 0 };

class ParticlePool final : public engine::Subsystem {
 public:
  explicit ParticlePool(engine::Context& context) : Subsystem(context) {}

  /// As Init.
  static void Preload(engine::Context& context, const std::string& prefab, int amount, engine::Transform* parent);
  /// Makes `amount` stopped copies of the effect under `parent`, once per template; a missing prefab makes none.
  static void Init(engine::Context& context, const std::string& prefab, int amount, engine::Transform* parent);
  /// Names the template of a type; false (logged) when the type has another one already.
  static bool Shortcut(engine::Context& context, ParticleType type, const std::string& prefab);
  /// The template of a type, or null.
  static const std::string* TemplateOf(engine::Context& context, ParticleType type);
  /// Stopped copies stored for a template.
  static std::size_t InactiveCount(engine::Context& context, const std::string& prefab);

 private:
  struct Pool {
    engine::Ref<engine::Transform> root;
    std::vector<engine::Ref<engine::ParticleSystem>> inactive;
  };
  static ParticlePool& Of(engine::Context& context);

  std::map<ParticleType, std::string> shortcuts_;
  std::map<std::string, Pool> pools_;
};

}  // namespace game
