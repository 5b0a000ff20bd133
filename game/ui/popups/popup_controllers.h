#pragma once
// The three controllers of the stacked popup framework. Each holds the canvas
// of its popups, the templates they are copied from, the dimmer that lies
// just under the top popup and the shared stack of shown popups; the newest
// controller of each class is the one in use (`mInstance`).
//
// PopupManager: the framework's own manager, whose dimmer and canvas every
// stacked popup uses; HomePopupController: the home screen's factory, found,
// or loaded from the built-in resource "PopupManager" when none exists;
// InGamePopupController: the level screen's factory.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/ui/popups/base_popup.h"
#include "game/ui/popups/popup_type_name.h"

namespace game::XEOPlugins {

/// A popup template: the prefab that builds a fresh copy, and the class of its popup.
struct PopupTemplate {
  /// FullTypeName of the popup class on the copy's root.
  std::string kind;
  std::string prefab;

  template <class T>
  static PopupTemplate Of(std::string prefab) {
    return {FullTypeName<T>(), std::move(prefab)};
  }
};

/// What the three controllers share, field for field.
class PopupControllerBase : public engine::Component {
 public:
  /// The canvas that holds the popups.
  engine::Ref<engine::Canvas> canvas;
  /// The dimmer shows under a shown popup.
  bool usingDefaultTransparent = true;
  /// In order: the first template of a kind is the one copied.
  std::vector<PopupTemplate> templates;
  /// The dimmer: a full-screen backdrop, a sibling of the popups.
  engine::Ref<engine::GameObject> transparent;
  engine::Ref<engine::Transform> mTransparentTrans;
  /// The shown popups; shared with every popup that joined this controller.
  std::shared_ptr<PopupStack> popupStacks = std::make_shared<PopupStack>();
  /// Where copies of templates are placed.
  engine::Ref<engine::Transform> parent;
  /// The canvas's sorting order at creation.
  int defaultSortingOrder = 0;

  /// A new copy of the first template of kind T under `parent`; null (and logged) when none.
  template <class T>
  T* CheckInstancePopupPrebab() {
    return Instantiate<T>(parent.get());
  }
  /// Puts the dimmer directly under a shown popup, or under the one below a hidden one.
  void ChangeTransparentOrder(engine::Transform& topPopupTransform, bool active);
  /// Hides the top popup (a destroyed one is dropped); false once the stack is empty.
  bool SequenceHidePopup();
  void SetSortingOrder(int order);
  /// Back to `defaultSortingOrder`.
  void ResetOrder();

 protected:
  /// The creation step's common part: the dimmer's transform and the canvas order.
  void TakeCreationFields();
  template <class T>
  T* Instantiate(engine::Transform* under) {
    engine::GameObject* made = InstantiateKind(FullTypeName<T>(), under);
    return made ? made->GetComponent<T>() : nullptr;
  }

 private:
  engine::GameObject* InstantiateKind(const std::string& kind, engine::Transform* under);
};

/// A controller class with its own `mInstance`.
template <class Self>
class PopupControllerOf : public PopupControllerBase {
 public:
  /// The newest controller of this class.
  static inline engine::Ref<Self> mInstance;

  /// `mInstance`; nothing else.
  static Self* Preload() { return mInstance.get(); }

  void Awake() override {
    mInstance = static_cast<Self*>(this);
    TakeCreationFields();
  }
};

class PopupManager final : public PopupControllerOf<PopupManager> {
 public:
  static PopupManager* Instance() { return mInstance.get(); }

  /// The newest manager wins: the previous one's object is destroyed.
  void Awake() override;
};

class HomePopupController final : public PopupControllerOf<HomePopupController> {
 public:
  /// The built-in resource loaded when no home controller exists.
  static constexpr const char* kResourceName = "PopupManager";

  /// A second place for copies.
  engine::Ref<engine::Transform> parent2;

  /// `mInstance`, else the first one in the loaded scenes, else a kept copy of the
  /// resource "PopupManager"; null (and logged) when that cannot be loaded.
  static HomePopupController* Instance(engine::Context& context);

  /// As CheckInstancePopupPrebab, under `parent2`.
  template <class T>
  T* CheckInstancePopupPrebab2() {
    return Instantiate<T>(parent2.get());
  }
  template <class T>
  static T* CreateNewInstance(engine::Context& context) {
    HomePopupController* home = Instance(context);
    return home ? home->CheckInstancePopupPrebab<T>() : nullptr;
  }
  template <class T>
  static T* CreateNewInstance2(engine::Context& context) {
    HomePopupController* home = Instance(context);
    return home ? home->CheckInstancePopupPrebab2<T>() : nullptr;
  }
};

class InGamePopupController final : public PopupControllerOf<InGamePopupController> {
 public:
  static InGamePopupController* Instance() { return mInstance.get(); }

  template <class T>
  static T* CreateNewInstance() {
    InGamePopupController* game = mInstance.get();
    return game ? game->CheckInstancePopupPrebab<T>() : nullptr;
  }
};

}  // namespace game::XEOPlugins
