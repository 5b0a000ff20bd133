/*
 * Presents a newly unlocked booster, grants three of it and hands it over to the HUD bar. OpenTut
 * picks the panel and adds the stock at once; the claim only closes the popup, unblocks the board
 * and starts the flight. The icon then leaves the popup for the UI root, moves to the booster's
 * lock, and on landing the lock gives way to the button with a pulse and a sparkle. Panels, icons
 * and texts sit in parallel arrays indexed by booster number, so their order must agree.
 */
#include "game/ui/level/popup_tutorial.h"

#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/tween/transform_tweens.h"
#include "engine/animation/skeleton_data.h"
#include "engine/ui/button.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/sound_service.h"
#include "game/ui/form_game_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/level/booster_catalogue.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

// The pop runs up and down in two steps of 0.4 s, 0.8 s together, which equals the flight time:
// the icon lands just as it is back at scale 1. Change these two durations together.
constexpr float kPopScale = 1.2f, kPopSeconds = 0.4f, kFlySeconds = 0.8f;
constexpr float kPulseScale = 0.85f, kPulseSeconds = 0.2f;
constexpr float kIdleScale = 1.08f, kIdleSeconds = 0.6f;
constexpr const char* kSparkle = "animation";
constexpr float kSparkleSize = 120;

constexpr engine::Vec2 kPanelSize{300, 330};
constexpr float kIconSize = 84;
constexpr engine::Vec2 kNameSize{260, 30};
constexpr engine::Vec2 kHintSize{260, 26};
constexpr engine::Vec2 kClaimSize{200, kit::measure::kButtonHeight};
// Below the header, and above the panel's foot.
constexpr engine::RectOffset kPadding{0, 0, kit::measure::kHeaderHeight + 12, 14};

// The hammer is the default case, so a reference is returned for an unknown id too; Btn_claim
// checks the range before this is reached.
BoosterSlot& SlotOf(FormGame_2& hud, std::int32_t id) {
  switch (id) {
    case FormGame_2::kUnscrew: return hud.zidudBtn;
    case FormGame_2::kAddHole: return hud.addHole;
    case FormGame_2::kUndo: return hud.undoBtn;
    default: return hud.hammerBtn;
  }
}

// Four rays that shoot out from the centre and shrink back.
std::shared_ptr<const engine::SkeletonData> SparkleSkeleton() {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = "sparkle";
  data->skins = {"default"};
  engine::SkeletonAnimationDef burst;
  burst.name = kSparkle;
  burst.duration = 0.6f;
  // The bones stand at 45, 135, 225 and 315 degrees. Each ray grows from scale 0 to full at 0.25 s
  // and is back at 0 when the burst ends at 0.6 s, so nothing stays visible after it.
  for (int ray = 0; ray < 4; ++ray) {
    const std::string name = "ray" + std::to_string(ray);
    data->bones.push_back({name, "", {0, 0}, 45.f + 90.f * static_cast<float>(ray), {0, 0}, 50});
    burst.timelines.push_back({name, {{0, {0, 0}, 0, {0, 0}}, {0.25f, {0, 0}, 0, {1, 1}}, {0.6f, {0, 0}, 0, {0, 0}}}});
  }
  data->animations = {burst};
  return data;
}

}  // namespace

// Unlock indexes follow their own order, not the booster numbers: undo is booster 2 but unlock
// index 1. An unknown id gives 0.
std::int32_t PopupTutorial::UnlockIndexOf(std::int32_t id) {
  switch (id) {
    case FormGame_2::kUndo: return 1;
    case FormGame_2::kAddHole: return 2;
    case FormGame_2::kUnscrew: return 3;
    case FormGame_2::kHammer: return 4;
    default: return 0;
  }
}

// The board is blocked on each showing, and Btn_claim is what lifts the block again.
void PopupTutorial::OnEnable() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  BlockLevelPlay(true);
  StartIdle();
}

void PopupTutorial::StartIdle() {
  for (const engine::Ref<engine::Transform>* ref : {&unscrew_trans, &key_trans, &undo_trans, &hammer_trans})
    if (engine::Transform* icon = ref->get()) {
      // The breathing loops without end and this runs on every showing, so the old tween is killed
      // first or two would drive one scale. The reset to 1 gives the new loop its lower end; it
      // swings between 1 and 1.08.
      context().tweens().KillTarget(*icon);
      icon->SetLocalScale({1, 1, 1});
      engine::DOScale(*icon, kIdleScale, kIdleSeconds).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void PopupTutorial::Sparkle(engine::Transform& button) {
  engine::SkeletonGraphic* sparkle = skeletonGraphic.get();
  if (!sparkle) return;
  // One sparkle object serves all the boosters: it is moved under the revealed button and centred
  // there before it plays.
  sparkle->transform().SetParent(&button, false);
  sparkle->transform().SetLocalPosition({});
  sparkle->gameObject().SetActive(true);
  sparkle->player().state.SetAnimation(0, kSparkle, false);
}

void PopupTutorial::OpenTut(std::int32_t id) {
  booster = id;
  const engine::Ref<engine::GameObject>* panels[] = {&obj_unscrew, &obj_punching, &obj_undo, &obj_hammer};
  // An id out of range matches no panel, so all four are hidden and the return below skips the
  // grant.
  for (std::int32_t b = 0; b < kBoosterCount; ++b)
    if (engine::GameObject* panel = panels[b]->get()) panel->SetActive(b == id);
  if (id < 0 || id >= kBoosterCount) return;
  // The stock is granted on opening, not on the claim: 2 in stock become 5 here. Every call grants
  // again, so call it once for each tutorial.
  if (SaveData* data = DataManager::LiveData()) {
    BoosterStock(*data, id) += 3;
    data->unlockBoosterIndex = UnlockIndexOf(id);
  }
  Analytics().booster_earn("tutorial", Booster(id).name, 3);
}

void PopupTutorial::Btn_claim(std::int32_t id) {
  gameObject().SetActive(false);
  FormGame_2* hud = LevelHud();
  if (hud) hud->CheckStatusBooster();
  PauseLevelClock(false);
  // The board takes taps again after 0.2 s, while the icon is still on its 0.8 s flight. The call
  // is bound to this popup, so killing the popup's tweens would also drop the unblocking.
  context().tweens().DelayedCall(kUnblockDelay, [] { BlockLevelPlay(false); }).SetTarget(*this);
  if (hud && id >= 0 && id < kBoosterCount) FlyToHud(id, *hud);
  PlayClickFeedback();
}

void PopupTutorial::FlyToHud(std::int32_t id, FormGame_2& hud) {
  const engine::Ref<engine::Transform>* icons[] = {&unscrew_trans, &key_trans, &undo_trans, &hammer_trans};
  BoosterSlot& slot = SlotOf(hud, id);
  engine::Transform* icon = icons[id]->get();
  engine::GameObject* lock = slot.lock.get();
  engine::Ref<engine::Button> button = slot.button;
  engine::Ref<engine::GameObject> lockRef = lock;
  engine::Ref<PopupTutorial> self = this;
  // This may run at the end of the flight, so it holds Refs and looks each object up again: any of
  // them may be gone by then.
  const auto reveal = [button, lockRef, self] {
    if (engine::GameObject* shownLock = lockRef.get()) shownLock->SetActive(false);
    engine::Button* shown = button.get();
    if (!shown) return;
    shown->gameObject().SetActive(true);
    // Two yoyo loops make one shrink to 0.85 and one return, 0.4 s in all, which leaves the button
    // at the scale it had.
    engine::DOScale(shown->transform(), kPulseScale, kPulseSeconds).SetLoops(2, engine::LoopType::Yoyo);
    if (PopupTutorial* popup = self.get()) popup->Sparkle(shown->transform());
  };
  // The endless breathing drives the same scale as the pop below, so it has to stop first.
  if (icon) context().tweens().KillTarget(*icon);
  if (icon && lock) {
    // The popup is already hidden, and an icon left under it would be hidden too. Keeping the
    // world position lets the flight start where the player last saw the icon.
    if (engine::Transform* root = uiRoot.get()) icon->SetParent(root, true);
    engine::Sequence pop = context().tweens().CreateSequence();
    pop.Append(engine::DOScale(*icon, kPopScale, kPopSeconds)).Append(engine::DOScale(*icon, 1.f, kPopSeconds));
    engine::Ref<engine::Transform> iconRef = icon;
    // The target is the lock's position at this moment; the icon does not follow a lock that moves
    // during the flight.
    engine::DOMove(*icon, lock->transform().position(), kFlySeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([iconRef, reveal] {
          if (engine::Transform* flown = iconRef.get()) flown->gameObject().SetActive(false);
          reveal();
        });
  } else {
    // Without an icon or a lock there is nothing to fly, so the button appears at once.
    reveal();
  }
  // The revealed button takes its lock's slot in the bar: the buttons already there stay put.
}

PopupTutorial& BuildPopupTutorial(engine::Context& context, engine::Transform& parent, engine::Transform& uiRoot) {
  kit::PopupPanel frame = AddLevelPopupFrame(context, parent, "PopupTutorial", "New booster!", kPanelSize);
  auto& popup = frame.root->gameObject().AddComponent<PopupTutorial>();
  popup.uiRoot = &uiRoot;
  // With the close button hidden, Claim is the one way out built here, so the unblocking and the
  // reveal are not skipped.
  frame.closeButton->gameObject().SetActive(false);
  const char* const kNames[kBoosterCount] = {"Unscrew", "Extra hole", "Undo", "Hammer"};
  const char* const kHints[kBoosterCount] = {"Takes any screw out", "Opens a locked hole", "Takes your last move back",
                                             "Breaks a loose plate"};
  engine::Ref<engine::GameObject>* panels[] = {&popup.obj_unscrew, &popup.obj_punching, &popup.obj_undo,
                                               &popup.obj_hammer};
  engine::Ref<engine::Transform>* icons[] = {&popup.unscrew_trans, &popup.key_trans, &popup.undo_trans,
                                             &popup.hammer_trans};
  for (std::int32_t b = 0; b < kBoosterCount; ++b) {
    engine::RectTransform& panel = kit::AddStretched(context, kNames[b], frame.panel->transform());
    *panels[b] = &panel.gameObject();
    // The icon leaves the column when it flies to the HUD (it is moved under the UI root).
    const kit::Column at = kit::AsColumn(panel, {.spacing = 6, .padding = kPadding, .size = kit::StackSize::Placed});
    *icons[b] =
        &kit::AddImage(context, "Icon", at, kit::Sized({kIconSize, kIconSize}), kit::IconSprite(Booster(b).icon))
             .transform();
    kit::AddLabel(context, "Name", at, kit::Sized(kNameSize), std::string(kNames[b]) + " x3", kit::type::kHeading);
    kit::AddLabel(context, "Hint", at, kit::Sized(kHintSize), kHints[b], kit::type::kCaption, kit::palette::kInkSoft,
                  false);
    kit::AddSpring(context, at);
    kit::KitButton claim = kit::AddButton(context, at,
                                          {"Claim", "Claim", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                                           kit::Sized(kClaimSize)});
    // The booster number is captured by value because the loop variable changes. The popup can be
    // held by reference: it sits on the frame that carries these buttons.
    claim.button->onClick.AddListener([&popup, b] { popup.Btn_claim(b); });
  }
  // The sparkle hangs under the UI root, not the popup, since it plays when the popup is already
  // hidden.
  engine::RectTransform& sparkle = kit::AddRect(context, "Sparkle", uiRoot, kit::Sized({kSparkleSize, kSparkleSize}));
  popup.skeletonGraphic = &sparkle.gameObject().AddComponent<engine::SkeletonGraphic>(SparkleSkeleton());
  sparkle.gameObject().SetActive(false);
  return popup;
}

}  // namespace game
