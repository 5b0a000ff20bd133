#include "game/board/object_shaker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/board/game_play.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/range_check_iron.h"
#include "game/board/undo_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/events/win_streak_ingame.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

constexpr float kPulseStep = 0.075f;
constexpr float kPulseSecond = 0.15f;
constexpr float kPulseLow = 0.95f;
constexpr float kPulseHigh = 1.05f;

Level* CurrentLevel() {
  LevelManager* manager = LevelManager::instance.get();
  return manager ? manager->currentLevel.get() : nullptr;
}

void Warn() {
  Haptics().TriggerWarning();
}

float DistanceTo(const Iron& plate, engine::Vec2 centre) {
  const engine::Vec3 at = plate.transform().position();
  return std::hypot(at.x - centre.x, at.y - centre.y);
}

void TakeOffBoard(Iron& plate) {
  if (Level* level = CurrentLevel()) std::erase(level->irons, engine::Ref<Iron>(&plate));
}

bool IsStatic(const Iron& plate) {
  const engine::Rigidbody2D* body = plate.rb.get();
  return body && body->bodyType() == engine::RigidbodyType2D::Static;
}

}  // namespace

void ObjectShaker::Explosion(float x, float y, Iron* ironSelect) {
  auto impact = std::make_shared<Impact>();
  impact->centre = {x, y};
  if (destroyIron && ironSelect) {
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
  SetupIron2();
  std::vector<std::pair<float, engine::Ref<Iron>>> byDistance;
  for (const auto& ref : childRigidbodies)
    if (Iron* plate = ref.get()) byDistance.emplace_back(DistanceTo(*plate, impact->centre), ref);
  std::stable_sort(byDistance.begin(), byDistance.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : byDistance) {
    const float distance = entry.first;
    const engine::Ref<Iron> ref = entry.second;
    context().tweens().DelayedCall(distance / kWaveSpeed, [this, impact, ref, distance] {
      if (Iron* plate = ref.get()) PushArrives(impact, *plate, distance);
    }).SetTarget(*this);
  }
  PulseLevel();
}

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

bool ObjectShaker::Breakable(const Impact& impact, Iron& plate, float distance) const {
  return destroyIron && plate.HoleHasZidud() <= numbZidud && impact.broken < numbDestroy &&
         distance <= static_cast<float>(distanceDestroy);
}

void ObjectShaker::PushArrives(const std::shared_ptr<Impact>& impact, Iron& plate, float distance) {
  Warn();
  if (Breakable(*impact, plate, distance)) {
    TakeOffBoard(plate);
    ++impact->broken;
    Break(plate, false);
    return;
  }
  engine::Rigidbody2D* body = plate.rb.get();
  if (!body || body->bodyType() == engine::RigidbodyType2D::Static) return;
  const engine::Vec2 offset = body->position() - impact->centre;
  const float r = std::hypot(offset.x, offset.y);
  // A plate right at the centre has no way out: it gets no push.
  if (r <= 0) return;
  const float size = explosionForce * (1 - std::min(1.f, r / explosionRadius));
  body->AddForce({offset.x / r * size, offset.y / r * size}, engine::ForceMode2D::Impulse);
}

void ObjectShaker::Break(Iron& plate, bool haptic) {
  if (haptic) Warn();
  Sound().PlaySound(SOUND_TYPE::WoodBreak);
  engine::GameObject& effect = context().Instantiate(ironDestroyEffect);
  effect.transform().SetPosition(plate.transform().position());
  if (auto* chips = effect.GetComponent<engine::ParticleSystem>()) {
    if (const engine::SpriteRenderer* sprite = plate.spriteRenderer.get()) chips->def.startColor = sprite->color;
    chips->Play();
  }
  context().Destroy(effect, kEffectLife);
  plate.gameObject().SetActive(false);
  if (plate.hasHourGlass) {
    plate.hasHourGlass = false;
    GamePlay* board = GamePlay::instance.get();
    if (WinStreakIngame* streak = board ? board->winStreakIngame.get() : nullptr) streak->ClickHourGlass(plate);
  }
  if (UndoManager::Ins) UndoManager::Ins->CheckEnableButton();
  if (RangeCheckIron* zone = RangeCheckIron::Instance()) zone->OnIronDropClaim.Invoke(1);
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
  for (const float delay : {0.f, kPulseSecond}) {
    engine::Sequence pulse = tweens.CreateSequence();
    pulse.Append(engine::DOScale(root, kPulseLow, kPulseStep).SetEase(engine::Ease::InOutQuad))
        .Append(engine::DOScale(root, kPulseHigh, kPulseStep).SetEase(engine::Ease::InOutQuad))
        .AppendCallback([&root] { root.SetLocalScale({1, 1, 1}); })
        .PrependInterval(delay);
    pulse.SetTarget(root);
  }
}

}  // namespace game
