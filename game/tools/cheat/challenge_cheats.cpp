/*
 * Supplies the cheat actions of the puzzle screen and its win popup, and the two buttons that
 * trigger them. Placing the buttons also fills the popup's lists of canvas groups and effects,
 * which its look switch then walks on each press.
 */
#include "game/tools/cheat/challenge_cheats.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/core/game_config.h"
#include "game/progression/challenge_board.h"
#include "game/ui/form_challenge.h"
#include "game/ui/kit/kit_buttons.h"

namespace game {

void FormChallenge::CheatWin() {
  if (!GameConfig::isMkt) return;
  if (ChallengeLevelManager* manager = ChallengeLevelManager::instance.get()) manager->Win();
}

void PopupChallengeWin::CheatUI() {
  // If the look was on, a press sets each group's alpha to 0 and deactivates the effects; the next
  // press sets alpha to 1, not to an earlier partial value.
  isUIOn = !isUIOn;
  for (const engine::Ref<engine::CanvasGroup>& group : allCgs)
    if (group) group->alpha = isUIOn ? 1.0f : 0.0f;
  for (const engine::Ref<engine::GameObject>& effect : winEffects)
    if (effect) effect->SetActive(isUIOn);
}

void PlaceChallengeCheats(engine::Context& context, FormChallenge& screen, engine::GameObject& winEffect) {
  kit::KitButton win = kit::AddButton(context, screen.transform(), {"CheatWin", "Win", kit::ButtonStyle::Primary,
                                                                   kit::ButtonBadge::None, 0, {{0, 0}, {48, 130}, {80, 40}}});
  win.button->onClick.AddListener([&screen] { screen.CheatWin(); });
  PopupChallengeWin* popup = screen.popupChallengeWin.get();
  // Without a win popup, only the win button is placed.
  if (!popup) return;
  // What the popup shows fades; the switch, added after, stays.
  engine::Transform& body = popup->transform();
  for (int i = 0; i < body.childCount(); ++i) {
    engine::GameObject& part = body.GetChild(i)->gameObject();
    auto* group = part.GetComponent<engine::CanvasGroup>();
    // An existing group is reused, so a part does not get a second one. The lists only grow, so
    // placing the cheats twice on one screen would enter its groups again.
    popup->allCgs.push_back(group ? group : &part.AddComponent<engine::CanvasGroup>());
  }
  engine::CanvasGroup* screenGroup = screen.gameObject().GetComponent<engine::CanvasGroup>();
  popup->allCgs.push_back(screenGroup ? screenGroup : &screen.gameObject().AddComponent<engine::CanvasGroup>());
  popup->winEffects.push_back(&winEffect);
  kit::KitButton look = kit::AddButton(context, body, {"CheatUI", "UI", kit::ButtonStyle::Secondary,
                                                      kit::ButtonBadge::None, 0, {{0, 0}, {48, 80}, {80, 40}}});
  look.button->onClick.AddListener([popup] { popup->CheatUI(); });
}

}  // namespace game
