/*
 * Aims the hammer and turns the player's input into one strike. ShowHighlightHammer starts the
 * aiming in one of two modes: with selectIron set, plates are marked and a world tap picks one;
 * otherwise Update polls the pointer, the hammer is dragged and letting go strikes where it
 * stands. Both modes end in Strike, which undoes the aiming through OffHighlightIron before it
 * starts the blow. While aiming lasts, moveHammer and the board's blockPlay are both true, and
 * input is ignored unless they are.
 */
#include "game/board/booster_hammer_move_control.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/renderer_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "game/board/booster_hammer_control.h"
#include "game/board/game_play.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

// The hand hint: pops in like the hammer, then pulses a step at a time.
constexpr float kHandPause = 0.4f;
constexpr float kHandPress = 0.95f;

// A plate without a body counts as not static.
bool IsStatic(const Iron& plate) {
  const engine::Rigidbody2D* body = plate.rb.get();
  return body && body->bodyType() == engine::RigidbodyType2D::Static;
}

// blockPlay changes before the event goes out, so listeners already see the new state.
void SetAiming(bool aiming) {
  GamePlay* board = GamePlay::instance.get();
  if (!board) return;
  board->blockPlay = aiming;
  board->OnBoosterStateChanged.Invoke(aiming ? BoosterChange::HammerAimingOn : BoosterChange::HammerAimingOff);
}

void Tell(BoosterChange change) {
  if (GamePlay* board = GamePlay::instance.get()) board->OnBoosterStateChanged.Invoke(change);
}

engine::Tween ScaleTo(engine::Transform& tf, float scale, float seconds) { return engine::DOScale(tf, scale, seconds); }

}  // namespace

// A plate can be hit if it is active, not static, and either lies above kReachY or still has a
// screw in one of its holes.
bool BoosterHammerMoveControl::Eligible(const Iron& plate) {
  if (!plate.gameObject().activeInHierarchy() || IsStatic(plate)) return false;
  if (plate.transform().position().y > kReachY) return true;
  return std::any_of(plate.screws_holes.begin(), plate.screws_holes.end(), [](const auto& l) { return l.hasZidud; });
}

void BoosterHammerMoveControl::Awake() {
  // The handler is registered under this object as its key; OnDestroy removes it by the same key,
  // or a later tap would call into a destroyed component.
  if (auto* events = context().GetSubsystem<engine::EventSystem>())
    events->worldTapped.Set(this, [this](const engine::WorldTap& tap) { OnWorldTap(tap.world); });
  if (engine::SpriteRenderer* hand = handTutSpr.get()) hand->transform().parent()->gameObject().SetActive(false);
}

void BoosterHammerMoveControl::OnDestroy() {
  if (auto* events = context().GetSubsystem<engine::EventSystem>()) events->worldTapped.RemoveAll(this);
}

// timeWait counts up from the last strike, and neither mode takes input until it reaches
// kTapGuard. Taps check the guard themselves in OnWorldTap.
void BoosterHammerMoveControl::Update() {
  timeWait += context().time.deltaTime;
  if (!selectIron && timeWait >= kTapGuard) DragInput();
}

void BoosterHammerMoveControl::ShowHighlightHammer() {
  Tell(BoosterChange::HammerReady);
  // A target left from before would make OffHighlightIron skip that plate and leave it glowing.
  ironSelect.reset();
  if (selectIron) {
    StartRoutine(IESelectIronDestroy());
    return;
  }
  auto* prefs = context().GetSubsystem<engine::PreferenceStore>();
  // The hand hint belongs to the drag mode and shows once per preference store: a missing key
  // reads as 0, and 1 is saved at once, even if the hint is cut short. With no store there is no
  // hint.
  firstTimeUsed = prefs && prefs->GetInt(kTutHammerKey, 0) == 0;
  if (firstTimeUsed && prefs) {
    prefs->SetInt(kTutHammerKey, 1);
    prefs->Save();
  }
  if (engine::SpriteRenderer* hand = handTutSpr.get(); hand && firstTimeUsed) {
    ShowHand(0);
    engine::Transform& parent = *hand->transform().parent();
    parent.gameObject().SetActive(true);
    parent.SetLocalScale({0, 0, 1});
    // The hammer may be gone when the pop-in ends after 0.5 s, so the callback goes through a Ref.
    engine::Ref<BoosterHammerMoveControl> self = this;
    context()
        .tweens()
        .CreateSequence()
        .AppendInterval(0.1f)
        .Append(ScaleTo(parent, 1.05f, 0.25f))
        .Append(ScaleTo(parent, 0.95f, 0.1f))
        .Append(ScaleTo(parent, 1, 0.05f))
        .AppendCallback([self] {
          if (BoosterHammerMoveControl* aim = self.get()) aim->StartRoutine(aim->IEAnimHand());
        })
        .SetTarget(parent);
  }
  StartAiming();
}

void BoosterHammerMoveControl::StartAiming() {
  moveHammer = true;
  if (engine::GameObject* overlay = popupMoveHammerUI.get()) overlay->SetActive(true);
  SetAiming(true);
}

engine::Routine BoosterHammerMoveControl::IESelectIronDestroy() {
  StartAiming();
  MarkPlates();
  co_await engine::NextFrame{};
}

void BoosterHammerMoveControl::MarkPlates() {
  const LevelManager* manager = LevelManager::instance.get();
  const Level* level = manager ? manager->currentLevel.get() : nullptr;
  // A copy of the level's list, so OffHighlightIron later walks the same plates that were marked
  // here.
  allIronCanDestroy = level ? level->irons : std::vector<engine::Ref<Iron>>{};
  for (const engine::Ref<Iron>& ref : allIronCanDestroy) {
    Iron* plate = ref.get();
    if (!plate) continue;
    if (Eligible(*plate)) {
      plate->HighlightIron();
      continue;
    }
    engine::SpriteRenderer* sprite = plate->spriteRenderer.get();
    // Only static plates turn grey; a movable plate that cannot be hit keeps its look. The old
    // material is stored first because OffHighlightIron needs it, while the colour is not stored
    // and goes back to white.
    if (!IsStatic(*plate) || !sprite) continue;
    dicAllMaterial.emplace_back(ref, sprite->material);
    sprite->color = colorIron.WithAlpha(sprite->color.a);
    sprite->material = colorGray;
  }
}

// Ends the aiming and undoes what StartAiming and MarkPlates did. StopAllRoutines comes first
// because the hand's loop has no end of its own. ironSelect must already be set when a plate was
// chosen, since that plate is left highlighted.
void BoosterHammerMoveControl::OffHighlightIron() {
  StopAllRoutines();
  ShowHand(1);
  moveHammer = false;
  if (engine::GameObject* overlay = popupMoveHammerUI.get()) overlay->SetActive(false);
  SetAiming(false);
  if (engine::SpriteRenderer* hand = handTutSpr.get()) hand->transform().parent()->gameObject().SetActive(false);
  if (engine::GameObject* circle = redCircle.get()) circle->SetActive(false);
  for (const engine::Ref<Iron>& ref : allIronCanDestroy) {
    Iron* plate = ref.get();
    if (!plate) continue;
    // The chosen plate keeps its glow until it breaks.
    if (Eligible(*plate)) {
      if (plate != ironSelect.get()) plate->OffHighlighIron();
      continue;
    }
    // Only a plate that was greyed has an entry here; one that became static since then has no
    // stored material and is left alone.
    auto grey = std::find_if(dicAllMaterial.begin(), dicAllMaterial.end(), [plate](const auto& e) { return e.first.get() == plate; });
    engine::SpriteRenderer* sprite = plate->spriteRenderer.get();
    if (!IsStatic(*plate) || grey == dicAllMaterial.end() || !sprite) continue;
    engine::DOColor(*sprite, engine::Color::White().WithAlpha(sprite->color.a), kUngrey);
    sprite->material = grey->second;
  }
  dicAllMaterial.clear();
}

void BoosterHammerMoveControl::ShowHand(int picture) {
  if (engine::SpriteRenderer* hand = handTutSpr.get()) hand->sprite = sprHand[static_cast<std::size_t>(picture)];
}

// Pulses the hand by alternating even and odd steps, with a rhythm set by the drag state. Before a
// touch (step 0) the hand stays pressed for 0.8 s and released for 0.4 s; during a drag (step 2)
// it is pressed for 0.4 s and released for 0.8 s. The loop runs until StopAllRoutines.
engine::Routine BoosterHammerMoveControl::IEAnimHand() {
  co_await engine::EndOfFrame{};
  if (!firstTimeUsed || !handTutSpr) co_return;
  engine::Transform& parent = *handTutSpr->transform().parent();
  // The pop-in sequence has the same target, so it is ended before the pulses start; the scale is
  // then set to 1 in case it was stopped midway.
  context().tweens().KillTarget(parent);
  parent.SetLocalScale({1, 1, 1});
  for (int counter = 0;; ++counter) {
    const bool even = counter % 2 == 0;
    bool longPause = false;
    if (step == 0) {
      ScaleTo(parent, even ? kHandPress : 1, even ? 0.4f : 0.1f).SetTarget(parent);
      ShowHand(even ? 2 : 0);
      longPause = even;
    } else if (step == 2) {
      ScaleTo(parent, even ? kHandPress : 1, even ? 0.05f : 0.2f).SetTarget(parent);
      ShowHand(even ? 2 : 1);
      longPause = !even;
    }
    co_await engine::WaitSeconds{kHandPause};
    if (longPause) co_await engine::WaitSeconds{kHandPause};
  }
}

// Follows one press through step: 0 before any touch, 1 on the press, 2 while held. The release
// strikes only if step is above 0, so letting go of a press made before the aiming began does
// nothing.
void BoosterHammerMoveControl::DragInput() {
  const GamePlay* board = GamePlay::instance.get();
  auto* input = context().GetSubsystem<engine::Input>();
  const engine::Camera* camera = engine::Camera::main(context());
  if (!moveHammer || !board || !board->blockPlay || !input || !camera) return;
  const engine::Vec3 at = camera->ScreenToWorldPoint({input->mousePosition().x, input->mousePosition().y, 0});
  const engine::Vec2 finger{at.x, at.y};
  if (input->GetMouseButtonDown(0)) {
    touchStartPosition = finger;
    ShowHand(1);
    step = 1;
  }
  if (input->GetMouseButton(0)) {
    // The hand's loop restarts on the press, so the drag rhythm begins at once with an even step
    // instead of after the old loop's pause.
    if (step == 1) {
      StopAllRoutines();
      StartRoutine(IEAnimHand());
    }
    const engine::Vec3 p = transform().position();
    // The hammer moves by the finger's change since the last frame and never jumps to the finger:
    // a finger going from x 1.0 to 1.3 takes a hammer at x 4.0 to 4.3.
    transform().SetPosition({p.x + finger.x - touchStartPosition.x, p.y + finger.y - touchStartPosition.y, 0});
    touchStartPosition = finger;
    step = 2;
  } else if (input->GetMouseButtonUp(0) && step > 0) {
    const engine::Vec3 p = transform().position();
    Strike({p.x, p.y}, nullptr);
  }
}

void BoosterHammerMoveControl::OnWorldTap(engine::Vec2 world) {
  const GamePlay* board = GamePlay::instance.get();
  if (!selectIron || timeWait < kTapGuard || !moveHammer || !board || !board->blockPlay) return;
  touchStartPosition = world;
  for (Iron* plate : board->PlatesAt(world)) {
    if (!IsStatic(*plate)) {
      // Set before Strike, whose call to OffHighlightIron reads it to keep this plate's glow. The
      // hammer lands on the plate's own position, not on the tapped point.
      ironSelect = plate;
      const engine::Vec3 at = plate->transform().position();
      Strike({at.x, at.y}, plate);
      return;
    }
  }
  const bool anyLeft = std::any_of(allIronCanDestroy.begin(), allIronCanDestroy.end(),
                                   [](const engine::Ref<Iron>& p) { return p && Eligible(*p); });
  // A tap beside the plates is ignored while some plate can still be hit; with none, it strikes the void.
  if (!anyLeft) Strike(world, nullptr);
}

// Shared end of both modes; a null target is a blow at empty space and still counts as a move.
// OffHighlightIron clears moveHammer, so no second strike can follow from the same aiming.
// Listeners hear HammerAimingOff before HammerStruck, and HammerImpact comes later from the blow's
// routine.
void BoosterHammerMoveControl::Strike(engine::Vec2 at, Iron* target) {
  transform().SetPosition({at.x, at.y, 0});
  OffHighlightIron();
  if (BoosterHammerControl* strike = boosterHammer.get()) strike->PlayHammerAttack(target);
  Tell(BoosterChange::HammerStruck);
  timeWait = 0;
  if (GamePlay* board = GamePlay::instance.get()) board->CountMove();
}

}  // namespace game
