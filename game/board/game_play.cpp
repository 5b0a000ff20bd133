/*
 * Runs one step of the board, from loading it to taking its taps. A world tap becomes one set of
 * hits, which first fires plate markers and then goes to the unscrew, drill, first-tap or
 * second-tap handler. The handlers share the lifted screw, the click flag and the block flag, so a
 * lift on one tap is finished by the next. Accepted drives pass through one routine that saves the
 * undo snapshot and raises the move event before touching the board. Unpinning under plates is
 * deferred through a list of tweens, which must be flushed before the board's state is read as
 * whole.
 */
#include "game/board/game_play.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/board/booster_button.h"
#include "game/board/hole.h"
#include "game/board/hole_in_iron.h"
#include "game/board/ice_zidud.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/play_screen.h"
#include "game/board/simple_pool.h"
#include "game/board/undo_manager.h"
#include "game/board/warning_no_move_control.h"
#include "game/board/zidud.h"
#include "game/board/zidud_key.h"
#include "game/board/zidud_lock_iron_drop.h"
#include "game/board/zidud_lock_key.h"
#include "game/board/cache.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/events/win_streak_ingame.h"
#include "game/events/win_streak_manager.h"
#include "game/board/remote_booster_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

// Plates within this distance of a hole cover it.
constexpr float kCoverRadius = 0.1f;
// A drive under plates unpins the old place only after the new one holds.
constexpr float kUnpinDelay = 0.1f;
// Touch and wood-claim effects go back to their pool after this long.
constexpr float kEffectLife = 1;
// Big levels get their own start event from this 1-based level on.
constexpr std::int32_t kBigLevel = 100;
// Only the presence of this key is tested, so the text stored under it does not matter.
constexpr const char* kFirstInGameKey = "FirstInGame";
// Drill probes around the point, every 45 degrees.
constexpr int kDrillProbes = 8;

// The component nearest the tap among those its colliders map to: close
// holes' rings overlap, and the tap means the nearest one.
template <class T>
class Nearest {
 public:
  // The tap is kept because each offered collider is measured from it.
  explicit Nearest(engine::Vec2 tap) : tap_(tap) {}
  void Offer(T* found, const engine::Collider2D& collider) {
    // A collider that maps to no component is skipped and cannot hide a farther one that does.
    if (!found) return;
    const engine::Vec2 d = collider.transform().position().xy() - tap_;
    // Squared distance orders the candidates just as well without a root: offsets 0.3 and 0.4 give
    // 0.25, which loses to 0.16 from a collider 0.4 away.
    const float distance = d.x * d.x + d.y * d.y;
    // The strict comparison keeps the first candidate on a tie, so equal distances follow the
    // query's order.
    if (!nearest_ || distance < best_) {
      nearest_ = found;
      best_ = distance;
    }
  }
  T* get() const { return nearest_; }

 private:
  engine::Vec2 tap_;
  T* nearest_ = nullptr;
  float best_ = 0;
};

// A pooled effect played at a point and returned a second later (real time).
GameUnit* PlayPooledEffect(engine::Context& ctx, PoolType kind, engine::Vec2 at) {
  GameUnit* effect = SimplePool::Spawn(ctx, kind, {at.x, at.y, 0});
  if (!effect) return nullptr;
  if (auto* particles = effect->gameObject().GetComponent<engine::ParticleSystem>()) particles->Play();
  ctx.tweens()
      .DelayedCall(kEffectLife, [effect] {
        // The effect may already have been switched off within that second, and then it must not
        // be despawned again from here.
        if (effect->gameObject().activeSelf()) SimplePool::Despawn(*effect);
      })
      .SetTarget(*effect);
  return effect;
}

}  // namespace

// ---- Set-up ----

Level* GamePlay::CurrentLevel() const {
  // Null until a step is built, and also without a level manager, so callers test the result
  // before using it.
  const LevelManager* manager = levelManager.get();
  return manager ? manager->currentLevel.get() : nullptr;
}

void GamePlay::StopEveryFlashing() {
  if (Level* level = CurrentLevel()) level->FlashingZidud(nullptr);
}

void GamePlay::SetUp() { StartRoutine(ie_setUp()); }

engine::Routine GamePlay::ie_setUp() {
  auto* prefs = context().GetSubsystem<engine::PreferenceStore>();
  if (DataManager::Exists() && prefs && !prefs->Has(kFirstInGameKey)) {
    Analytics().checkpoint_pre_level();
    prefs->SetString(kFirstInGameKey, "done");
  }
  // Each step has its own allowance of boosters bought for an ad.
  if (RemoteBoosterManager* remote = RemoteBoosterManager::instance.get()) remote->ResetBooster();
  if (LevelManager* manager = levelManager.get()) {
    const GameManager* central = GameManager::instance.get();
    if (central && central->isChallenge) manager->LoadLevelChallenge();
    else manager->LoadLevel();
  }
  // Loading may take several frames. The streak check and the start events below wait until the
  // builder reports the step ready, since they concern a built board.
  co_await engine::WaitUntil{CreateLevelManager::StepReady};
  if (WinStreakIngame* streak = winStreakIngame.get()) streak->CheckLightning();
  FirebaseLevelStart();
}

void GamePlay::FirebaseLevelStart() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  AnalyticsService& analytics = Analytics();
  // The saved level counts from zero and the events from one: a saved 99 is sent as "100", the
  // first level that also gets the big-level event.
  const std::string level = std::to_string(data->level + 1);
  const bool step2 = data->isNextLevel;
  const std::string stage = step2 ? "2" : "1";
  const std::string days = std::to_string(data->countDayPlayed);
  analytics.level_start(level, stage, days);
  if (data->level + 1 >= kBigLevel) analytics.level_start_bigLevel(level, stage, days);
  // The checkpoints move on in a daily challenge too, where their event is held back.
  std::int32_t& checkpoint = step2 ? data->cp_start_hard : data->cp_start_norm;
  // Each stage has its own checkpoint, and it moves past the level just reported. With both at 12,
  // the event goes out once and the checkpoint becomes 13, so replaying level 12 sends nothing.
  if (data->level == checkpoint) {
    checkpoint = data->level + 1;
    analytics.checkpoint_start(level, stage);
  }
  // The second step reports its start each time; the first step does so only while the level
  // equals the normal completion checkpoint.
  if (step2 || data->level == data->cp_complete_norm) analytics.level_stage(level, stage, "start");
}

void GamePlay::OnDestroy() {
  if (CreateLevelManager* builder = levelBuilder.get()) builder->DespamAllItem();
}

// ---- Taps ----

bool GamePlay::PlayGated() const {
  // This gate is stricter than blockPlay: a gated tap is dropped whole, while a tap under
  // blockPlay still fires the plate markers.
  const PlayScreen* screen = playScreen.get();
  const WinStreakManager* streak = WinStreakManager::ins.get();
  return (screen && (screen->UsingHammer() || screen->IsBlockPlay())) || (streak && streak->playingStartingBooster);
}

struct GamePlay::TapHits {
  std::vector<Iron*> plates;  // in query order
  Zidud* screw = nullptr;     // the nearest
  Hole* hole = nullptr;       // the nearest
  bool lock = false;
  bool arenaLock = false;
};

void GamePlay::OnEnable() {
  // The handler is registered under this object, which is the key OnDisable uses to remove it.
  if (auto* events = context().GetSubsystem<engine::EventSystem>())
    events->worldTapped.Set(this, [this](const engine::WorldTap& tap) { OnWorldTap(tap.world); });
}

void GamePlay::OnDisable() {
  if (auto* events = context().GetSubsystem<engine::EventSystem>()) events->worldTapped.RemoveAll(this);
}

void GamePlay::OnWorldTap(engine::Vec2 world) {
  if (PlayGated()) return;
  const TapHits hits = HitsAt(world);
  // Markers run before blockPlay is tested because an hourglass marker clears that flag. The same
  // tap then goes on to the mode handlers below, using the hits gathered before the marker fired.
  Markers(hits);
  if (isDeleteZidud) {
    if (!blockPlay) UnscrewTap(hits);
    return;
  }
  if (isDrillHole) {
    if (!blockPlay) DrillTap(world);
    return;
  }
  if (blockPlay) return;
  if (isClick) SecondTap(world, hits);
  else FirstTap(world, hits);
}

void GamePlay::Update() {
  if (!isDrillHole || isDeleteZidud || PlayGated()) return;  // the flags first: the gate looks up three objects
  // Confirmation is polled here, and it waits until both the drilled hole and its backboard mark
  // exist.
  if (isComfirm && holeDrill && holeSquareDrill) ComfirmDrillHole();
}

GamePlay::TapHits GamePlay::HitsAt(engine::Vec2 world) const {
  TapHits hits;
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  if (!physics) return hits;
  Nearest<Zidud> screw(world);
  Nearest<Hole> hole(world);
  // One query covers all the layers, and the loop sorts its results. A mask left at zero, as the
  // arena lock's is by default, adds nothing to the query and never matches.
  const std::uint32_t wanted = ironLayerMask | zidudLayerMask | holeLayerMask | lockLayerMask | ArenaLockLayerMask;
  for (engine::Collider2D* c : physics->OverlapPointAll(world, {wanted, true})) {
    // The layer index becomes a single bit so it can be tested against the masks: layer 3 gives 8.
    const std::uint32_t layer = 1u << c->gameObject().layer();
    if (layer & ironLayerMask)
      if (Iron* plate = Cache::GetIron(*c)) hits.plates.push_back(plate);
    if (layer & zidudLayerMask) screw.Offer(Cache::GetZidud(*c), *c);
    if (layer & holeLayerMask) hole.Offer(Cache::GetHole(*c), *c);
    if (layer & lockLayerMask) hits.lock = true;
    if (layer & ArenaLockLayerMask) hits.arenaLock = true;
  }
  hits.screw = screw.get();
  hits.hole = hole.get();
  return hits;
}

std::vector<Iron*> GamePlay::PlatesAt(engine::Vec2 world) const {
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  std::vector<engine::Collider2D*> hits =
      physics ? physics->OverlapPointAll(world, {ironLayerMask, true}) : std::vector<engine::Collider2D*>{};
  // A stable sort is needed so that plates on the same layer keep the order in which the query
  // returned them.
  std::stable_sort(hits.begin(), hits.end(), [](const engine::Collider2D* a, const engine::Collider2D* b) {
    return a->gameObject().layer() > b->gameObject().layer();
  });
  std::vector<Iron*> plates;
  for (engine::Collider2D* hit : hits)
    if (Iron* plate = Cache::GetIron(*hit)) plates.push_back(plate);
  return plates;
}

bool GamePlay::AnyAtPoint(engine::Vec2 world, std::uint32_t mask) const {
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  // An empty mask answers false without a query.
  return mask && physics && !physics->OverlapPointAll(world, {mask, true}).empty();
}

void GamePlay::PlayTouchEffect(engine::Vec2 at) { PlayPooledEffect(context(), vfx, at); }

void GamePlay::BurnLightning(Iron& plate) {
  Level* level = Level::Instance.get();
  const WinStreakIngame* streak = winStreakIngame.get();
  if (level && streak) StartRoutine(level->BurnSelectedIron(streak->obj_lightning, &plate, 0));
}

void GamePlay::Markers(const TapHits& hits) {
  // A screw without an overlay takes the tap for itself, so plates under the same point keep their
  // markers. A screw marked as overlaid does not shield them.
  if (hits.plates.empty() || (hits.screw && !hits.screw->hasOverLay)) return;
  for (Iron* plate : hits.plates) {
    // Both marker flags are cleared before their effects start, so a further tap on the plate
    // cannot fire them twice.
    if (plate->hasLightning) {
      plate->hasLightning = false;
      BurnLightning(*plate);
    }
    if (plate->hasHourGlass) {
      if (engine::GameObject* tutorial = obj_tutHourGlass.get()) tutorial->SetActive(false);
      blockPlay = false;
      plate->hasHourGlass = false;
      if (WinStreakIngame* streak = winStreakIngame.get()) streak->ClickHourGlass(*plate);
    }
  }
}

void GamePlay::UnscrewTap(const TapHits& hits) {
  Zidud* screw = hits.screw;
  if (!screw || hits.lock) return;
  // A frozen screw that cannot be pulled yet uses up the booster on its ice: the screw stays, the
  // mode ends, the use is spent and a move is counted.
  if (auto* ice = dynamic_cast<IceZidud*>(screw); ice && !ice->CanPullUp()) {
    ice->BreakIce(nullptr);
    EndUnscrewMode();
    EndBoosterUse(true);
    CountMove();
    return;
  }
  if (auto* count = dynamic_cast<ZidudLockIronDrop*>(screw); count && !count->CanPullUp()) {
    count->OnIronDropClaim(1);
    EndUnscrewMode();
    // The claim lowers one lock's count; it spends no unscrew.
    EndBoosterUse(false);
    CountMove();
    return;
  }
  bool keySent = false;
  if (auto* lock = dynamic_cast<ZidudLockKey*>(screw)) {
    if (!lock->CanPullUp()) return;
    // Whether a key leaves is read before BreakKey, because the call changes what is being asked.
    // The result decides below whether a screw that stays still costs a move.
    keySent = lock->HasKey() && lock->hasLockKey;
    lock->BreakKey();
  } else if (auto* keyScrew = dynamic_cast<ZidudKey*>(screw); keyScrew && keyScrew->HasKey()) {
    keySent = true;
    keyScrew->BreakKey();
  }
  if (!screw->canUnZidud) {
    // A key sent by a screw that stays is still a move, and only one.
    if (keySent) CountMove();
    return;
  }
  engine::log::Info("Screwww");
  // The snapshot is taken while the screw is still on its plates and in its hole, so an undo can
  // bring it back.
  if (UndoManager* undo = history.get()) undo->SaveForUndo();
  zidudDelete = screw;
  if (Level* level = CurrentLevel()) level->FlashingZidud(screw);
  OnBoosterStateChanged.Invoke(BoosterChange::UnscrewModeLeft);
  isDeleteZidud = false;
  // Listeners hear of the removal while the screw is still pinned. The unpinning comes next and
  // the freeing of its hole last.
  OnZidudUnscrewed.Invoke(*screw);
  RemoveZidudFromIron(*screw, true);
  DeleteZidud(*screw);
  zidudDelete.reset();
  Haptics().TriggerVibrate();
  CountMove();
  EndBoosterUse(true);
  // The button is refreshed after the unpinning, since it depends on which plates are dynamic.
  SetStatusHammerButton();
}

void GamePlay::EndUnscrewMode() {
  CancelDeleteZidud();
  Haptics().TriggerVibrate();
}

void GamePlay::EndBoosterUse(bool spend) {
  const PlayScreen* screen = playScreen.get();
  if (!screen) return;
  // The stock drops by one only for a use that came from it and is not a revive unscrew. The end
  // of the use is announced either way.
  if (spend && use_tl_unscrew && !screen->UsingReviveUnscrew())
    if (SaveData* data = DataManager::LiveData()) --data->tl_unscrew;
  OnBoosterStateChanged.Invoke(BoosterChange::UnscrewUseEnded);
}

void GamePlay::FirstTap(engine::Vec2 world, const TapHits& hits) {
  PlayTouchEffect(world);
  // The touch effect has already played here, so a swallowed tap still gives the player a visible
  // answer.
  if (hits.arenaLock) return;
  Zidud* screw = hits.screw;
  Hole* hole = hits.hole;
  if (screw && !hits.lock) {
    // An overlaid screw with no hole under the tap counts as covered too. There is then no hole to
    // report, so the tap simply ends.
    if (screw->hasOverLay && (!hole || hole->OverlayBlocked())) return AlertCovered(hole);
    if (!screw->CanPullUp()) return;
    isClick = true;
    screw->PullUpSlowly();
    currentZidud = screw;
    return;
  }
  // Reached when no screw was hit, or when a lock lies over the one that was.
  if (hole && hole->hasAdsHole) {
    currentAdsHole = hole;
    AdsHoleTap();
  }
}

void GamePlay::SecondTap(engine::Vec2 world, const TapHits& hits) {
  if (!currentZidud) return;
  // The selection is closed first, and only the switch to another screw opens it again; the other
  // paths end with nothing waiting for a target.
  isClick = false;
  PlayTouchEffect(world);
  Hole* hole = hits.hole;
  if (!hole || hits.lock) return ResetZidud();
  if (hole->hasAdsHole) {
    currentAdsHole = hole;
    AdsHoleTap();
    // An ad hole that takes nothing must not leave the screw hanging lifted and unselected.
    if (currentZidud && !isClick) ResetZidud();
    return;
  }
  Zidud* own = hole->zidud.get();
  // Each usable hole has a screw object of its own, shown or hidden, and a drive shows the
  // target's object instead of carrying the lifted one across. A hole without one cannot be a
  // target, and tapping the lifted screw's own hole drops it back.
  if (!own || own == currentZidud.get() || !own->CanPullUp()) return ResetZidud();
  if (hole->hasZidud) {
    if (own->hasOverLay && hole->OverlayBlocked()) {
      AlertCovered(hole);
      return ResetZidud();
    }
    // Another screw: the selection switches, no move.
    isClick = true;
    currentZidud->PullDownSlowly();
    own->PullUpSlowly();
    currentZidud = own;
    return;
  }
  // The hole's centre is passed on instead of the tap, so the plate checks do not depend on where
  // inside the hole the player pressed.
  DriveUnderPlates(*hole, hole->transform().position().xy());
}

void GamePlay::AlertCovered(const Hole* hole) {
  if (hole) OnCoveredZidudTapped.Invoke(*hole);
}

void GamePlay::AdsHoleTap() {
  const SaveData* data = DataManager::LiveData();
  // With unlimited tickets the hole opens at once. Otherwise the lifted screw is dropped and the
  // level screen is asked to sell a hole at a stock of 0, or to use one at 1 or more.
  if (data && data->ticketInfinity) return WatchAdsHole();
  const GameConfig* config = GameConfig::instance.get();
  if (!config || !config->isStep) return;
  ResetZidud();
  if (!playScreen || !data) return;
  OnBoosterStateChanged.Invoke(data->tl_punching < 1 ? BoosterChange::AddHoleBuyAsked : BoosterChange::AddHoleUseAsked);
}

void GamePlay::WatchAdsHole() {
  if (Hole* hole = currentAdsHole.get()) {
    // The flag is cleared before the badge returns to its pool, so the next tap treats this as an
    // ordinary hole.
    hole->hasAdsHole = false;
    if (AdsHole* badge = hole->adsHole.get()) SimplePool::Despawn(*badge);
  }
  ResetZidud();
  OnBoosterStateChanged.Invoke(BoosterChange::AdHoleOpened);
}

// ---- Moves ----

void GamePlay::DriveUnderPlates(Hole& hole, engine::Vec2 at) {
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  if (!physics) return ResetZidud();
  std::vector<Iron*> covering;
  for (engine::Collider2D* c : physics->OverlapCircleAll(at, kCoverRadius, {ironLayerMask, true}))
    if (Iron* iron = Cache::GetIron(*c)) covering.push_back(iron);
  if (covering.empty()) {
    CountMove();
    ChangeZidud(hole);
    return;
  }
  const std::vector<engine::Collider2D*> plateHoles = physics->OverlapPointAll(at, {ironHoleLayerMask, true});
  // Every covering plate must have a hole of its own there.
  if (covering.size() != plateHoles.size()) return ResetZidud();
  CountMove();
  // This must come before the loop: it makes the target's screw the current one, and that is the
  // screw the plates are pinned to below.
  ChangeZidud2(hole);
  bool repointed = false;
  for (Iron* iron : covering) {
    engine::log::Info("Chay vong lap");
    for (engine::Collider2D* sprite : plateHoles) {
      // The hole sprites under the point belong to different plates, so each plate passes over
      // those it has no link for.
      if (!iron->GetZidud_Hole(*sprite)) continue;
      iron->ChangeZidud_Hole(hole, *sprite);
      repointed = true;
      // The hole stays a trigger while the plate's link is pointed at it, and the callback then
      // makes it solid.
      iron->CheckChange([&hole] {  // runs within the call
        if (hole.collider) hole.collider->SetIsTrigger(false);
      });
      break;
    }
    if (Zidud* pinned = currentZidud.get())
      if (Zidud_Hole* link = iron->GetZidud_Hole(*pinned)) link->hasZidud = true;
  }
  // With no link pointed at the hole, no callback was handed out, so the hole is made solid here.
  if (!repointed && hole.collider) hole.collider->SetIsTrigger(false);
}

void GamePlay::ChangeZidud(Hole& hole) {
  // Move dereferences both the lifted screw and its hole without testing them, so its callers
  // must.
  if (!currentZidud || !currentZidud->hole) return;
  Move(hole, true);
  if (hole.collider) hole.collider->SetIsTrigger(false);
}

void GamePlay::ChangeZidud2(Hole& hole) {
  if (!currentZidud || !currentZidud->hole) return;
  Move(hole, false);
}

void GamePlay::Move(Hole& target, bool unpinNow) {
  // Both ends are held by reference from the start, because currentZidud is pointed at the
  // target's screw further down.
  Zidud& moving = *currentZidud;
  Hole& source = *moving.hole;
  if (source.hasLockDoor) moving.DisableLockDoor();
  // The snapshot comes before the event and every change to pins or holes, except for the lock
  // door handled just above.
  if (UndoManager* undo = history.get()) undo->SaveForUndo();
  OnChanceZidudDelegate.Invoke(moving);
  isFirstChange = true;
  if (unpinNow) {
    RemoveZidudFromIron();
  } else {
    // The old screw is captured by itself, since currentZidud will mean the new one when the delay
    // ends. The reference is tested then, in case the screw is gone.
    engine::Ref<Zidud> later = &moving;
    AfterMove(kUnpinDelay, [this, later] {
      if (Zidud* screw = later.get()) RemoveZidudFromIron(*screw, true);
    });
  }
  moving.PullDown();
  source.hasZidud = false;
  if (source.collider) source.collider->SetIsTrigger(true);
  // A lock door travels with the screw: the target takes over the source's flag with its door not
  // yet on, and the source loses it.
  target.lockDoorOn = false;
  target.hasLockDoor = source.hasLockDoor;
  source.hasLockDoor = false;
  moving.gameObject().SetActive(false);
  target.hasZidud = true;
  currentZidud = target.zidud;
  if (Zidud* driven = currentZidud.get()) {
    driven->gameObject().SetActive(true);
    // The new screw is put in the raised position first, so the slow pull down shows it sinking
    // into the hole.
    driven->PullUp();
    driven->PullDownSlowly();
    driven->CheckLockDoor(0);
    OnZidudMoved.Invoke(moving, *driven, unpinNow);
  }
  Sound().PlaySound(SOUND_TYPE::ZIDUD_REMOVE);
  Haptics().TriggerVibrate();
  if (LevelManager* manager = levelManager.get()) ++manager->timeHit;
}

void GamePlay::CountMove() {
  ++countMove;
  if (WarningNoMoveControl* watcher = noMoveWatcher.get()) watcher->TurnOffOfferBooster(true);
  SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  // The flag lets this happen once until it is reset elsewhere. With a threshold of 3, moves one
  // and two return here, the third sets the flag and saves, and later moves return again.
  if (!data || !central || data->reduceLifeCountMove || countMove < central->count_move_sub_heart) return;
  data->reduceLifeCountMove = true;
  DataManager::instance->SaveData();
}

void GamePlay::DeleteZidud(Zidud& screw) {
  screw.StopFlashingZidud();
  if (Hole* hole = screw.hole.get()) {
    hole->hasZidud = false;
    // An empty hole's collider goes back to being a trigger, so it no longer holds plates. The
    // hole's own switch check follows, once the hole counts as empty.
    if (hole->collider) hole->collider->SetIsTrigger(true);
    hole->CheckHoleSwitch();
  }
  // The screw is switched off, not destroyed, so listeners of the event below still receive a live
  // object.
  screw.gameObject().SetActive(false);
  OnZidudRemoved.Invoke(screw);
}

void GamePlay::RemoveZidudFromIron(Zidud& screw, bool checkDoors) {
  Level* level = CurrentLevel();
  if (!level) return;
  for (const auto& plate : level->irons)
    if (Iron* iron = plate.get())
      if (Zidud_Hole* link = iron->GetZidud_Hole(screw)) {
        // The link itself stays on the plate and only its occupied flag is cleared. The door check
        // must follow, since it judges the plate without this screw.
        link->hasZidud = false;
        if (checkDoors) iron->CheckZidudLockOnOffRemove();
      }
}

void GamePlay::RemoveZidudFromIron() {
  if (Zidud* screw = currentZidud.get()) RemoveZidudFromIron(*screw);
}

void GamePlay::ResetZidud() {
  if (Zidud* screw = currentZidud.get()) screw->PullDownSlowly();
  currentZidud.reset();
  isClick = false;
  // The sound plays even when no screw was lifted, so callers need not add their own.
  Sound().PlaySound(SOUND_TYPE::ZIDUD_INSERT);
}

void GamePlay::CancelDeleteZidud() {
  StopEveryFlashing();
  // Listeners are told while isDeleteZidud is still set; the flag drops only at the end.
  OnBoosterStateChanged.Invoke(BoosterChange::UnscrewModeLeft);
  zidudDelete.reset();
  isDeleteZidud = false;
}

void GamePlay::ResetZidudDelete() {
  currentZidud.reset();
  StopEveryFlashing();
}

void GamePlay::Btn_win() {
  Level* level = CurrentLevel();
  if (!level) return;
  // The loop works on a copy because each removal raises events, and a listener that changed the
  // level's list would otherwise break the iteration.
  const std::vector<engine::Ref<Zidud>> screws = level->screws;
  for (const auto& ref : screws) {
    Zidud* screw = ref.get();
    if (!screw) continue;
    CancelDeleteZidud();
    RemoveZidudFromIron(*screw);
    DeleteZidud(*screw);
  }
}

// ---- Drill mode ----

void GamePlay::DrillTap(engine::Vec2 world) {
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  if (!physics) return;
  // The new hole needs a clear circle of radiusHole, free of plates and other holes, before the
  // backboard is looked at.
  if (!physics->OverlapCircleAll(world, radiusHole, {ironLayerMask | holeLayerMask, true}).empty()) return;
  // Eight points on the rim must all lie on the backboard, or the hole would hang over its edge.
  // With a radius of 0.2, probe 2 is at 90 degrees, which is 0.2 straight above the tap.
  for (int i = 0; i < kDrillProbes; ++i) {
    const float angle = static_cast<float>(i) * 3.14159265f / 4;
    const engine::Vec2 probe{world.x + radiusHole * std::cos(angle), world.y + radiusHole * std::sin(angle)};
    if (!AnyAtPoint(probe, squareLayer)) return;
  }
  // The first accepted tap creates the hole and its mark, and later ones move that pair, so one
  // hole is being placed at a time.
  if (!holeDrill) DrillHole(world);
  else RemoveDrillHole(world);
}

void GamePlay::DrillHole(engine::Vec2 at) {
  Level* level = CurrentLevel();
  if (!level) return;
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  // The hole is parented to the level and its mark to the backboard, so each follows its own
  // parent.
  engine::GameObject& drilled = context().Instantiate(holeTemplate, &level->transform());
  drilled.transform().SetPosition({at.x, at.y, 0});
  if (Hole* hole = drilled.GetComponent<Hole>()) hole->InitSkin();
  holeDrill = &drilled;
  engine::GameObject& mark = context().Instantiate(holeInSquareTemplate, level->square.get());
  mark.transform().SetPosition({at.x, at.y, 0});
  holeSquareDrill = &mark;
  level->StopFlashingSquare();
  Haptics().TriggerVibrate();
}

void GamePlay::RemoveDrillHole(engine::Vec2 at) {
  if (engine::GameObject* drilled = holeDrill.get()) drilled->transform().SetPosition({at.x, at.y, 0});
  if (engine::GameObject* mark = holeSquareDrill.get()) mark->transform().SetPosition({at.x, at.y, 0});
}

void GamePlay::ComfirmDrillHole() {
  Level* level = CurrentLevel();
  Hole* hole = holeDrill ? holeDrill->GetComponent<Hole>() : nullptr;
  if (level && hole) {
    // Only now is the hole initialised with its level and listed among the level's holes; until
    // then it is just a preview.
    hole->OnInit(*level);
    hole->InitSkin();
    level->holes.emplace_back(hole);
  }
  // The references are dropped without destroying the objects, which stay on the board. Drill mode
  // ends even if the level or hole was missing.
  holeDrill.reset();
  holeSquareDrill.reset();
  isDrillHole = false;
  isComfirm = false;
}

void GamePlay::ResetHoleDrill() {
  // Unlike a confirmation, this destroys both objects. It leaves drill mode on, so a new place can
  // be chosen.
  if (engine::GameObject* drilled = holeDrill.get()) context().Destroy(*drilled);
  if (engine::GameObject* mark = holeSquareDrill.get()) context().Destroy(*mark);
  holeDrill.reset();
  holeSquareDrill.reset();
}

// ---- Undo's side of the board: delayed move effects, the hammer button, the wood-claim effect ----

void GamePlay::AfterMove(float delay, std::function<void()> effect) {
  // Finished effects are pruned on every call, which keeps the list from growing over a long game.
  std::erase_if(moveEffects_, [](const engine::Tween& t) { return !t.IsActive(); });
  moveEffects_.push_back(context().tweens().DelayedCall(delay, std::move(effect)).SetTarget(*this));
}

void GamePlay::FinishMoveEffects() {
  // An effect may start another: take the list first.
  std::vector<engine::Tween> pending = std::move(moveEffects_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly before effects
  // started by the loop are added to it.
  moveEffects_.clear();
  for (engine::Tween& effect : pending) effect.Complete();
}

bool GamePlay::CheckHasDynamicIron() {
  const LevelManager* manager = LevelManager::instance.get();
  const Level* level = manager ? manager->currentLevel.get() : nullptr;
  if (!level) return false;
  return std::any_of(level->irons.begin(), level->irons.end(), [](const engine::Ref<Iron>& ref) {
    const Iron* iron = ref.get();
    const engine::Rigidbody2D* body = iron ? iron->rb.get() : nullptr;
    // Plates flagged as triggers do not count, and neither do those without a body or with one
    // that is not dynamic.
    return body && !iron->isTrigger && body->bodyType() == engine::RigidbodyType2D::Dynamic;
  });
}

void GamePlay::SetStatusHammerButton() {
  if (engine::Button* button = buttonHammer.get()) SetBoosterButton(button, obj_cantHammer.get(), CheckHasDynamicIron());
}

void GamePlay::PlayFXWoodClaim(float x, float y, float /*z: the effect stays in the board's plane*/) {
  constexpr engine::Vec2 kFacing{0, 2};
  if (GameUnit* fx = PlayPooledEffect(context(), vfxWoodClaim, {x, y})) {
    // The angle runs from the effect to the point (0, 2), less 90 because the sprite's up axis is
    // turned and not its right. From (0, 0) that is 90 - 90 = 0, upright; from (2, 2) it is 180 -
    // 90 = 90, pointing left.
    const float degrees = std::atan2(kFacing.y - y, kFacing.x - x) * engine::mathf::kRad2Deg;
    fx->transform().SetRotation(degrees - 90);  // its up axis towards the top of the board
  }
  Sound().PlaySound(SOUND_TYPE::ZIDUD_REMOVE);
  Haptics().TriggerVibrate();
}

}  // namespace game
