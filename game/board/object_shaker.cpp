/*
 * Runs a hammer impact on the plates and shakes or turns the board as a whole. An impact first
 * picks the plates to break, then splits the rest between this object and the scene root, and last
 * schedules one delayed push for each collected plate. A shared Impact record carries the centre
 * and the break count through those delayed calls. A plate leaves the level's list as soon as it
 * is picked to break, so the later steps pass it by. The shakes move only this object's transform,
 * so SetupShake has to put the board under it first.
 */
#include "game/board/object_shaker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/prefabs.h"
#include "engine/routines/routine.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/hole_in_iron.h"
#include "game/board/iron.h"
#include "game/board/key.h"
#include "game/board/level.h"
#include "game/board/range_check_iron.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/events/win_streak_ingame.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

constexpr float kPulseStep = 0.075f;
// Equals two pulse steps, 0.075 + 0.075, so the second pulse starts just as the first ends; a
// smaller value would make both scale the level at once.
constexpr float kPulseSecond = 0.15f;
constexpr float kPulseLow = 0.95f;
constexpr float kPulseHigh = 1.05f;
// The rattle: offsets and their times, the same on both axes.
constexpr std::pair<float, float> kRattle[] = {{-0.25f, 0.1f}, {0.25f, 0.2f}, {-0.25f, 0.2f}, {0.25f, 0.2f}, {0, 0.1f}};
constexpr float kShakeStrength = 0.5f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;
constexpr float kTurnToRest = 0.05f;
constexpr float kTurnPause = 2;
constexpr float kHalfTurn = 180;
constexpr float kHalfTurnTime = 2;
constexpr float kHalfTurnPause = 1;

Level* CurrentLevel() {
  LevelManager* manager = LevelManager::instance.get();
  return manager ? manager->currentLevel.get() : nullptr;
}

void Warn() {
  Haptics().TriggerWarning();
}

// Measured in the board plane from the plate's own position, not its edge, so a large plate hit
// near its rim can still count as far away.
float DistanceTo(const Iron& plate, engine::Vec2 centre) {
  const engine::Vec3 at = plate.transform().position();
  return std::hypot(at.x - centre.x, at.y - centre.y);
}

// Takes the plate out of the level's list only; the object stays active until Break hides it.
void TakeOffBoard(Iron& plate) {
  if (Level* level = CurrentLevel()) std::erase(level->irons, engine::Ref<Iron>(&plate));
}

// A plate without a body counts as not static.
bool IsStatic(const Iron& plate) {
  const engine::Rigidbody2D* body = plate.rb.get();
  return body && body->bodyType() == engine::RigidbodyType2D::Static;
}

}  // namespace

void ObjectShaker::Explosion(float x, float y, Iron* ironSelect) {
  auto impact = std::make_shared<Impact>();
  impact->centre = {x, y};
  if (destroyIron && ironSelect) {
    // Spends the whole break allowance on the chosen plate, so Breakable refuses every plate the
    // push reaches later.
    impact->broken = numbDestroy;
    TakeOffBoard(*ironSelect);
    engine::Ref<Iron> chosen = ironSelect;
    context().tweens().DelayedCall(kChosenBreakDelay, [this, chosen] {
      if (Iron* plate = chosen.get()) Break(*plate, true);
    }).SetTarget(*this);
  } else if (destroyIron) {
    BreakUnderImpact(impact);
  }
  // Loose plates leave the level root first, so that its pulse moves only the pinned ones.
  SetupIron();
  // Has to follow the picking above: it reads the level's list, which no longer holds the plates
  // about to break.
  SetupIron2();
  std::vector<std::pair<float, engine::Ref<Iron>>> byDistance;
  for (const auto& ref : childRigidbodies)
    if (Iron* plate = ref.get()) byDistance.emplace_back(DistanceTo(*plate, impact->centre), ref);
  // Nearest plates are scheduled first; equal distances keep the order of the level's list.
  std::stable_sort(byDistance.begin(), byDistance.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : byDistance) {
    const float distance = entry.first;
    const engine::Ref<Iron> ref = entry.second;
    // The delay is distance over speed: a plate 1.5 units away is reached after 0.15 s. The plate
    // is held by reference and tested again, as it may be gone by then.
    context().tweens().DelayedCall(distance / kWaveSpeed, [this, impact, ref, distance] {
      if (Iron* plate = ref.get()) PushArrives(impact, *plate, distance);
    }).SetTarget(*this);
  }
  PulseLevel();
}

// Counts and unlists each plate when it is picked, not when it breaks, so the allowance is already
// right when the push starts arriving.
void ObjectShaker::BreakUnderImpact(const std::shared_ptr<Impact>& impact) {
  const GamePlay* board = GamePlay::instance.get();
  if (!board) return;
  for (Iron* plate : board->PlatesAt(impact->centre)) {
    const float distance = DistanceTo(*plate, impact->centre);
    if (Breakable(*impact, *plate, distance)) {
      ++impact->broken;
      TakeOffBoard(*plate);
      engine::Ref<Iron> ref = plate;
      context().tweens().DelayedCall(distance / kWaveSpeed, [this, ref] {
        if (Iron* p = ref.get()) Break(*p, true);
      }).SetTarget(*this);
    }
    if (impact->broken >= numbDestroy) break;
  }
}

// With the default limits, a plate on one screw exactly 3 units away passes, while one on two
// screws or at 3.1 units does not.
bool ObjectShaker::Breakable(const Impact& impact, Iron& plate, float distance) const {
  return destroyIron && plate.HoleHasZidud() <= numbZidud && impact.broken < numbDestroy &&
         distance <= static_cast<float>(distanceDestroy);
}

void ObjectShaker::PushArrives(const std::shared_ptr<Impact>& impact, Iron& plate, float distance) {
  Warn();
  // Tested on arrival rather than at the impact, because nearer plates may have used up the
  // allowance in the meantime.
  if (Breakable(*impact, plate, distance)) {
    TakeOffBoard(plate);
    ++impact->broken;
    Break(plate, false);
    return;
  }
  engine::Rigidbody2D* body = plate.rb.get();
  // Static plates get this far when numbZidud is 2 or more: they may break, but are never pushed.
  if (!body || body->bodyType() == engine::RigidbodyType2D::Static) return;
  // Uses the body's position now, since the plate may have moved since the impact.
  const engine::Vec2 offset = body->position() - impact->centre;
  const float r = std::hypot(offset.x, offset.y);
  // A plate right at the centre has no way out: it gets no push.
  if (r <= 0) return;
  // With force 10 and radius 2.5, a body 1 unit away gets 10 * (1 - 0.4) = 6; from 2.5 units on it
  // gets 0.
  const float size = explosionForce * (1 - std::min(1.f, r / explosionRadius));
  body->AddForce({offset.x / r * size, offset.y / r * size}, engine::ForceMode2D::Impulse);
}

// Expects the plate to be off the level's list already. PushArrives passes false for the haptic
// because it has just triggered one itself.
void ObjectShaker::Break(Iron& plate, bool haptic) {
  if (haptic) Warn();
  Sound().PlaySound(SOUND_TYPE::WoodBreak);
  // The effect is looked up by a layer mask, not a layer number: layer 8 becomes 256.
  const std::string& effectName = ironDestroyAssetData.GetIronDestroyData(1u << plate.originLayer);
  if (context().prefabs().Has(effectName)) {
    engine::GameObject& effect = context().Instantiate(effectName);
    effect.transform().SetPosition(plate.transform().position());
    if (auto* chips = effect.GetComponent<engine::ParticleSystem>()) {
      if (const engine::SpriteRenderer* sprite = plate.spriteRenderer.get()) chips->def.startColor = sprite->color;
      chips->Play();
    }
    context().Destroy(effect, kEffectLife);
  }
  plate.gameObject().SetActive(false);
  if (plate.hasHourGlass) {
    // Cleared before the call, so the same hourglass cannot be claimed twice.
    plate.hasHourGlass = false;
    GamePlay* board = GamePlay::instance.get();
    if (WinStreakIngame* streak = board ? board->winStreakIngame.get() : nullptr) streak->ClickHourGlass(plate);
  }
  if (UndoManager::Ins) UndoManager::Ins->CheckEnableButton();
  if (RangeCheckIron* zone = RangeCheckIron::Instance()) zone->OnIronDropClaim.Invoke(1);
  // Captures nothing and looks the zone up when it runs, so it does not depend on this shaker or
  // the plate still being there.
  context().tweens().DelayedCall(kWinTestDelay, [] {
    if (RangeCheckIron* zone = RangeCheckIron::Instance()) zone->CheckWin(true);
  });
}

void ObjectShaker::SetupIron() {
  const Level* level = CurrentLevel();
  if (!level) return;
  for (const auto& ref : level->irons)
    if (Iron* plate = ref.get()) plate->transform().SetParent(plate->HoleHasZidud() > 0 ? &transform() : nullptr, true);
}

void ObjectShaker::SetupIron2() {
  // Rebuilt for each impact, so plates from an earlier one do not linger.
  childRigidbodies.clear();
  const Level* level = CurrentLevel();
  if (!level) return;
  for (const auto& ref : level->irons)
    if (Iron* plate = ref.get(); plate && (numbZidud >= 2 || !IsStatic(*plate))) childRigidbodies.push_back(ref);
}

void ObjectShaker::PulseLevel() {
  Level* level = CurrentLevel();
  if (!level) return;
  engine::Transform& root = level->transform();
  auto& tweens = context().tweens();
  // Two separate sequences on the same root, the second held back by its prepended delay; each
  // ends by setting the scale to exactly 1, so no 1.05 is left over.
  for (const float delay : {0.f, kPulseSecond}) {
    engine::Sequence pulse = tweens.CreateSequence();
    pulse.Append(engine::DOScale(root, kPulseLow, kPulseStep).SetEase(engine::Ease::InOutQuad))
        .Append(engine::DOScale(root, kPulseHigh, kPulseStep).SetEase(engine::Ease::InOutQuad))
        .AppendCallback([&root] { root.SetLocalScale({1, 1, 1}); })
        .PrependInterval(delay);
    pulse.SetTarget(root);
  }
}

namespace {

template <class T>
void PutUnder(const std::vector<engine::Ref<T>>& parts, engine::Transform* parent) {
  for (const auto& ref : parts)
    if (T* part = ref.get()) part->transform().SetParent(parent, true);
}

}  // namespace

void ObjectShaker::SetupShake() {
  const Level* level = CurrentLevel();
  if (!level) return;
  engine::Transform* board = &transform();
  PutUnder(level->screws, board);
  PutUnder(level->holes, board);
  PutUnder(level->adsHoles, board);
  PutUnder(level->locks, board);
  PutUnder(level->keys, board);
  for (const auto& ref : level->irons) {
    Iron* plate = ref.get();
    if (!plate) continue;
    const engine::Rigidbody2D* body = plate->rb.get();
    // A plate without a body counts as not moving and goes with the board.
    const bool moving = body && body->bodyType() == engine::RigidbodyType2D::Dynamic;
    plate->transform().SetParent(plate->isTrigger || !moving ? board : nullptr, true);
  }
}

void ObjectShaker::Shake() {
  SetupShake();
  StartRoutine(VibrateSequence());
}

engine::Routine ObjectShaker::VibrateSequence() {
  co_await engine::EndOfFrame{};
  auto& tweens = context().tweens();
  engine::Transform& board = transform();
  // Both axes run at the same time, one sequence each, for 0.8 s; the last offset is 0, which
  // brings the board back to the origin.
  for (const bool across : {true, false}) {
    engine::Sequence rattle = tweens.CreateSequence();
    for (const auto& [offset, time] : kRattle)
      rattle.Append((across ? engine::DOMoveX(board, offset, time) : engine::DOMoveY(board, offset, time))
                        .SetEase(engine::Ease::OutQuad));
    rattle.SetTarget(board);
  }
}

void ObjectShaker::ShakePosition(float duration) {
  SetupShake();
  engine::Transform& board = transform();
  // Stops a running shake or turn on this transform, which would otherwise fight over its
  // position; the reset below then clears whatever offset it left.
  context().tweens().KillTarget(board);
  board.SetPosition({});
  engine::DOShakePosition(board, duration, kShakeStrength, kShakeVibrato, kShakeRandomness, true)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete(*this, [this] { transform().SetPosition({}); });
}

// Returns the sequence still open, so callers append their turns after the short return to 0.
engine::Sequence ObjectShaker::StartTurn() {
  SetupShake();
  engine::Transform& board = transform();
  context().tweens().KillTarget(board);
  engine::Sequence turn = context().tweens().CreateSequence();
  turn.Append(engine::DOLocalRotate(board, 0, kTurnToRest).SetEase(engine::Ease::OutQuad));
  turn.SetTarget(board);
  return turn;
}

// The re-parenting runs before the wait, so plates that lost their last screw during the previous
// turn are released as the pause begins.
void ObjectShaker::AppendTurn(engine::Sequence& turn, float wait, float degrees, float duration) {
  turn.AppendCallback(*this, [this] { SetupIron(); });
  if (wait > 0) turn.AppendInterval(wait);
  turn.Append(engine::DOLocalRotate(transform(), degrees, duration).SetEase(engine::Ease::OutQuad));
}

void ObjectShaker::ShakeRotation() {
  engine::Sequence turn = StartTurn();
  AppendTurn(turn, 0, vibrationMagnitude, vibrationDuration);
  // Swings from +18 to -18 degrees, twice the angle, so it takes twice the time to keep the same
  // average speed.
  AppendTurn(turn, kTurnPause, -vibrationMagnitude, 2 * vibrationDuration);
  AppendTurn(turn, kTurnPause, 0, vibrationDuration);
}

void ObjectShaker::Rotate360() {
  engine::Sequence turn = StartTurn();
  AppendTurn(turn, 0, kHalfTurn, kHalfTurnTime);
  AppendTurn(turn, kHalfTurnPause, 0, kHalfTurnTime);
}

}  // namespace game
