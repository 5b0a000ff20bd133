/*
 * Building blocks shared by the cheat panels: a hidden popup with a column for its content, rows
 * and buttons to fill that column, and an opener that shows the popup. Number fields are read back
 * through PositiveNumber, which rests on the strict parsing in WholeNumber, so a caller gets
 * either a usable value or nothing.
 */
#include "game/tools/cheat/cheat_panel.h"

#include <charconv>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_text.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/rounded_box.h"

namespace game::cheat {

Panel AddPanel(engine::Context& context, engine::Transform& parent, const std::string& name, const std::string& title,
               engine::Vec2 size) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, name, title, size);
  // The dimmer is added after the panel, so it is moved to first place to lie behind it.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  frame.closeButton->onClick.AddListener([&root] { root.SetActive(false); });
  // The panel starts hidden and its close button only deactivates it, so the same objects serve
  // the next opening.
  root.SetActive(false);
  return {&root, &frame.panel->gameObject(), kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 12, 12}})};
}

std::optional<std::int32_t> WholeNumber(const std::string& text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number in range. "12a" stops at the "a" and is refused,
  // "3000000000" overflows 32 bits and is refused, and "-5" passes. Leading spaces and a plus sign
  // are refused too.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int32_t> PositiveNumber(const engine::InputField* field) {
  // A null field, unreadable text, "0" and "-3" all give no value; "7" gives 7.
  const std::optional<std::int32_t> value = field ? WholeNumber(field->text()) : std::nullopt;
  if (!value || *value <= 0) return std::nullopt;
  return value;
}

engine::InputField& AddNumberField(engine::Context& context, const kit::Column& column, const std::string& name,
                                   const std::string& caption) {
  kit::Row row = kit::AddRow(context, name, column, {.spacing = 8});
  kit::AddLabel(context, "Caption", row, kit::Sized({96, 30}), caption, kit::type::kBody);
  engine::RectTransform& box = kit::AddRect(context, "Field", row, kit::Sized({130, 36}));
  kit::AddBox(context, "Face", box.transform(), kit::Sized({130, 36}), kit::palette::kInset, kit::palette::kPanelEdge, 8);
  // The input sits on the box, while the label inside it shows the text; the label is 14 units
  // narrower than the box, which keeps the text off the edge.
  auto& input = box.gameObject().AddComponent<engine::InputField>();
  input.textComponent = &kit::AddLabel(context, "Text", box.transform(), kit::Sized({116, 30}), "", kit::type::kBody);
  return input;
}

engine::Toggle& AddSwitch(engine::Context& context, const kit::Column& column, const std::string& name,
                          const std::string& caption) {
  kit::Row row = kit::AddRow(context, name, column, {.spacing = 10});
  engine::RectTransform& box = kit::AddRect(context, "Box", row, kit::Sized({36, 36}));
  kit::AddBox(context, "Off", box.transform(), kit::Sized({36, 36}), kit::palette::kInset, kit::palette::kPanelEdge, 6);
  engine::GameObject& on =
      kit::AddBox(context, "On", box.transform(), kit::Sized({24, 24}), kit::palette::kPrimary, kit::palette::kPrimaryEdge, 4)
          .gameObject();
  kit::AddLabel(context, "Label", row, kit::Sized({180, 30}), caption, kit::type::kBody);
  auto& toggle = box.gameObject().AddComponent<engine::Toggle>();
  // The smaller "On" box lies over the "Off" box, 24 units within 36, and is handed to the toggle
  // as its on look. The starting state is left to the caller.
  toggle.onLook = &on;
  return toggle;
}

engine::Button& AddAction(engine::Context& context, const kit::Column& column, const std::string& name,
                          const std::string& label, std::function<void()> action, bool primary) {
  const kit::ButtonStyle style = primary ? kit::ButtonStyle::Primary : kit::ButtonStyle::Secondary;
  kit::KitButton made = kit::AddButton(context, column, {name, label, style, kit::ButtonBadge::None, 0, kit::Sized({230, 42})});
  // The action is kept by the button, so whatever it captures by reference must live as long as
  // the button does.
  made.button->onClick.AddListener(std::move(action));
  return *made.button;
}

engine::Button& AddOpener(engine::Context& context, engine::Transform& parent, const std::string& name,
                          const std::string& label, const kit::Placement& placement, engine::GameObject& panel) {
  kit::KitButton open =
      kit::AddButton(context, parent, {name, label, kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, placement});
  open.button->onClick.AddListener([&panel] { panel.SetActive(true); });
  // Under the panel when both share a parent: the open panel covers its own opener.
  if (panel.transform().parent() == &parent) open.button->transform().SetSiblingIndex(panel.transform().GetSiblingIndex());
  return *open.button;
}

}  // namespace game::cheat
