#pragma once
// A plate: a polygon with a body and a hinge, pinned through some of its
// holes. Each frame it sets its own physics from the screws that hold it:
// two or more hold it still, one lets it swing on that screw, none lets it fall.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/event.h"
#include "game/board/base_pool.h"
#include "game/board/i_base_unit_undo.h"
#include "game/board/iron_undo_model.h"
#include "game/board/zidud_hole.h"

namespace game {

struct IronMode;

class BaseIron : public BasePool {
 public:
  /// Plate id from the level record.
  std::int32_t ID = 0;
  engine::Ref<engine::PolygonCollider2D> colliderIron;
  engine::Ref<engine::SortingGroup> sortingGroup;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  bool hasIce = false;
  /// Enabled only while one screw holds the plate.
  engine::Ref<engine::HingeJoint2D> hinge;
  engine::Ref<engine::Rigidbody2D> rb;
  /// Depth layer 1 to 9.
  std::int32_t layer = 1;
  /// The plate drawing's name in the builder's sprite table.
  std::string spriteName;
  bool isEventBracket = false;
  /// Fallen and counted.
  bool isTrigger = false;
  bool isFall = false;
  /// Released by a bomb: the physics switch leaves it alone.
  bool isFree = false;
  /// Undo snapshots, newest last.
  std::vector<IronUndoModel> ironUndoModels;
  /// Links to the board holes at the plate's holes.
  std::vector<Zidud_Hole> screws_holes;
  bool m_IsShowIce = false;
  std::shared_ptr<engine::Material> m_OriginMaterial;
  /// Set while the frozen look is forced on by `LockArenaIce`.
  bool arenaIceLock = false;

  void DespamObj() override;
  /// Set-up from a level record.
  virtual void ResetData(IronMode& ironMode);
  /// Shows the frozen look on an iced plate.
  virtual void ShowEffectIce();
  /// Ends the frozen look.
  virtual void EndShowEffect();
  /// Screws holding the plate; an iced plate counts 2 while any holds it.
  virtual int HoleHasZidud();
  /// Shows the frozen look on any plate, iced or not.
  void LockArenaIce();
  /// Ends the look `LockArenaIce` forced on.
  void UnLockArenaIce();

  /// The last link in list order that holds a screw, or -1.
  int FindHoleHasZidud() const;
  /// The first link of a plate-hole collider, hole or screw; null when none.
  Zidud_Hole* GetZidud_Hole(const engine::Collider2D& collider);
  Zidud_Hole* GetZidud_Hole(const Hole& hole);
  Zidud_Hole* GetZidud_Hole(const Zidud& zidud);
  /// Re-links the plate hole of `collider` to `hole` (a screw driven in there).
  void ChangeZidud_Hole(Hole& hole, const engine::Collider2D& collider);
  /// Bomb release: no links, falls freely from now on.
  void FreeIron();
  /// True while the plate is still in play.
  bool IsIronActive() const;

 private:
  void ShowIceLook();
  void HideIceLook();
};

class Iron : public BaseIron, public IBaseUnitUndo {
 public:
  /// Raised each frame the plate hangs on exactly one screw.
  engine::Event<Iron&> ActionPullZidudCompletete;
  bool hasLightning = false;
  bool hasHourGlass = false;
  /// The markers' icons, under the plate while it carries them.
  engine::Ref<engine::GameObject> icon_lightning;
  engine::Ref<engine::GameObject> icon_hourGlass;
  bool hasRainbow = false;
  /// The renderers a new skin re-materials (template setting).
  std::vector<engine::Ref<engine::SpriteRenderer>> allRends;
  /// The physics layer the plate was built on for its level; its break effect is that layer's.
  int originLayer = 0;

  /// Builds the plate for its level, then remembers the physics layer it was built on.
  void ResetData(IronMode& ironMode) override;
  /// The markers have been handled since the plate came free.
  bool useBooster = false;
  /// Its lightning burn has given its wood: the burn counts it, not the fall zone.
  bool isBurnt = false;

  /// Board box: a free plate is kept within x = ±10 and below y = 15; below y = -15 it has fallen.
  static constexpr float kBoxX = 10;
  static constexpr float kBoxTop = 15;
  static constexpr float kFloor = -15;

  void DespamObj() override;
  PoolType GetPoolType() const override { return PoolType::Iron; }
  /// Records the plate's pose, velocity, links and fallen flag.
  void AddDataUndo() override;
  /// Puts the plate back as recorded, held still until the next physics switch.
  void UnDo() override;
  /// The hammer's glow on a plate it can hit: a pulse on the plate's own copy of its material.
  void HighlightIron();
  /// Ends the glow.
  void OffHighlighIron();
  /// A screw has left the plate: the lock doors on its other screws test whether they break.
  void CheckZidudLockOnOffRemove();
  /// The plate is burnt away: its ice screws crack, the moving locks and chocolate re-check.
  void RemoveIron();
  /// Gives every renderer of `allRends` the material.
  void UpdateSkin(const std::shared_ptr<engine::Material>& material);
  /// The physics switch once, then `onComplete`.
  void CheckChange(const std::function<void()>& onComplete = {});

  void OnEnable() override;
  void Update() override { CheckChange(); }

 private:
  // The glow's pulse.
  engine::Tween tween;
  // Seconds after a plate comes free that its marker acts.
  static constexpr float kMarkerDelay = 1;
  // The first time the plate comes free: its marker acts once.
  void HandleMarkers();
  void Fallen();
};

}  // namespace game
