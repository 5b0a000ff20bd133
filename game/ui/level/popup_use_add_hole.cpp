/*
 * Asks whether to spend an extra-hole booster and passes a yes on to the HUD. Open blocks the
 * board and pauses the countdown; every answer ends in Hide, which undoes both. The prompt keeps
 * no state of its own, and the HUD does the actual work of the booster.
 */
#include "game/ui/level/popup_use_add_hole.h"

#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/sound_service.h"
#include "game/ui/form_game_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanelSize{300, 300};
constexpr float kIconSize = 72;
constexpr engine::Vec2 kAskSize{260, 32};
// Two answers of 124 and the gap of 12 make 260, the width of the question, inside the panel's
// 300.
constexpr engine::Vec2 kAnswerSize{124, 56};

}  // namespace

void PopupUseAddHole::Open() {
  ShowLevelPopup(gameObject());
  BlockLevelPlay(true);
  PauseLevelClock(true);
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
}

// This is the counterpart of Open: whatever Open blocks or pauses has to be released here, or the
// level stays frozen after the prompt is gone.
void PopupUseAddHole::Hide() {
  gameObject().SetActive(false);
  BlockLevelPlay(false);
  PauseLevelClock(false);
  PlayClickFeedback();
}

void PopupUseAddHole::Btn_useBooster() {
  // The booster is requested before the prompt closes. Hide stands outside the condition so that
  // the board is released even when there is no HUD.
  if (FormGame_2* hud = LevelHud()) hud->Btn_boosterPunching(false);
  Hide();
}

void PopupUseAddHole::Btn_noThanks() { Hide(); }

PopupUseAddHole& BuildPopupUseAddHole(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = AddLevelPopupFrame(context, parent, "PopupUseAddHole", "Extra hole", kPanelSize);
  auto& popup = frame.root->gameObject().AddComponent<PopupUseAddHole>();
  // Top down: the key and the question; the two answers side by side at the foot.
  const kit::Column content = kit::AsColumn(*frame.content, {.spacing = 8, .size = kit::StackSize::Placed});
  kit::AddImage(context, "Icon", content, kit::Sized({kIconSize, kIconSize}), kit::IconSprite(kit::IconKind::AddHoleKey));
  kit::AddLabel(context, "Ask", content, kit::Sized(kAskSize), "Use an extra hole?", kit::type::kBody);
  kit::AddSpring(context, content);
  const kit::Row answers = kit::AddRow(context, "Answers", content, {.spacing = 12});
  kit::KitButton use = kit::AddButton(
      context, answers, {"Use", "Use", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kAnswerSize)});
  use.button->onClick.AddListener([&popup] { popup.Btn_useBooster(); });
  kit::KitButton no = kit::AddButton(context, answers,
                                     {"NoThanks", "No thanks", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                                      kit::Sized(kAnswerSize)});
  no.button->onClick.AddListener([&popup] { popup.Btn_noThanks(); });
  // Closing the frame counts as a refusal and runs the same path as the "No thanks" button.
  frame.closeButton->onClick.AddListener([&popup] { popup.Btn_noThanks(); });
  return popup;
}

}  // namespace game
