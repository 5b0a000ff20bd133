#pragma once
// The plug-ins' four small popups (loading, server error, network error,
// server success), the frame every plug-in popup is laid out on, and the
// canvas with the factory that creates them.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/server/plugin_popup_controller.h"
#include "game/ui/kit/kit_panel.h"

namespace game::XEOServerPlugins {

/// A plug-in popup's objects: a full-screen root, the dimmer that fades as its
/// background and the kit's panel as the body that scales.
struct PluginPopupFrame {
  engine::GameObject* root = nullptr;
  Utils::PopupController* popupCtrl = nullptr;
  kit::PopupPanel panel;
};

/// A plug-in popup frame named `name`, a panel of `size` with `title`; no parent yet.
PluginPopupFrame AddPluginPopupFrame(engine::Context& context, std::string name, std::string title, engine::Vec2 size);

/// Shown, without animation, while a plug-in request is in flight.
class PopupLoadingCtrl final : public engine::Component {
 public:
  engine::Ref<Utils::PopupController> popupCtrl;
  void Open();
  void Close();
};

/// The server's refusal, shown as plain text.
class PopupServerErrorCtrl final : public engine::Component {
 public:
  engine::Ref<Utils::PopupController> popupCtrl;
  engine::Ref<engine::UiText> txtMsg;
  void Open(const std::string& msg);
  void Close();
};

class PopupNetworkErrorCtrl final : public engine::Component {
 public:
  engine::Ref<Utils::PopupController> popupCtrl;
  void Open();
  void Close();
};

class PopupServerSuccessCtrl final : public engine::Component {
 public:
  engine::Ref<Utils::PopupController> popupCtrl;
  void Open();
  void Close();
};

/// Opens the server-error popup with `reply`; nothing when it has no template.
void ShowServerError(engine::Context& context, const std::string& reply);

/// The plug-ins' popup canvas, kept across scenes, with the factory and the
/// templates of every plug-in popup (the inbox's among them).
void AddPluginPopups(engine::Context& context);

/// The sorting order of the plug-in popup canvas: above the game's popups.
inline constexpr int kPluginPopupCanvasOrder = 110;

}  // namespace game::XEOServerPlugins
