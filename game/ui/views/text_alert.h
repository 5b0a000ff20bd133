#pragma once
// Short toasts: each pushed text shows as a copy of the toast template in
// the container and goes away 1.5 s later. Found in the scene, or made on
// first use with a container of its own above every other canvas.

#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/core/singleton_component.h"

namespace game {

class TextAlert final : public Singleton<TextAlert> {
 public:
  /// Builds one toast in the container and returns its text.
  using ToastTemplate = std::function<engine::UiText&(engine::Context&, engine::Transform& container, std::string)>;

  /// The toast template; the kit's toast unless the scene sets another.
  ToastTemplate txtMessAlert;
  /// Where toasts appear; made on first use when not set.
  engine::Ref<engine::Transform> transContainer;

  /// Shows `text` as a toast for 1.5 s.
  void PushAlert(std::string text);

 private:
  engine::Transform& Container();
};

}  // namespace game
