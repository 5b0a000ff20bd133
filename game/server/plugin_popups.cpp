/*
 * Builds the prefabs of four small plug-in popups, and the canvas and PopupManager that create
 * them. AddPluginPopups registers a builder per popup and lists its controller type as a template,
 * so a later CreateInstance<T>() gives a popup for the caller to open. A builder lays out a frame
 * with AddPluginPopupFrame, fills its panel and hands the controller a Ref to the frame's
 * PopupController. The controllers' Open and Close go through that Ref and choose the animation.
 * AddPluginPopups has to fill the manager before ShowServerError can show anything.
 */
#include "game/server/plugin_popups.h"

#include "engine/core/context.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/server/plugin_popup_manager.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_stack.h"

namespace game::XEOServerPlugins {
namespace {

using Utils::PopupAction;

constexpr engine::Vec2 kMessageSize{320, 300};
constexpr engine::Vec2 kLoadingSize{220, 150};
constexpr engine::Vec2 kMessageTextSize{280, 100};
constexpr engine::Vec2 kOkSize{180, 56};
constexpr engine::Vec2 kWaitSize{180, 40};

// A message popup: its text and an OK button that closes it.
template <class T>
T& BuildMessagePopup(engine::Context& context, const char* name, const char* title, const char* message,
                     engine::UiText** text = nullptr) {
  PluginPopupFrame frame = AddPluginPopupFrame(context, name, title, kMessageSize);
  // The text at the top, OK at the foot.
  const kit::Column content =
      kit::AsColumn(*frame.panel.content, {.padding = {0, 0, 6, 8}, .size = kit::StackSize::Placed});
  engine::UiText& body = kit::AddLabel(context, "Message", content, kit::Sized(kMessageTextSize), message,
                                       kit::type::kBody, kit::palette::kInk, false);
  // The text may be a server's reply, so markup in it shows as plain characters.
  body.richText = false;
  if (text) *text = &body;
  // The spring takes up the height left between the text and the button; without it OK would
  // follow straight after the text.
  kit::AddSpring(context, content);
  engine::Button& ok = *kit::AddButton(context, content,
                                       {"Ok", "OK", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                                        kit::Sized(kOkSize)})
                            .button;
  T& popup = frame.root->AddComponent<T>();
  popup.popupCtrl = frame.popupCtrl;
  // The listeners keep a Ref and look it up at the click, so one that outlives the component finds
  // null and does nothing. OK and the panel's own close button share this one path to T::Close.
  engine::Ref<T> ref = &popup;
  for (engine::Button* button : {&ok, frame.panel.closeButton})
    button->onClick.AddListener([ref] {
      if (T* shown = ref.get()) shown->Close();
    });
  return popup;
}

engine::GameObject& BuildLoading(engine::Context& context) {
  PluginPopupFrame frame = AddPluginPopupFrame(context, "PopupLoading", "Loading", kLoadingSize);
  // The player can't dismiss this popup: it goes when the code that opened it calls Close, as
  // XEOServerApi does from the callback it returns for a request.
  frame.panel.closeButton->gameObject().SetActive(false);
  kit::AddLabel(context, "Wait", frame.panel.content->transform(), kit::Sized(kWaitSize), "Please wait",
                kit::type::kBody, kit::palette::kInk, false);
  frame.root->AddComponent<PopupLoadingCtrl>().popupCtrl = frame.popupCtrl;
  return *frame.root;
}

engine::GameObject& BuildServerError(engine::Context& context) {
  // The label starts empty; keeping it in txtMsg lets Open put the reply into it.
  engine::UiText* text = nullptr;
  PopupServerErrorCtrl& popup =
      BuildMessagePopup<PopupServerErrorCtrl>(context, "PopupServerError", "Server error", "", &text);
  popup.txtMsg = text;
  return popup.gameObject();
}

engine::GameObject& BuildNetworkError(engine::Context& context) {
  return BuildMessagePopup<PopupNetworkErrorCtrl>(context, "PopupNetworkError", "No connection",
                                                  "Check your connection and try again.")
      .gameObject();
}

engine::GameObject& BuildServerSuccess(engine::Context& context) {
  return BuildMessagePopup<PopupServerSuccessCtrl>(context, "PopupServerSuccess", "Done", "All done!").gameObject();
}

void Open(const engine::Ref<Utils::PopupController>& popupCtrl, PopupAction action) {
  if (Utils::PopupController* popup = popupCtrl.get()) popup->Open(action);
}

void Close(const engine::Ref<Utils::PopupController>& popupCtrl, PopupAction action) {
  if (Utils::PopupController* popup = popupCtrl.get()) popup->Close(action);
}

}  // namespace

// The dimmer is made before the panel, so it is the earlier sibling and lies behind it. Fade and
// scale stay apart: the CanvasGroup sits on the dimmer, while the content that scales is the
// panel's root, so the dimmer keeps its full size as the window grows or shrinks.
PluginPopupFrame AddPluginPopupFrame(engine::Context& context, std::string name, std::string title,
                                     engine::Vec2 size) {
  PluginPopupFrame frame;
  engine::RectTransform& root = engine::CreateUiElement(context, std::move(name), nullptr);
  root.StretchToParent();
  frame.root = &root.gameObject();
  engine::GameObject& dimmer = kit::AddDimmer(context, root.transform());
  auto& background = dimmer.AddComponent<engine::CanvasGroup>();
  frame.panel = kit::AddPopupPanel(context, root.transform(), "Window", std::move(title), size);
  frame.panel.title->richText = false;
  auto& popupCtrl = root.gameObject().AddComponent<Utils::PopupController>();
  popupCtrl.bgAlpha = &background;
  popupCtrl.content = &frame.panel.root->transform();
  frame.popupCtrl = &popupCtrl;
  return frame;
}

// The namespace must be spelled out: inside the class a plain Open finds the member, which doesn't
// take these arguments.
void PopupLoadingCtrl::Open() { XEOServerPlugins::Open(popupCtrl, PopupAction::None); }
void PopupLoadingCtrl::Close() { XEOServerPlugins::Close(popupCtrl, PopupAction::None); }

void PopupServerErrorCtrl::Open(const std::string& msg) {
  // The text is set first, so the opening animation already shows the new reply.
  if (engine::UiText* text = txtMsg.get()) text->text = msg;
  XEOServerPlugins::Open(popupCtrl, PopupAction::OpenScale);
}
void PopupServerErrorCtrl::Close() { XEOServerPlugins::Close(popupCtrl, PopupAction::CloseScale); }

void PopupNetworkErrorCtrl::Open() { XEOServerPlugins::Open(popupCtrl, PopupAction::OpenScale); }
void PopupNetworkErrorCtrl::Close() { XEOServerPlugins::Close(popupCtrl, PopupAction::CloseScale); }

void PopupServerSuccessCtrl::Open() { XEOServerPlugins::Open(popupCtrl, PopupAction::OpenScale); }
void PopupServerSuccessCtrl::Close() { XEOServerPlugins::Close(popupCtrl, PopupAction::CloseScale); }

void ShowServerError(engine::Context& context, const std::string& reply) {
  if (auto* popup = Common::PopupManager::Ins(context).CreateInstance<PopupServerErrorCtrl>()) popup->Open(reply);
}

void AddPluginPopups(engine::Context& context) {
  engine::Prefabs& prefabs = context.prefabs();
  prefabs.Register("PluginPopupLoading", BuildLoading);
  prefabs.Register("PluginPopupServerError", BuildServerError);
  prefabs.Register("PluginPopupNetworkError", BuildNetworkError);
  prefabs.Register("PluginPopupServerSuccess", BuildServerSuccess);

  engine::LoadingScope scope(context);
  engine::RectTransform& root = engine::CreateUiElement(context, "PluginPopups", nullptr);
  root.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kPluginPopupCanvasOrder);
  auto& manager = root.gameObject().AddComponent<Common::PopupManager>();
  manager.popupLocation = &root.transform();
  // Each type is paired with a name registered above, and the two strings must match. For a type
  // missing here CreateInstance returns null, and ShowServerError, for one, then shows nothing.
  manager.listPopupTemplate = {
      XEOPlugins::PopupTemplate::Of<PopupLoadingCtrl>("PluginPopupLoading"),
      XEOPlugins::PopupTemplate::Of<PopupServerErrorCtrl>("PluginPopupServerError"),
      XEOPlugins::PopupTemplate::Of<PopupNetworkErrorCtrl>("PluginPopupNetworkError"),
      XEOPlugins::PopupTemplate::Of<PopupServerSuccessCtrl>("PluginPopupServerSuccess"),
  };
}

}  // namespace game::XEOServerPlugins
