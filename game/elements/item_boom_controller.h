#pragma once
// A free bomb lying on the board between the plates. It counts down seconds
// (time bomb) or the step's moves (move bomb) and at zero explodes: screws
// near it are blown out, plates near it are freed and pushed, and 3 s later
// the level screen offers the bomb-loss revive. The first swinging or
// falling plate that touches a ready bomb knocks it off the board; undoing
// that move brings it back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/board/base_pool.h"
#include "game/board/i_base_unit_undo.h"
#include "game/elements/item_boom_undo.h"
#include "game/level/level_data.h"

namespace game {

class Iron;

class ItemBoomController : public BasePool, public IBaseUnitUndo {
 public:
  /// Label colours: white, red (5 and less), and the 10-second warning yellow.
  static constexpr engine::Color kWhite{1, 1, 1, 1};
  static constexpr engine::Color kRed{1, 0, 0, 1};
  static constexpr engine::Color kWarningYellow{1, 0.92156863f, 0.015686275f, 1};
  /// The count at which a time bomb warns and a move bomb turns red.
  static constexpr std::int32_t kWarnAt = 10;
  static constexpr std::int32_t kRedAt = 5;
  /// Seconds from the explosion's blast to the bomb-loss popup.
  static constexpr float kLossDelay = 3;
  /// What a revive gives: seconds to a time bomb, moves to a move bomb.
  static constexpr float kReviveSeconds = 30;
  static constexpr float kReviveMoves = 5;
  /// The jump-in: hops, height and seconds.
  static constexpr int kJumps = 4;
  static constexpr float kJumpHeight = 1;
  static constexpr float kJumpSeconds = 1;
  /// Seconds a knocked-off bomb flies before it is hidden.
  static constexpr float kDowSeconds = 2;
  /// The push a knocking plate gives the bomb.
  static constexpr float kDowForce = 200;
  /// Gravity scale of a plate the blast freed.
  static constexpr float kBlastGravity = 0.45f;

  /// Kind; fixed by the template.
  BoomType bombType = BoomType::Timer;
  /// Bound of the knock-off test (setting).
  std::int32_t requestCollisonNumber = 3;
  /// The full count: seconds, or the step's move count at which it explodes.
  float maxTimeAlive = 60;
  /// Passed to the explosion; only a positive value lets it run to the popup (setting).
  float timeDeath = 60;
  /// Where the picture starts its jump-in, local (setting).
  engine::Vec3 FirstLocalPositionBoom{0, 1.5f, 0};
  /// The bomb picture with its count label; the explosion effect; the count and "-1"/"+1" labels.
  engine::Ref<engine::Transform> VfxBoom;
  engine::Ref<engine::Transform> VfxExplosion;
  engine::Ref<engine::TextRenderer> txtTimeCowDow;
  engine::Ref<engine::TextRenderer> lblDmg;
  /// The warning animation; enabled while warning.
  engine::Ref<engine::Animator> animator;
  /// The knock-off impact effect.
  engine::Ref<engine::GameObject> impactFX;
  /// The bomb's body (kinematic on the board) and collider.
  engine::Ref<engine::Rigidbody2D> rb2d;
  engine::Ref<engine::Collider2D> collider2;
  /// Clips: tick above the warning, tick in the warning, the explosion.
  std::string clockSound, warningSound, explosionSound;
  /// Holder of the warning lights (children with sprites).
  engine::Ref<engine::Transform> alertLightTrans;
  /// Distinct plate colliders that touched the bomb since the last reset, undo or revive.
  std::vector<engine::Ref<engine::Collider2D>> collisonObjs;
  /// Blast: impulse at the centre, radius in world units, and the layers it reaches (settings).
  float explosionForce = 40;
  float explosionRadius = 2;
  std::uint32_t targetLayer = 0;
  /// Undo snapshots, newest last; the first one ever taken is the place a revive returns to.
  std::vector<ItemBoomUndo> boomUndoModel;
  std::optional<ItemBoomUndo> itemBoomRevive;
  /// The undo move count at which a knocked-off bomb comes back; -10 once it came back.
  std::int32_t undoCounterDrop = 0;

  BoomType GetBoomType() const { return bombType; }
  float GetTimeAlive() const { return maxTimeAlive; }
  void SetTimeAlive(float value) { maxTimeAlive = value; }
  /// The current count.
  float M_TimeRunning() const { return m_TimeRunning; }
  BoomStatus Status() const { return m_IsReady; }
  /// The 10-second warning has been shown.
  bool IsWarning() const { return isWaring; }

  /// The picture back at its start point, then `InitData`; nothing without a picture.
  void ResetData();
  /// Starts the jump-in and resets the count.
  void InitData();
  /// Sets the full count and the count (no game flow calls it).
  void SetTimeData(float time);
  /// Move bombs: the step's move count changed (-1 a move, +1 an undo).
  virtual void OnMoveItem(std::int32_t numbMove, std::int32_t numbCount);
  /// The count reached zero: the fall zone stops counting and the blast runs.
  virtual void Explosion(float time);
  /// Knocked off by a plate touching it at `point`.
  void BoomDow(engine::Vec3 point);
  /// Few enough plates have touched it for a knock-off.
  bool CheckExposionOrDow() const;
  void AddDataUndo() override;
  void UnDo() override;
  /// After the bomb-loss revive (`FormGame::ReviveBomb`) undid the explosion: back where it first stood, counting again.
  virtual void Revive();
  void DespamObj() override;
  PoolType GetPoolType() const override { return bombType == BoomType::Move ? PoolType::BoomMove : PoolType::BoomTime; }

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  /// The count stands still: play or the level screen is held.
  virtual bool CountHeld() const;
  /// At the blast, before its reach is taken: what a kind of bomb does to the whole board.
  virtual void OnBlast() {}
  /// The bomb-loss popup, 3 s after the blast.
  virtual void OpenLossPopup();
  bool isWaring = false;

 private:
  engine::Routine IERegisterData();
  engine::Routine IEWarning();
  engine::Routine IEExlosionBomb(float time);
  engine::Routine IEEndBoomDow();
  engine::Routine IEFirstFrameReset();
  void OnJumpedIn();
  void ShowCount(engine::Color color);
  void ShowMoveLabel(std::int32_t numbCount);
  void PlayClip(const std::string& clip) const;
  void SetOnBoard();
  std::vector<engine::Ref<Iron>> Blast(engine::Vec2 centre);
  void PushFreed(const std::vector<engine::Ref<Iron>>& plates, engine::Vec2 centre);
  void Subscribe();

  BoomStatus m_IsReady = BoomStatus::Loading;
  float m_TimeRunning = 0;
  std::int32_t _timeTemd = 0;
  // Move bombs: registered for the step's moves (again on each enable).
  bool registered_ = false;
  engine::RoutineHandle warning_;
};

/// The count as the labels show it: the whole part, two digits at least.
std::string BoomCountText(float count);

}  // namespace game
