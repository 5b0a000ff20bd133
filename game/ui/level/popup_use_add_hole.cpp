#include "game/ui/level/popup_use_add_hole.h"

#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/sound_service.h"
#include "game/ui/form_game_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/views/feedback.h"

namespace game {

void PopupUseAddHole::Open() {
  ShowLevelPopup(gameObject());
  BlockLevelPlay(true);
  PauseLevelClock(true);
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
}

void PopupUseAddHole::Hide() {
  gameObject().SetActive(false);
  BlockLevelPlay(false);
  PauseLevelClock(false);
  PlayClickFeedback();
}

void PopupUseAddHole::Btn_useBooster() {
  if (FormGame_2* hud = LevelHud()) hud->Btn_boosterPunching(false);
  Hide();
}

void PopupUseAddHole::Btn_noThanks() { Hide(); }

PopupUseAddHole& BuildPopupUseAddHole(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = AddLevelPopupFrame(context, parent, "PopupUseAddHole", "Extra hole", {300, 300});
  auto& popup = frame.root->gameObject().AddComponent<PopupUseAddHole>();
  engine::Transform& at = frame.panel->transform();
  kit::AddImage(context, "Icon", at, {{0.5f, 1}, {0, -110}, {72, 72}}, kit::IconSprite(kit::IconKind::AddHoleKey));
  kit::AddLabel(context, "Ask", at, {{0.5f, 1}, {0, -170}, {260, 32}}, "Use an extra hole?", kit::type::kBody);
  kit::KitButton use = kit::AddButton(
      context, at, {"Use", "Use", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, {{0.5f, 0}, {-68, 44}, {124, 56}}});
  use.button->onClick.AddListener([&popup] { popup.Btn_useBooster(); });
  kit::KitButton no = kit::AddButton(context, at,
                                     {"NoThanks", "No thanks", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                                      {{0.5f, 0}, {68, 44}, {124, 56}}});
  no.button->onClick.AddListener([&popup] { popup.Btn_noThanks(); });
  frame.closeButton->onClick.AddListener([&popup] { popup.Btn_noThanks(); });
  return popup;
}

}  // namespace game
