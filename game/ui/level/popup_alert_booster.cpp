/*
 * Builds a hidden panel with a single text line and sets that line from a localization term.
 * Callers reach the panel through its static instance, which the builder sets.
 */
#include "game/ui/level/popup_alert_booster.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/localize.h"
#include "game/ui/localized_formatter.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{300, 200};
constexpr engine::Vec2 kLineSize{260, 80};

}  // namespace

// Changes the text alone; showing the panel is left to the caller. Without a formatter the call
// does nothing.
void PopupAlertBooster::ShowAlertText(const std::string& term) {
  if (LocalizeStringFormatter* line = txt_alert.get()) line->SetAllParam("", term);
}

PopupAlertBooster& BuildPopupAlertBooster(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupAlertBooster", "Booster", kPanelSize);
  // As first sibling the dimmer draws behind the panel instead of over it.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  auto& alert = root.AddComponent<PopupAlertBooster>();
  // A second build replaces the earlier alert as the instance.
  PopupAlertBooster::instance = &alert;
  engine::UiText& line = kit::AddLabel(context, "Alert", frame.content->transform(), kit::Sized(kLineSize), "", kit::type::kBody);
  auto& term = line.gameObject().AddComponent<Localize>();
  auto& formatter = line.gameObject().AddComponent<LocalizeStringFormatter>();
  // Hidden from the start, it never wakes before its first term: its parts are given now.
  formatter.localize = &term;
  formatter.localizedTmp = &line;
  alert.txt_alert = &formatter;
  // Closing just deactivates the root, so the same alert can be shown again.
  frame.closeButton->onClick.AddListener([&root] { root.SetActive(false); });
  // Comes last, after the line and the close button are wired.
  root.SetActive(false);
  return alert;
}

}  // namespace game
