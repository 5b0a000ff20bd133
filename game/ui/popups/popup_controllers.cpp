/*
 * Copies popups from named templates, keeps a dimmer layered beneath the top one and unwinds the
 * stack of shown popups. Controllers take their creation state in Awake(), which also makes them
 * the current instance of their class. The home controller can additionally be loaded on demand
 * and then outlives scene changes.
 */
#include "game/ui/popups/popup_controllers.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/canvas.h"
#include "engine/util/log.h"

namespace game::XEOPlugins {

void PopupControllerBase::TakeCreationFields() {
  mTransparentTrans = transparent ? &transparent->transform() : nullptr;
  // Read once at creation; later SetSortingOrder() calls leave it alone, so ResetOrder() can
  // return to it.
  if (canvas) defaultSortingOrder = canvas->sortingOrder();
}

void PopupControllerBase::ChangeTransparentOrder(engine::Transform& topPopupTransform, bool active) {
  engine::Transform* dimmer = mTransparentTrans.get();
  if (!dimmer) return;
  const int popupIndex = topPopupTransform.GetSiblingIndex();
  int index = popupIndex - 1;
  if (active) {
    dimmer->gameObject().SetActive(usingDefaultTransparent);
  } else {
    // Fewer than three children means the hidden popup and the dimmer have no other popup beside
    // them, so the dimmer goes off.
    if (!parent || parent->childCount() < 3) {
      dimmer->gameObject().SetActive(false);
      return;
    }
    // With popup A at 2, the dimmer at 3 and the hidden B at 4, index 4 - 2 = 2 puts the dimmer at
    // 2 and moves A up to 3, directly over it.
    index = popupIndex - 2;
  }
  // A negative index would put the dimmer last, over every popup.
  dimmer->SetSiblingIndex(std::max(0, index));
}

bool PopupControllerBase::SequenceHidePopup() {
  if (popupStacks->empty()) {
    if (transparent) transparent->SetActive(false);
    return false;
  }
  if (BasePopup* top = popupStacks->back().get()) {
    top->Hide();
  } else {
    popupStacks->pop_back();
  }
  // Read after Hide(), so a popup that is still on the stack at that moment counts as remaining.
  return !popupStacks->empty();
}

void PopupControllerBase::SetSortingOrder(int order) {
  if (canvas) canvas->SetSortingOrder(order);
}

void PopupControllerBase::ResetOrder() { SetSortingOrder(defaultSortingOrder); }

engine::GameObject* PopupControllerBase::InstantiateKind(const std::string& kind, engine::Transform* under) {
  const auto found = std::find_if(templates.begin(), templates.end(),
                                  [&kind](const PopupTemplate& entry) { return entry.kind == kind; });
  if (found == templates.end()) {
    engine::log::Error("{}: no popup template of kind {}", name(), kind);
    return nullptr;
  }
  // Checked before copying, so a wrong prefab name ends in a logged null like a missing template.
  if (!context().prefabs().Has(found->prefab)) {
    engine::log::Error("{}: the template {} of kind {} is not a prefab", name(), found->prefab, kind);
    return nullptr;
  }
  return &context().Instantiate(found->prefab, under);
}

void PopupManager::Awake() {
  PopupManager* previous = mInstance.get();
  // Must precede the base Awake(), which overwrites `mInstance` and would lose the previous
  // manager.
  if (previous && previous != this) context().Destroy(previous->gameObject());
  PopupControllerOf<PopupManager>::Awake();
}

HomePopupController* HomePopupController::Instance(engine::Context& context) {
  if (HomePopupController* kept = mInstance.get()) return kept;
  if (HomePopupController* found = context.FindObjectOfType<HomePopupController>()) return found;
  if (!context.prefabs().Has(kResourceName)) {
    engine::log::Error("The resource {} cannot be loaded", kResourceName);
    return nullptr;
  }
  engine::GameObject& loaded = context.Instantiate(kResourceName);
  loaded.SetName(std::string("[") + kResourceName + "]");
  context.DontDestroyOnLoad(loaded);
  if (!loaded.GetComponent<HomePopupController>())
    engine::log::Error("The resource {} holds no home popup controller", kResourceName);
  // The copy's own Awake() sets `mInstance`; a resource without the controller leaves it null.
  return mInstance.get();
}

}  // namespace game::XEOPlugins
