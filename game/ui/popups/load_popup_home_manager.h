#pragma once
// The scene's registry of its placed popups: any code reaches, say, the
// settings popup of the current scene by the popup's class. A lookup never
// creates or activates anything: it returns the placed object or nothing.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ui/popups/popup_type_name.h"

namespace game {

/// One placed popup: its class's full type name and its object.
struct PopupConfigModel {
  std::string type;
  engine::Ref<engine::GameObject> popupObject;
};

class LoadPopupHomeManager final : public engine::Component {
 public:
  /// The registry of the current scene (the newest one made).
  static LoadPopupHomeManager* Instance() { return _instance.get(); }

  /// One entry per placed popup, set by the scene.
  std::vector<PopupConfigModel> popupConfigModels;

  /// The T of the object registered under T's name; null when none is (or it has no T).
  template <class T>
  T* CheckInstancePopupPrebab() {
    engine::GameObject* object = Find(FullTypeName<T>());
    return object ? object->GetComponent<T>() : nullptr;
  }
  /// An entry for T exists.
  template <class T>
  bool ExitsPopup() {
    return Find(FullTypeName<T>()) != nullptr;
  }
  /// An entry for T exists and its object is active in itself.
  template <class T>
  bool ExitsPopupAndActive() {
    return ExitsPopupAndActive(FullTypeName<T>());
  }
  /// The same by the class's full type name, for a popup whose class the caller cannot name.
  bool ExitsPopupAndActive(std::string_view type) {
    engine::GameObject* object = Find(type);
    return object && object->activeSelf();
  }
  /// The entry's type is that text.
  static bool IsOfType(const PopupConfigModel& entry, std::string_view value) { return entry.type == value; }

  void Awake() override;
  void Start() override;

 private:
  static inline engine::Ref<LoadPopupHomeManager> _instance;

  engine::GameObject* Find(std::string_view type);
  void FillTable();

  std::optional<std::map<std::string, engine::Ref<engine::GameObject>, std::less<>>> m_CachePopup;
};

}  // namespace game
