/*
 * Builds the replay explanation as a dimmed panel with one message and one button, and returns it
 * hidden for the caller to show. The main button and the frame's close button share one handler,
 * so both lead to the HUD's Btn_closeIntroReplay. Nothing here hides the panel again or starts the
 * replay: that is left to the HUD.
 */
#include "game/ui/level/popup_intro_replay.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/form_game_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanel{300, 300};
constexpr engine::Vec2 kMessage{260, 100};
constexpr engine::Vec2 kButton{200, 56};

}  // namespace

engine::GameObject& BuildPopupIntroReplay(engine::Context& context, engine::Transform& parent, FormGame_2& hud) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupIntroReplay", "Replay", kPanel);
  // The dimmer is added after the frame's own children, so it has to be moved first among them to
  // lie behind the panel.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  kit::Column content = kit::AsColumn(*frame.content, {.spacing = 12, .padding = {0, 0, 16, 16}});
  kit::AddLabel(context, "Body", content, kit::Sized(kMessage),
                "Replay starts this step again from the beginning. It ends your win streak, and from level 6 it costs "
                "an ad.",
                kit::type::kBody);
  kit::KitButton ok = kit::AddButton(
      context, content, {"Replay", "Replay", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kButton)});
  // The handler keeps a Ref and tests it on each click, so a click that comes after the HUD is
  // gone does nothing.
  engine::Ref<FormGame_2> owner = &hud;
  auto close = [owner] {
    if (owner) owner->Btn_closeIntroReplay();
  };
  ok.button->onClick.AddListener(close);
  frame.closeButton->onClick.AddListener(close);
  frame.root->gameObject().SetActive(false);
  return frame.root->gameObject();
}

}  // namespace game
