#pragma once
// The plug-ins' popup factory: it copies popup templates under one parent.
// A request for a popup with no template logs the type and gives nothing;
// every caller checks, so a missing template never stops a request queue.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/core/singleton_component.h"
#include "game/ui/popups/popup_controllers.h"

namespace game::XEOServerPlugins::Common {

class PopupManager final : public Singleton<PopupManager> {
 public:
  /// Where every plug-in popup is created.
  engine::Ref<engine::Transform> popupLocation;
  /// In order: the first template carrying a type is the one copied.
  std::vector<XEOPlugins::PopupTemplate> listPopupTemplate;

  /// A new copy of the first template carrying T, under `popupLocation`; null when there is none.
  template <class T>
  T* CreateInstance() {
    engine::GameObject* made = Instantiate(FullTypeName<T>());
    return made ? made->GetComponent<T>() : nullptr;
  }
  /// Closes every popup under `popupLocation` that carries T.
  template <class T>
  void CloseInstance() {
    CloseWhere([](engine::GameObject& popup) { return popup.GetComponent<T>() != nullptr; });
  }
  /// Closes every popup under `popupLocation`.
  void CloseAll();
  /// Some popup lies under `popupLocation`.
  bool HasPopupActive() const;

  void Awake() override;

 private:
  engine::GameObject* Instantiate(const std::string& kind);
  void CloseWhere(const std::function<bool(engine::GameObject&)>& which);
};

}  // namespace game::XEOServerPlugins::Common
