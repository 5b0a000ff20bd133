/*
 * Runs a bomb that counts down in seconds or in moves and either explodes or is knocked off the
 * board by a plate. m_IsReady steers it: Loading while its picture jumps in, Ready while it counts
 * and can be hit, then Explosion or Dow. Update counts timer bombs and OnMoveItem counts move
 * bombs; both end in Explosion, whose routine blasts the surroundings and opens the loss popup. A
 * knock-off stores a snapshot that UnDo restores, while Revive returns the bomb to the place of
 * its first snapshot.
 */
#include "game/elements/item_boom_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/renderer_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "fmt/format.h"
#include "game/board/cache.h"
#include "game/board/game_play.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/level/level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// The "-1"/"+1" label's flight.
constexpr float kDmgFade = 0.3f;
constexpr float kDmgRise = 0.25f;
constexpr float kDmgGrow = 0.2f;
constexpr float kDmgGrowScale = 2;
constexpr float kDmgSettle = 0.3f;
constexpr float kDmgSettleScale = 0.7f;
constexpr float kDmgHold = 0.3f;
// A warning light pulses to this grey and back each second.
constexpr engine::Color kLightGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kLightPulse = 1;
// A plate at the blast's very centre is pushed as if it lay this far off.
constexpr float kCentreOffset = 0.1f;
constexpr float kTouching = 0.00001f;

FormGame* LevelScreen() {
  UIManager* shell = UIManager::instance.get();
  return shell ? shell->formGame.get() : nullptr;
}

GamePlay* Board() { return GamePlay::instance.get(); }

std::int32_t MoveCount() { return UndoManager::Ins ? UndoManager::Ins->CurrentCoutMove() : 0; }

// Cuts toward zero: 3.9 gives 3 and -0.5 gives 0.
std::int32_t WholePart(float count) { return static_cast<std::int32_t>(std::trunc(count)); }

engine::Color CountColor(float count) {
  return WholePart(count) <= ItemBoomController::kRedAt ? ItemBoomController::kRed : ItemBoomController::kWhite;
}

bool SoundOn() {
  const SaveData* data = DataManager::LiveData();
  return data && data->isSoundOn;
}

// The screw is only hidden and the hole keeps its reference to it, so hasZidud is what tells that
// the hole is empty. As a trigger, the hole's collider no longer blocks plates.
void EmptyHole(Hole& hole) {
  hole.hasZidud = false;
  hole.hasIce = false;
  if (engine::Collider2D* c = hole.collider.get()) c->SetIsTrigger(true);
  if (Zidud* screw = hole.zidud.get()) screw->gameObject().SetActive(false);
}

}  // namespace

// At least two digits and not below zero: 7.8 gives "07", 120 gives "120" and -1 gives "00".
std::string BoomCountText(float count) { return fmt::format("{:02d}", std::max(0, WholePart(count))); }

// ---- Set-up ----

void ItemBoomController::Start() { StartRoutine(IEFirstFrameReset()); }

engine::Routine ItemBoomController::IEFirstFrameReset() {
  // Waiting out the first frame lets the bomb's settings, such as a time given through
  // SetTimeData, arrive before InitData reads them.
  co_await engine::EndOfFrame{};
  ResetData();
}

void ItemBoomController::ResetData() {
  engine::Transform* picture = VfxBoom.get();
  // Without a picture the set-up ends here: InitData is not called, so there is no jump and no
  // change to Ready.
  if (!picture) return;
  picture->SetLocalPosition(FirstLocalPositionBoom);
  picture->gameObject().SetActive(false);
  picture->gameObject().SetActive(true);
  InitData();
}

void ItemBoomController::InitData() {
  // The body stays out of the simulation until OnJumpedIn, so plates cannot hit a bomb that is
  // still arriving.
  if (engine::Rigidbody2D* body = rb2d.get()) body->SetSimulated(false);
  collisonObjs.clear();
  if (engine::Animator* warn = animator.get()) warn->SetEnabled(false);
  m_IsReady = BoomStatus::Loading;
  m_TimeRunning = maxTimeAlive;
  _timeTemd = WholePart(m_TimeRunning);
  isWaring = false;
  if (engine::TextRenderer* label = txtTimeCowDow.get()) {
    label->text.clear();
    label->color = kWhite;
  }
  if (engine::Transform* picture = VfxBoom.get()) {
    context().tweens().KillTarget(*picture);
    engine::DOJump(*picture, transform().position(), kJumpHeight, kJumps, kJumpSeconds)
        .OnComplete([this] { OnJumpedIn(); })
        .SetTarget(*this);
  }
  // Only move bombs listen to the history; timer bombs are counted in Update.
  if (bombType == BoomType::Move) StartRoutine(IERegisterData());
}

void ItemBoomController::OnJumpedIn() {
  // Set before AddDataUndo below, so the first snapshot, which Revive also uses, records a bomb
  // that is Ready with its full count.
  m_IsReady = BoomStatus::Ready;
  if (engine::Rigidbody2D* body = rb2d.get()) body->SetSimulated(true);
  if (engine::Transform* lights = alertLightTrans.get(); lights && lights->gameObject().activeSelf())
    warning_ = StartRoutine(IEWarning());
  if (engine::TextRenderer* label = txtTimeCowDow.get()) label->text = BoomCountText(m_TimeRunning);
  AddDataUndo();
  if (UndoManager* history = UndoManager::Ins.get()) history->BaseUnitUndos().emplace_back(*this);
}

engine::Routine ItemBoomController::IERegisterData() {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  // From now on OnEnable may subscribe by itself; before this point enabling the bomb must not
  // start its counting.
  registered_ = true;
  Subscribe();
}

void ItemBoomController::Subscribe() {
  if (UndoManager* history = UndoManager::Ins.get())
    history->OnMoveItem.Set(this, [this](std::int32_t move, std::int32_t counter) { OnMoveItem(move, counter); });
}

void ItemBoomController::OnEnable() {
  // A bomb hidden by a knock-off hears the moves again once undo brings it back.
  if (registered_) Subscribe();
}

void ItemBoomController::OnDisable() {
  // A hidden bomb does not count moves. Its count is worked out afresh from the move number when
  // it returns, so nothing is lost.
  if (UndoManager* history = UndoManager::Ins.get()) history->OnMoveItem.RemoveAll(this);
}

void ItemBoomController::OnDestroy() { OnDisable(); }

void ItemBoomController::SetTimeData(float time) {
  // Both change together, so the countdown starts again from the new maximum.
  maxTimeAlive = m_TimeRunning = time;
  _timeTemd = WholePart(time);
}

// ---- Counting ----

bool ItemBoomController::CountHeld() const {
  const FormGame* screen = LevelScreen();
  const GamePlay* board = GamePlay::instance.get();
  return (screen && screen->isBlockPlay) || (board && board->blockPlay);
}

void ItemBoomController::Update() {
  if (m_IsReady != BoomStatus::Ready || bombType != BoomType::Timer || CountHeld()) return;
  m_TimeRunning -= context().time.deltaTime;
  const std::int32_t whole = WholePart(m_TimeRunning);
  // True when the whole second has dropped by one, so the sounds play once a second and not every
  // frame. From 30.0, the first frame gives 29.98, whole part 29, and ticks at once; the next tick
  // comes below 29.
  if (_timeTemd - whole == 1) {
    _timeTemd = whole;
    if (whole == kWarnAt && !isWaring) {
      isWaring = true;
      if (engine::TextRenderer* label = txtTimeCowDow.get()) label->color = kWarningYellow;
      if (engine::Animator* warn = animator.get()) warn->SetEnabled(true);
    }
    if (whole <= kWarnAt) PlayClip(warningSound);
    // isWaring has already been set above, so on the very tick that starts the warning the clock
    // sound gives way to the warning sound.
    if (!isWaring) PlayClip(clockSound);
  }
  // At zero the label is left to the explosion routine, which writes "00" itself.
  if (m_TimeRunning <= 0) Explosion(timeDeath);
  else if (engine::TextRenderer* label = txtTimeCowDow.get()) label->text = BoomCountText(m_TimeRunning);
}

void ItemBoomController::OnMoveItem(std::int32_t numbMove, std::int32_t numbCount) {
  if (m_IsReady != BoomStatus::Ready) return;
  // Always derived from the step's move count, so undo gives moves back.
  m_TimeRunning = maxTimeAlive - static_cast<float>(numbMove);
  ShowCount(CountColor(m_TimeRunning));
  // Switched both ways, so an undo that lifts the count above kRedAt also ends the warning
  // animation.
  if (engine::Animator* warn = animator.get()) warn->SetEnabled(WholePart(m_TimeRunning) <= kRedAt);
  // With a maximum of 10, the tenth move gives 10 - 10 = 0 and sets the bomb off.
  if (m_TimeRunning <= 0) {
    Explosion(timeDeath);
    if (engine::TextRenderer* label = txtTimeCowDow.get()) label->text = BoomCountText(0);
  }
  ShowMoveLabel(numbCount);
}

void ItemBoomController::ShowCount(engine::Color color) {
  engine::TextRenderer* label = txtTimeCowDow.get();
  if (!label) return;
  label->text = BoomCountText(m_TimeRunning);
  label->color = color;
}

void ItemBoomController::ShowMoveLabel(std::int32_t numbCount) {
  engine::TextRenderer* dmg = lblDmg.get();
  const engine::TextRenderer* count = txtTimeCowDow.get();
  if (!dmg || !count) return;
  // std::to_string writes the minus sign itself, so only the plus has to be added.
  dmg->text = (numbCount > 0 ? "+" : "") + std::to_string(numbCount);
  const engine::Color tint = numbCount > 0 ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
  dmg->color = tint.WithAlpha(0);
  engine::Transform& tf = dmg->transform();
  auto& tweens = context().tweens();
  // Ends the flight of the previous label, so two quick moves do not animate the same text at
  // once. The sequence below is tagged with this transform for that purpose.
  tweens.KillTarget(tf);
  tf.SetPosition(count->transform().position());
  tf.SetLocalScale({0, 0, 1});
  // The callbacks hold a reference and test it on each use, because the label may be destroyed
  // during the flight.
  engine::Ref<engine::TextRenderer> ref = dmg;
  auto alpha = [ref](float a) {
    if (engine::TextRenderer* l = ref.get()) l->color = l->color.WithAlpha(a);
  };
  dmg->gameObject().SetActive(true);
  // Read after the label has been moved onto the count, so the rise starts from there.
  const engine::Vec3 at = tf.localPosition();
  // Joined tweens run along with the step before them: 0.3 s of fading in while rising and
  // growing, 0.3 s of shrinking, 0.3 s of holding and 0.3 s of fading out, 1.2 s in all.
  tweens.CreateSequence()
      .Append(tweens.Float(0, 1, kDmgFade, alpha))
      .Join(engine::DOLocalMoveY(tf, at.y + kDmgRise, kDmgFade))
      .Join(engine::DOScale(tf, kDmgGrowScale, kDmgGrow).SetEase(engine::Ease::OutQuart))
      .Append(engine::DOScale(tf, kDmgSettleScale, kDmgSettle).SetEase(engine::Ease::InCubic))
      .AppendInterval(kDmgHold)
      .Append(tweens.Float(1, 0, kDmgFade, alpha))
      .AppendCallback([ref] {
        if (engine::TextRenderer* l = ref.get()) l->gameObject().SetActive(false);
      })
      .SetTarget(tf);
}

engine::Routine ItemBoomController::IEWarning() {
  co_await engine::EndOfFrame{};
  const engine::Transform* holder = alertLightTrans.get();
  const int lights = holder ? holder->childCount() : 0;
  if (lights == 0) co_return;
  // For a move bomb the moves left are read as seconds.
  const float stepLength = m_TimeRunning / static_cast<float>(lights);
  // The lights pulse one after another and share the remaining time equally: 20 seconds and 4
  // lights give 5 seconds each. A child without a sprite is skipped without waiting.
  for (int i = 0; i < lights; ++i) {
    // Looked up again on every round, since the holder or its children may have changed during the
    // wait.
    holder = alertLightTrans.get();
    const engine::Transform* child = holder && i < holder->childCount() ? holder->GetChild(i) : nullptr;
    auto* light = child ? child->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!light) continue;
    engine::Ref<engine::SpriteRenderer> ref = light;
    engine::DOColor(*light, kLightGrey, kLightPulse).SetLoops(-1, engine::LoopType::Yoyo);
    co_await engine::WaitSeconds{stepLength};
    if (engine::SpriteRenderer* s = ref.get()) {
      // The pulse loops without end, so it has to be killed here; the colour is then reset because
      // the kill can leave it halfway to grey.
      context().tweens().KillTarget(*s);
      s->color = engine::Color::White();
    }
  }
}

void ItemBoomController::PlayClip(const std::string& clip) const {
  if (!SoundOn() || clip.empty()) return;
  if (auto* audio = context().GetSubsystem<engine::Audio>()) audio->PlayOneShot(clip);
}

// ---- Explosion ----

void ItemBoomController::Explosion(float time) {
  // Ends the warning lights and other running routines. This has to come before StartRoutine
  // below, or it would stop the explosion as well.
  StopAllRoutines();
  if (GamePlay* board = Board()) board->isAllowRangeCheck = false;
  StartRoutine(IEExlosionBomb(time));
}

engine::Routine ItemBoomController::IEExlosionBomb(float time) {
  if (GamePlay* board = Board()) board->BlockPlay();
  // Saved before Blast empties any holes, so the stored board still has its screws in place.
  if (UndoManager* history = UndoManager::Ins.get()) history->SaveBeforeBoomExplosion();
  // Leaving Ready makes Update, OnMoveItem and the collision handler ignore the bomb from here on.
  m_IsReady = BoomStatus::Explosion;
  if (engine::Rigidbody2D* body = rb2d.get()) body->SetSimulated(false);
  if (engine::TextRenderer* label = txtTimeCowDow.get()) label->text = BoomCountText(0);
  co_await engine::EndOfFrame{};
  // The value only decides whether there is a blast: at zero or less the bomb stays in Explosion
  // with no effects and no popup. A positive value does not change any of the waits below.
  if (time <= 0) co_return;

  if (engine::Transform* blast = VfxExplosion.get()) blast->gameObject().SetActive(true);
  if (engine::Transform* picture = VfxBoom.get()) picture->gameObject().SetActive(false);
  PlayClip(explosionSound);
  Haptics().TriggerWarning();
  const engine::Vec3 at = transform().position();
  const engine::Vec2 centre{at.x, at.y};
  OnBlast();
  const std::vector<engine::Ref<Iron>> freed = Blast(centre);
  // Gives physics a step with the emptied holes as triggers before the plates are released and
  // pushed.
  co_await engine::NextFixedStep{};

  PushFreed(freed, centre);
  co_await engine::EndOfFrame{};
  if (GamePlay* board = Board()) board->BlockPlay();
  co_await engine::WaitSeconds{kLossDelay};

  gameObject().SetActive(false);
  OpenLossPopup();
}

void ItemBoomController::OpenLossPopup() {
  if (FormGame* screen = LevelScreen()) screen->OpenPopupLoseBoom(gameObject(), bombType, false);
}

// Empties the holes in reach and returns the plates in reach without moving them; PushFreed does
// that a physics step later. Iced screws are found through the level's hole list, the others
// through their colliders.
std::vector<engine::Ref<Iron>> ItemBoomController::Blast(engine::Vec2 centre) {
  Level* level = Level::Instance.get();
  if (level)
    for (const auto& ref : level->holes) {
      Hole* hole = ref.get();
      if (!hole || !hole->hasZidud || !hole->hasIce) continue;
      const engine::Vec3 p = hole->transform().position();
      // The reach here is a square, not a circle: with radius 2, a hole 1.9 away on both axes is
      // emptied although it lies about 2.7 from the centre.
      if (std::abs(p.x - centre.x) <= explosionRadius && std::abs(p.y - centre.y) <= explosionRadius) EmptyHole(*hole);
    }
  std::vector<engine::Ref<Iron>> plates;
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  // Without physics the iced holes have still been emptied, but no plates are returned.
  if (!physics) return plates;
  for (engine::Collider2D* hit : physics->OverlapCircleAll(centre, explosionRadius, {targetLayer, true})) {
    if (Zidud* screw = Cache::GetZidud(*hit)) {
      if (Hole* hole = screw->hole.get()) EmptyHole(*hole);
    } else if (Iron* plate = Cache::GetIron(*hit)) {
      // Once per collider: a plate with two colliders in reach is pushed twice.
      plates.emplace_back(plate);
    }
  }
  return plates;
}

void ItemBoomController::PushFreed(const std::vector<engine::Ref<Iron>>& plates, engine::Vec2 centre) {
  for (const engine::Ref<Iron>& ref : plates) {
    Iron* plate = ref.get();
    // A physics step has passed since the plates were collected, so one may be gone by now.
    if (!plate) continue;
    plate->FreeIron();
    engine::Rigidbody2D* body = plate->rb.get();
    if (!body) continue;
    body->SetGravityScale(kBlastGravity);
    const engine::Vec3 p = plate->transform().position();
    engine::Vec2 offset{p.x - centre.x, p.y - centre.y};
    float d = std::hypot(offset.x, offset.y);
    engine::Vec2 direction = d > 0 ? engine::Vec2{offset.x / d, offset.y / d} : engine::Vec2{};
    // A plate exactly at the centre has no direction of its own. The distance becomes 0.1 and both
    // parts 0.1 / 0.1 = 1, so it is pushed diagonally, up and to the right.
    if (d == 0) {
      d = kCentreOffset;
      direction = {kCentreOffset / d, kCentreOffset / d};
    }
    // The push fades evenly with distance: force 10, radius 2 and distance 0.5 give 10 * (1 -
    // 0.25) = 7.5. A collider can be in reach while its plate's position lies beyond the radius;
    // the limit of 1 then gives no push instead of a pull toward the bomb.
    const float size = explosionForce * (1 - std::min(1.f, d / explosionRadius));
    body->AddForce({direction.x * size, direction.y * size}, engine::ForceMode2D::Impulse);
  }
}

// ---- Knock-off ----

void ItemBoomController::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const GamePlay* board = Board();
  if ((board && board->blockPlay) || m_IsReady != BoomStatus::Ready || !collision.collider || !collision.gameObject)
    return;
  const engine::Rigidbody2D* body = collision.rigidbody;
  // Only plates that move freely count; touching one with a static or kinematic body does nothing.
  if (!collision.gameObject->CompareTag("Iron") || !body || body->bodyType() != engine::RigidbodyType2D::Dynamic) return;
  engine::Collider2D* other = collision.collider;
  // Each collider counts once, however often it bounces against the bomb.
  if (std::any_of(collisonObjs.begin(), collisonObjs.end(), [other](const auto& c) { return c.get() == other; })) return;
  collisonObjs.emplace_back(other);
  if (!CheckExposionOrDow()) return;
  StopRoutine(warning_);
  BoomDow({collision.point.x, collision.point.y, 0});
}

bool ItemBoomController::CheckExposionOrDow() const {
  // The new collider is already in the list when this is asked. With requestCollisonNumber at 1,
  // the first plate gives 1 <= 1 and knocks the bomb off; with 0, no touch does.
  return static_cast<std::int32_t>(collisonObjs.size()) <= requestCollisonNumber;
}

void ItemBoomController::BoomDow(engine::Vec3 point) {
  // UnDo compares this with the move count after the step back: a bomb knocked off at count 5
  // stores 4 and returns when an undo brings the count to 4.
  undoCounterDrop = MoveCount() - 1;
  // Taken before the state becomes Dow, which AddDataUndo refuses, and before the push, so the
  // snapshot holds the bomb's place on the board.
  AddDataUndo();
  m_IsReady = BoomStatus::Dow;
  if (engine::Collider2D* c = collider2.get()) c->SetIsTrigger(true);
  if (engine::Rigidbody2D* body = rb2d.get()) {
    // The body has to be dynamic before the force is added, as forces do not move a static or
    // kinematic one.
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    const engine::Vec3 at = transform().position();
    engine::Vec2 push{at.x - point.x, at.y - point.y};
    const float length = std::hypot(push.x, push.y);
    // When the contact lies practically on the bomb's centre there is no direction to push in, and
    // dividing by the length would give a useless value; the bomb then just falls.
    push = length < kTouching ? engine::Vec2{} : engine::Vec2{push.x / length, push.y / length};
    body->AddForceAtPosition({push.x * kDowForce, push.y * kDowForce}, {point.x, point.y}, engine::ForceMode2D::Force);
  }
  if (engine::GameObject* impact = impactFX.get()) {
    impact->SetActive(false);
    impact->SetActive(true);
    impact->transform().SetPosition(point);
  }
  StartRoutine(IEEndBoomDow());
}

engine::Routine ItemBoomController::IEEndBoomDow() {
  co_await engine::WaitSeconds{kDowSeconds};
  if (engine::Collider2D* c = collider2.get()) c->SetIsTrigger(true);
  // Stops the fall before hiding the bomb. The object is only deactivated, so UnDo can still bring
  // it back.
  if (engine::Rigidbody2D* body = rb2d.get()) body->SetBodyType(engine::RigidbodyType2D::Static);
  gameObject().SetActive(false);
}

// ---- Undo and revive ----

void ItemBoomController::AddDataUndo() {
  if (m_IsReady == BoomStatus::Dow) return;
  ItemBoomUndo snapshot;
  snapshot.index = MoveCount();
  snapshot.position = transform().position();
  snapshot.rotation = transform().rotation();
  // Only whole units are stored: 12.7 seconds left are kept as 12.
  snapshot.CurrentTime = snapshot.CurrentMove = WholePart(m_TimeRunning);
  snapshot.boomStatus = m_IsReady;
  // The first snapshot is also kept apart from the stack, so undo steps cannot use it up before
  // Revive needs it.
  if (!itemBoomRevive) itemBoomRevive = snapshot;
  boomUndoModel.push_back(snapshot);
}

// Shared by UnDo, Revive and DespamObj: makes the bomb solid again, stops its motion and forgets
// earlier touches, so the same plates can knock it off once more.
void ItemBoomController::SetOnBoard() {
  if (engine::Collider2D* c = collider2.get()) c->SetIsTrigger(false);
  if (engine::Rigidbody2D* body = rb2d.get()) {
    body->SetVelocity({});
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  }
  collisonObjs.clear();
}

void ItemBoomController::UnDo() {
  // Only undoing the very move that knocked the bomb off brings it back; undoing later moves
  // leaves it hidden.
  if (m_IsReady != BoomStatus::Dow || undoCounterDrop != MoveCount()) return;
  SetOnBoard();
  if (boomUndoModel.empty()) return;
  const ItemBoomUndo snapshot = boomUndoModel.back();
  boomUndoModel.pop_back();
  transform().SetRotation(snapshot.rotation);
  transform().SetPosition(snapshot.position);
  // The largest value wins, so the undone move is given back. With a maximum of 10, a bomb knocked
  // off at count 5 had 5 left; the count is now 4, and max(5, 5, 10 - 4) gives 6.
  m_TimeRunning = std::max({m_TimeRunning, static_cast<float>(snapshot.CurrentTime),
                            maxTimeAlive - static_cast<float>(MoveCount())});
  ShowCount(CountColor(m_TimeRunning));
  gameObject().SetActive(true);
  m_IsReady = BoomStatus::Ready;
  undoCounterDrop = -10;
  if (engine::GameObject* impact = impactFX.get()) impact->SetActive(false);
}

void ItemBoomController::Revive() {
  // Turns back what Explosion and its routine changed: the range check, the simulated body, the
  // hidden object and the swapped pictures.
  if (GamePlay* board = Board()) board->isAllowRangeCheck = true;
  SetOnBoard();
  if (itemBoomRevive) {
    transform().SetRotation(itemBoomRevive->rotation);
    transform().SetPosition(itemBoomRevive->position);
  }
  if (engine::Rigidbody2D* body = rb2d.get()) body->SetSimulated(true);
  gameObject().SetActive(true);
  m_IsReady = BoomStatus::Ready;
  if (bombType == BoomType::Timer) {
    m_TimeRunning = kReviveSeconds;
  } else {
    // The maximum is raised, not just the count, because OnMoveItem works the count out from it
    // and a plain addition would be lost at the next move.
    maxTimeAlive += kReviveMoves;
    m_TimeRunning = maxTimeAlive - static_cast<float>(MoveCount());
  }
  // Kept level with the new count, so that the next whole second in Update again differs by one.
  _timeTemd = WholePart(m_TimeRunning);
  if (engine::Transform* picture = VfxBoom.get()) picture->gameObject().SetActive(true);
  if (engine::Transform* blast = VfxExplosion.get()) blast->gameObject().SetActive(false);
  ShowCount(CountColor(m_TimeRunning));
}

void ItemBoomController::DespamObj() {
  // Routines and tweens end first; a jump still in flight would otherwise land later and set the
  // cleared bomb to Ready.
  StopAllRoutines();
  context().tweens().KillTarget(*this);
  SetOnBoard();
  if (engine::Transform* picture = VfxBoom.get()) picture->gameObject().SetActive(true);
  if (engine::Transform* blast = VfxExplosion.get()) blast->gameObject().SetActive(false);
  if (engine::GameObject* impact = impactFX.get()) impact->SetActive(false);
  m_IsReady = BoomStatus::Loading;
  m_TimeRunning = 0;
  _timeTemd = 0;
  isWaring = false;
  boomUndoModel.clear();
  // Has to be emptied, since AddDataUndo fills it only when empty; the next use would otherwise
  // revive at the old place.
  itemBoomRevive.reset();
  undoCounterDrop = 0;
  // Keeps OnEnable from subscribing until the next set-up has run IERegisterData again.
  registered_ = false;
  OnDisable();
}

}  // namespace game
