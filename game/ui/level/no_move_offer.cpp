#include "game/ui/level/no_move_offer.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/board/warning_no_move_control.h"
#include "game/ui/form_game_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

namespace palette = kit::palette;

constexpr float kOfferWidth = 184;
constexpr float kOfferHeight = 48;
constexpr float kEdgeMargin = 10;
// At rest the offer waits the watcher's slide beyond the right edge, so it comes to stop at the margin.
constexpr float kRestX = WarningNoMoveControl::kSlide - kOfferWidth / 2 - kEdgeMargin;

}  // namespace

void BuildNoMoveOffer(engine::Context& context, engine::RectTransform& boosterBar, FormGame_2& hud,
                      WarningNoMoveControl& watcher) {
  kit::KitButton offer = kit::AddButton(
      context, boosterBar.transform(),
      {"GoldUnscrewOffer", "Unscrew", kit::ButtonStyle::Primary, kit::ButtonBadge::Price, 0,
       {{1, 1}, {kRestX, kOfferHeight / 2 + kEdgeMargin}, {kOfferWidth, kOfferHeight}}});
  offer.button->onClick.AddListener([&hud] { hud.Btn_goldOfferUnscrew(); });
  offer.button->gameObject().SetActive(false);
  watcher.buttonGoldUnZidud = &offer.button->transform();
  watcher.txt_costUnscrew = offer.price;

  // The light over the unscrew button while the offer is out.
  engine::Transform& unscrew = hud.zidudBtn.button->transform();
  const engine::Vec2 size = unscrew.gameObject().GetComponent<engine::RectTransform>()->size();
  kit::RoundedBox& light = kit::AddBox(context, "NoMoveLight", unscrew, {{0.5f, 0.5f}, {0, 0}, size + engine::Vec2{6, 6}},
                                       palette::kGold.WithAlpha(0.3f), palette::kGoldEdge.WithAlpha(0.5f), size.y / 3);
  light.raycastTarget = false;
  light.shadow = 0;
  light.gameObject().SetActive(false);
  watcher.obj_lightLightUnscrew = &light.gameObject();
}

}  // namespace game
