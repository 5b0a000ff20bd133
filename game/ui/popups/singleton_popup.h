#pragma once
// Base of the popups found by type: the kept one, else one in the loaded
// scenes, else a new copy of its template from the popup manager. Its Show
// is the stacked show as an overlay, with no callbacks.

#include "engine/core/context.h"
#include "engine/core/ref.h"
#include "game/ui/popups/base_popup.h"
#include "game/ui/popups/popup_controllers.h"

namespace game::XEOPlugins {

template <class T>
class SingletonPopup : public BasePopup {
 public:
  /// The popup; null when none exists and the manager has no template of T (or no manager runs).
  static T* Instance(engine::Context& context) {
    if (T* kept = _instance.get()) return kept;
    T* found = context.FindObjectOfType<T>();
    if (!found)
      if (PopupManager* manager = PopupManager::mInstance.get()) found = manager->CheckInstancePopupPrebab<T>();
    _instance = found;
    return found;
  }

  /// Shown over the other popups, which stay (the stacked show with callbacks stays on BasePopup).
  void Show() { BasePopup::Show({}, true, {}); }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace game::XEOPlugins
