/*
 * Shows a hint picture and holds the board while it is open. Activating the popup blocks play, and
 * Close lifts the block, resumes the level screen and hides the popup, so hiding it by another
 * route would skip the unblocking.
 */
#include "game/ui/popups/popup_hint.h"

#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/board/game_play.h"
#include "game/ui/form_game.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_terms.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/popups/level_screen_access.h"
#include "game/ui/views/feedback.h"

namespace game {

void PopupHint::OnEnable() {
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = true;
  // Done on each activation because the picture can change between levels; the size given at build
  // time lasts only until then.
  if (engine::UiImage* picture = hintImg.get()) picture->SetNativeSize();
}

void PopupHint::Close() {
  BlockLevelPlay(false);
  if (FormGame* screen = LevelScreen()) screen->ResumeGame();
  if (popupGO) popupGO->SetActive(false);
  PlayClickFeedback();
}

namespace {

constexpr engine::Vec2 kPanelSize{320, 420};
constexpr engine::Vec2 kPictureSize{280, 320};

}  // namespace

PopupHint& BuildPopupHint(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = AddLevelPopupFrame(context, parent, "PopupHint", "", kPanelSize);
  kit::UseTerm(*frame.title, "hint_title");
  engine::GameObject& root = frame.root->gameObject();
  auto& hint = root.AddComponent<PopupHint>();
  // The popup hides its own root, so activating it again runs OnEnable and blocks the board anew.
  hint.popupGO = &root;
  hint.hintImg = &kit::AddImage(context, "Picture", frame.content->transform(), kit::Sized(kPictureSize), "");
  frame.closeButton->onClick.AddListener([&hint] { hint.Close(); });
  return hint;
}

}  // namespace game
