/*
 * Builds five offer buttons at one shared place on the booster bar, plus a light over the unscrew
 * button, all inactive. A press goes to the HUD method named in the offer's table row, while the
 * watcher receives the transforms, price labels and light it needs to show an offer.
 */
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

// The rest centre is kSlide - 184 / 2 - 10 = kSlide - 102 from the bar's right edge. A slide of
// kSlide to the left puts the centre at -102 and the button's own right edge at -10, which is the
// margin.
constexpr float kOfferWidth = 184;
constexpr float kOfferHeight = 48;
constexpr float kEdgeMargin = 10;
// At rest the offer waits the watcher's slide beyond the right edge, so it comes to stop at the margin.
constexpr float kRestX = WarningNoMoveControl::kSlide - kOfferWidth / 2 - kEdgeMargin;

}  // namespace

// The HUD's unscrew button must exist before this call, since the light is measured from it and
// parented to it.
void BuildNoMoveOffer(engine::Context& context, engine::RectTransform& boosterBar, FormGame_2& hud,
                      WarningNoMoveControl& watcher) {
  // Pointers to members let one loop connect every row to its own HUD method and watcher fields.
  // The cost is null for the ad offers, which have no price label.
  struct Offer {
    const char* name;
    const char* label;
    kit::ButtonBadge badge;
    void (FormGame_2::*onClick)();
    engine::Ref<engine::Transform> WarningNoMoveControl::*button;
    engine::Ref<engine::UiText> WarningNoMoveControl::*cost;
  };
  // All wait at one rest place; the first gives the watcher its rest position.
  const Offer offers[] = {
      {"AdsUndoOffer", "Undo", kit::ButtonBadge::Ad, &FormGame_2::Btn_adsOfferUndo, &WarningNoMoveControl::buttonAdsUndo, nullptr},
      {"GoldUnscrewOffer", "Unscrew", kit::ButtonBadge::Price, &FormGame_2::Btn_goldOfferUnscrew,
       &WarningNoMoveControl::buttonGoldUnZidud, &WarningNoMoveControl::txt_costUnscrew},
      {"GoldUndoOffer", "Undo", kit::ButtonBadge::Price, &FormGame_2::Btn_goldOfferUndo, &WarningNoMoveControl::buttonGoldUndo,
       &WarningNoMoveControl::txt_costUndo},
      {"GoldHammerOffer", "Hammer", kit::ButtonBadge::Price, &FormGame_2::Btn_goldOfferHammer,
       &WarningNoMoveControl::buttonGoldHammer, &WarningNoMoveControl::txt_costHammer},
      {"AdsUnscrewOffer", "Unscrew", kit::ButtonBadge::Ad, &FormGame_2::Btn_UnscrewAds, &WarningNoMoveControl::buttonAdsUnscrew,
       nullptr},
  };
  engine::Ref<FormGame_2> owner = &hud;
  for (const Offer& o : offers) {
    kit::KitButton offer = kit::AddButton(
        context, boosterBar.transform(),
        {o.name, o.label, kit::ButtonStyle::Primary, o.badge, 0,
         {{1, 1}, {kRestX, kOfferHeight / 2 + kEdgeMargin}, {kOfferWidth, kOfferHeight}}});
    // The method pointer is copied into the listener because the table is a local that is gone
    // when the button is pressed.
    offer.button->onClick.AddListener([owner, onClick = o.onClick] { if (FormGame_2* h = owner.get()) (h->*onClick)(); });
    offer.button->gameObject().SetActive(false);
    watcher.*o.button = &offer.button->transform();
    if (o.cost) watcher.*o.cost = offer.price;
  }

  // The light over the unscrew button while the offer is out.
  engine::Transform& unscrew = hud.zidudBtn.button->transform();
  const engine::Vec2 size = unscrew.gameObject().GetComponent<engine::RectTransform>()->size();
  // Six units larger than the button in both directions, so the light stands out 3 on each side; a
  // button 60 high gets a corner radius of 20.
  kit::RoundedBox& light = kit::AddBox(context, "NoMoveLight", unscrew, {{0.5f, 0.5f}, {0, 0}, size + engine::Vec2{6, 6}},
                                       palette::kGold.WithAlpha(0.3f), palette::kGoldEdge.WithAlpha(0.5f), size.y / 3);
  // The light covers the button, so as a raycast target it would take the button's taps.
  light.raycastTarget = false;
  light.shadow = 0;
  light.gameObject().SetActive(false);
  watcher.obj_lightLightUnscrew = &light.gameObject();
}

}  // namespace game
