/*
 * Builds the look of a race button for Home and changes it as the race goes on. The builder stores
 * a handle to each changing part in RaceHomeButtonFields, and the methods work through those
 * handles, passing over the ones that are not set. Visibility, the place, the countdown and the
 * fly-in are separate steps for the owning button to call. CountDownLabel stands alone so that
 * other views can count down a label of their own.
 */
#include "game/ui/views/race_home_button_look.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_text.h"
#include "game/events/race_player_row.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/views/alert_home_event_ui.h"

namespace game {
namespace {

constexpr engine::Vec2 kButtonSize{76, 88};
constexpr float kLineWidth = 72;

}  // namespace

engine::RectTransform& BuildRaceHomeButtonLook(engine::Context& context, engine::Transform& parent, std::string name,
                                               std::string title, RaceHomeButtonFields& look) {
  engine::RectTransform& root = kit::AddRect(context, std::move(name), parent, kit::Sized(kButtonSize));
  engine::RectTransform& content = kit::AddStretched(context, "Content", root.transform());
  // Top down: the title, the ship with the rank; the time at the foot.
  const kit::Column column =
      kit::AsColumn(content, {.spacing = 2, .padding = {0, 0, 2, 3}, .size = kit::StackSize::Placed});
  look.contentObj = &content.gameObject();
  // Sits on the root while contentObj is a child, so the look can be hidden and its place in the
  // side column given up with the root still active.
  look.columnSlot = &root.gameObject().AddComponent<engine::LayoutElement>();
  look.imgBg = &kit::AddBox(context, "Background", column, kit::Sized(kButtonSize), kit::palette::kBlue,
                            kit::palette::kSecondaryEdge, 14);
  // Taken out of the column's flow: at the button's full height it would leave no room for the
  // title, ship and time.
  kit::Free(*look.imgBg);
  // Room for a title of two lines.
  kit::AddLabel(context, "Title", column, kit::Sized({kLineWidth, 30}), std::move(title), kit::type::kMinimum,
                kit::palette::kTextLight)
      .wrap = true;
  engine::RectTransform& ship = kit::AddRect(context, "Ship", column, kit::Sized({30, 30}));
  look.spaceShip = &ship.transform();
  // The dash stands until ShowPlace is given a player.
  look.lblRank = &kit::AddLabel(context, "Rank", ship.transform(), kit::Sized({30, 26}), "-", kit::type::kBody,
                                kit::palette::kGold);
  kit::AddSpring(context, column);
  look.lblTime = &kit::AddLabel(context, "Time", column, kit::Sized({kLineWidth, 18}), "", kit::type::kCaption,
                                kit::palette::kTextLight);
  // The news dot over the upper-right corner.
  engine::RectTransform& badge = kit::AddRect(context, "Badge", column, {{1, 1}, {2, 2}, {14, 14}});
  kit::Free(badge);
  kit::AddBox(context, "Dot", badge.transform(), kit::Sized({14, 14}), kit::palette::kClose,
              kit::palette::kCloseEdge, 7);
  look.notifiObj = &badge.gameObject();
  engine::RectTransform& flyer =
      kit::AddRect(context, "FlyIn", root.transform(), {{0.5f, 0}, {40, -30}, {40, 22}});
  look.spaceShiptemp = &flyer.transform();
  look.lblCounter = &kit::AddLabel(context, "Counter", flyer.transform(), kit::Sized({40, 22}), "",
                                   kit::type::kBody, kit::palette::kGold);
  // Off until FlyWinsIn needs it.
  flyer.gameObject().SetActive(false);
  AlertHomeEventUI& alert = BuildAlertBubble(context, root.transform(), {110, 0}, {150, 64}, true);
  look.alertEventUI = &alert;
  return root;
}

// An active event shows with or without a connection. Otherwise the player needs at least 1 point,
// and only then is the device's connection checked.
bool RaceHomeButtonFields::RaceShown(bool eventActive, const SpaceMissionPlayerData* player) {
  return eventActive || (player && player->rankPoint >= 1 && RaceDeviceOnline());
}

void RaceHomeButtonFields::ShowContent(bool shown) {
  if (contentObj) contentObj->SetActive(shown);
  if (columnSlot) columnSlot->ignoreLayout = !shown;
}

// Only ever switches the button off: one that is already inactive stays so when `shown` is true.
bool RaceHomeButtonFields::ShowIf(bool shown, engine::GameObject& button) {
  ShowContent(shown);
  if (!shown) button.SetActive(false);
  return shown;
}

void RaceHomeButtonFields::ShowPlace(const SpaceMissionPlayerData* player) {
  if (lblRank && player) lblRank->text = std::to_string(player->rank);
}

// Nothing among these methods turns the look back to blue or the badge off again.
void RaceHomeButtonFields::ShowOpenLook() {
  if (imgBg) {
    imgBg->fill = kit::palette::kGreen;
    imgBg->rim = kit::palette::kPrimaryEdge;
  }
  if (lblTime) lblTime->text = "Open";
  if (notifiObj) notifiObj->SetActive(true);
}

// A total of 2 shows 2, 1 and 0 and returns after about two seconds; a negative total shows 0 and
// returns at once. The label is tested on every pass, so the count runs to its end even if the
// label goes away.
engine::Routine CountDownLabel(engine::Ref<engine::UiText> label, std::int32_t total) {
  while (true) {
    if (label) label->text = GameHelper::StringTime(std::max(total, 0));
    if (total <= 0) co_return;
    co_await engine::WaitSeconds{1};
    total = std::max(0, total - 1);
  }
}

// The wait at the end keeps the zero on screen for a moment before the caller resumes.
engine::Routine RaceHomeButtonFields::CountDown(std::int32_t total) {
  co_await CountDownLabel(lblTime, total);
  co_await engine::NextFrame{};
  co_await engine::WaitSeconds{1};
}

void RaceHomeButtonFields::FlyWinsIn(engine::Context& context, std::function<void()> done) {
  engine::Transform* flyer = spaceShiptemp.get();
  const engine::Transform* target = spaceShip.get();
  if (!flyer || !target) {
    // Called here too, so that whatever waits for the wins to land goes on without the animation.
    done();
    return;
  }
  engine::Ref<engine::Transform> ship = flyer;
  // The flight ends over a target with another parent, so the local start is kept to put the ship
  // back for the next fly-in.
  const engine::Vec3 home = flyer->localPosition();
  flyer->SetLocalScale({0, 0, 0});
  flyer->gameObject().SetActive(true);
  engine::Sequence flyIn = context.tweens().CreateSequence();
  // The ship swells past its size, dips under it and settles, rests, then flies: 0.15 + 0.5 + 0.1
  // + 0.05 + 0.2 + 0.4 = 1.4 seconds before the callback. The target's position is read now, so a
  // button that moves meanwhile is not followed.
  flyIn.AppendInterval(0.15f)
      .Append(engine::DOScale(*flyer, 1.05f, 0.5f))
      .Append(engine::DOScale(*flyer, 0.95f, 0.1f))
      .Append(engine::DOScale(*flyer, 1.f, 0.05f))
      .AppendInterval(0.2f)
      .Append(engine::DOMove(*flyer, target->position(), 0.4f).SetEase(engine::Ease::InOutQuad))
      .AppendCallback([ship, home, done = std::move(done)] {
        // The ship may be gone by now, but `done` runs either way. It does not wait for the ship
        // to shrink away at its starting place.
        if (ship.exists()) {
          ship->SetLocalPosition(home);
          engine::DOScale(*ship, 0, 0.1f);
        }
        done();
      });
  flyIn.SetTarget(*flyer);
}

}  // namespace game
