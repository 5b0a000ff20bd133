/*
 * Watches the connection each frame and covers the screen while it is lost. Update detects the
 * loss, shows the overlay and starts a routine, which waits for the connection and hides the
 * overlay again. The `showingPopup` flag links the two. The builder creates the canvas, the
 * overlay and the watcher.
 */
#include "game/ui/popups/check_internet_lien_tuc.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/scene_popups.h"

namespace game {
namespace {

constexpr engine::Vec2 kNotice{300, 64};

bool Connected(engine::Context& context) {
  const auto* device = context.GetSubsystem<engine::Device>();
  // Without a device subsystem the game counts as connected, so the overlay never appears.
  return !device || device->reachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace

void CheckInternetLienTuc::Update() {
  // The flag keeps later frames from starting another waiting routine for the same loss.
  if (showingPopup || Connected(context())) return;
  showingPopup = true;
  kit::SetShown(obj_checkInterNet, true);
  StartRoutine(IEWaitForNetwork());
}

engine::Routine CheckInternetLienTuc::IEWaitForNetwork() {
  engine::Context& ctx = context();
  co_await engine::WaitUntil{[&ctx] { return Connected(ctx); }};
  // Cleared once the network is back, so Update can react to the next loss.
  showingPopup = false;
  kit::SetShown(obj_checkInterNet, false);
}

CheckInternetLienTuc& BuildCheckInternetLienTuc(engine::Context& context, engine::Transform& parent, bool enabled) {
  // Over every popup: nothing on Home works without the network while it shows.
  engine::RectTransform& layer = engine::CreateUiElement(context, "CheckInternet", &parent);
  layer.StretchToParent();
  layer.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kPopupCanvasOrder + 10);
  auto& watcher = layer.gameObject().AddComponent<CheckInternetLienTuc>();
  // A child of the watcher's object, so hiding it leaves the watcher itself active and updating.
  engine::RectTransform& overlay = kit::AddStretched(context, "Overlay", layer.transform());
  overlay.gameObject().AddComponent<engine::UiImage>().color = engine::Color::FromRgb(0x000000, 0.6f);
  kit::RoundedBox& notice = kit::AddBox(context, "Notice", overlay.transform(), kit::Sized(kNotice),
                                        kit::palette::kPanel, kit::palette::kPanelEdge);
  // Leaves touches on the notice to the overlay behind it.
  notice.raycastTarget = false;
  kit::AddLabel(context, "Text", notice.transform(), kit::Sized(kNotice - engine::Vec2{16, 12}),
                "No internet connection", kit::type::kBody);
  watcher.obj_checkInterNet = &overlay.gameObject();
  overlay.gameObject().SetActive(false);
  // When disabled, the overlay just stays hidden as built, since only Update shows it.
  watcher.SetEnabled(enabled);
  return watcher;
}

}  // namespace game
