#pragma once
// The game's attribution events. Its operations are static and never fail
// their callers; with no attribution SDK in the app they send nothing.

#include <string>

namespace engine {
class Context;
}

namespace game {

class AppsflyerEventRegister final {
 public:
  /// A level milestone: "level_achieved_" + level, without values.
  static void af_achieved_x(engine::Context& context, const std::string& level);
};

}  // namespace game
