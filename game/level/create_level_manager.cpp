/*
 * Turns a level file into a playable step: it loads and checks the data, then spawns plates,
 * ropes, holes, overlays and bombs over several frames, and hands the finished root to the
 * caller's completion. Objects come from pools: PoolActive lists what is on the board, and
 * PoolDatas keeps a queue of switched-off objects for each kind. A new level waits until
 * PoolActive is empty, so the old board must be cleared with DespamAllItem or the build never
 * starts. A main level that cannot be loaded is tried again under the offline prefix, and a null
 * root reports that both failed.
 */
#include "game/level/create_level_manager.h"

#include <algorithm>
#include <functional>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/material.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sprite_registry.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/board/board_sprites.h"
#include "game/board/cam_control.h"
#include "game/board/hole.h"
#include "game/board/hole_in_iron.h"
#include "game/board/iron.h"
#include "game/board/key.h"
#include "game/board/zidud.h"
#include "game/board/zidud_key.h"
#include "game/board/zidud_lock_key.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/level/leve_asset_controller.h"
#include "game/level/level_data_check.h"
#include "game/level/level_item_manager.h"
#include "game/level/level_manager.h"
#include "game/level/load_data_addressable.h"
#include "game/level/remote_hole_config.h"
#include "game/level/step_extent.h"

namespace game {
namespace {

constexpr float kMainPathCap = 0.6f;
constexpr float kMainPathCapped = 0.5f;
constexpr float kMarkScale = 0.2967998f;

bool StepTwoDue() {
  const SaveData* data = DataManager::LiveData();
  return data && data->isNextLevel;
}

}  // namespace

void CreateLevelManager::Start() {
  m_Active = false;
  PoolActive.clear();
  PoolDatas.clear();
}

// Wraps a level into 0 to maxChallengeLevel - 1. With a maximum of 10, level 23 gives 3, level 10
// gives 0 and level -3 gives 7, because the remainder of a negative number is negative in C++.
// With no maximum set the result is 0.
std::int32_t CreateLevelManager::CheckChallengeLevel(std::int32_t level) const {
  if (maxChallengeLevel <= 0) return 0;
  const std::int32_t r = level % maxChallengeLevel;
  return r < 0 ? r + maxChallengeLevel : r;
}

// ---- Pools ----

template <class T>
T& CreateLevelManager::SpamItem(const BoardTemplate& tmpl, engine::Transform* parent) {
  // Indexing creates the queue on the first spawn of a kind. DespamItem relies on that: it does
  // not queue an object whose kind has no entry.
  auto& queue = PoolDatas[tmpl.kind];
  T* item = nullptr;
  // Entries whose object has been destroyed, or is of another type, are dropped for good on the
  // way to a usable one.
  while (!item && !queue.empty()) {
    item = dynamic_cast<T*>(queue.front().get());
    queue.pop_front();
  }
  if (item) {
    // A reused object keeps its old parent and state, since `parent` counts only for a new one.
    // Callers must therefore set every field and position they depend on.
    item->gameObject().SetActive(true);
  } else {
    engine::GameObject& made = context().Instantiate(tmpl.prefab, parent);
    made.SetName(made.name() + "_" + std::to_string(PoolActive.size()));
    item = made.GetComponent<T>();
  }
  PoolActive.emplace_back(item);
  return *item;
}

// Switches the object off and queues it under its own kind. It does not touch PoolActive; the
// callers take the object out of that list themselves.
void CreateLevelManager::DespamItem(BasePool& item) {
  auto queue = PoolDatas.find(item.GetPoolType());
  item.gameObject().SetActive(false);
  if (queue == PoolDatas.end()) return;
  engine::Vec3 p = item.transform().localPosition();
  item.transform().SetLocalPosition({p.x, p.y, 0});
  queue->second.emplace_back(&item);
}

void CreateLevelManager::DespamKey(Key& key) {
  // Taking the key out of PoolActive keeps DespamAllItem from returning it a second time when the
  // board is cleared.
  auto it = std::find_if(PoolActive.begin(), PoolActive.end(), [&](const auto& r) { return r.get() == &key; });
  if (it != PoolActive.end()) {
    PoolActive.erase(it);
    key.DespamObj();
  }
  DespamItem(key);
}

void CreateLevelManager::DespamAllItem() {
  if (StepElements* elements = stepElements.get()) elements->ClearStep();
  // Must come before the loop, which would otherwise put the key and lock screws back into the
  // pools, and before ResetLevel, as it finds them through the root's screw list.
  DestroyKeyScrews();
  while (!PoolActive.empty()) {
    BasePool* item = PoolActive.front().get();
    // The entry is removed before the object's own clean-up runs, and the front is read afresh on
    // each pass, so that clean-up may itself change PoolActive.
    PoolActive.erase(PoolActive.begin());
    if (!item) continue;
    item->DespamObj();
    DespamItem(*item);
  }
  if (LeveAssetController* root = levelCtr.get()) {
    root->ResetLevel();
    if (auto* manager = LevelManager::instance.get()) manager->currentLevel.reset();
  }
  m_Active = false;
}

// Any kind other than the two tested here gets the plain screw template.
Zidud& CreateLevelManager::GetZidud(PoolType kind) {
  if (kind == PoolType::IceZidud) return SpamItem<Zidud>(IceZidudTemp, &Root().transform());
  if (kind == PoolType::LockZidudDrop) return SpamItem<Zidud>(LockZidudDropTemp, &Root().transform());
  return SpamItem<Zidud>(ZidudTemp, &Root().transform());
}

void CreateLevelManager::DestroyKeyScrews() {
  LeveAssetController* root = levelCtr.get();
  if (!root) return;
  // Key and lock screws keep their spent keys and counts: never handed to another step.
  for (const auto& ref : root->screws)
    if (Zidud* screw = ref.get(); screw && (dynamic_cast<ZidudKey*>(screw) || dynamic_cast<ZidudLockKey*>(screw)))
      context().Destroy(screw->gameObject());
}

Hole& CreateLevelManager::GetHole() { return SpamItem<Hole>(HoleTemp, nullptr); }

HoleInIron& CreateLevelManager::GetHoleInIron(engine::Vec3 position) {
  HoleInIron& sprite = SpamItem<HoleInIron>(holeInIron, nullptr);
  sprite.transform().SetPosition(position);
  return sprite;
}

void CreateLevelManager::PlaceMark(engine::Transform& board, engine::Vec3 position) {
  auto& mark = SpamItem<HoleInBoardController>(holeInBoard, &board);
  engine::Transform& t = mark.transform();
  // Without a parent the local scale is the scale in the world, so the mark gets the same size
  // however much the board is enlarged. It goes back under the board once its place and scale are
  // set.
  t.SetParent(nullptr, true);
  t.SetPosition({position.x, position.y, 0});
  t.SetLocalScale({kMarkScale, kMarkScale, 1});
  t.SetParent(&board, true);
  t.SetAsLastSibling();
}

std::shared_ptr<engine::Material> CreateLevelManager::GetMaterial(std::int32_t layer) const {
  if (ironMaterials.empty()) return nullptr;
  const auto i = static_cast<std::size_t>(layer - 1);
  // Layers count from 1 and anything out of range takes the first material. With three materials,
  // layer 3 takes index 2, while layers 4, 1 and 0 take index 0. The signed test comes first
  // because a negative index turns into a huge number when cast.
  return layer - 1 >= 1 && i < ironMaterials.size() ? ironMaterials[i] : ironMaterials[0];
}

std::string CreateLevelManager::GetSprite(const std::string& spriteName, const std::vector<engine::Vec2>& outline) {
  auto entry = std::find_if(spriteNameDataAsset.begin(), spriteNameDataAsset.end(),
                            [&](const SpriteNameModel& m) { return m.spriteName == spriteName; });
  // A sprite name that is not in the asset list gives an empty string, and nothing is drawn or
  // cached.
  if (entry == spriteNameDataAsset.end()) return {};
  // One drawing per outline, made once and kept.
  std::string key = spriteName;
  // The key holds the points in order, rounded to three decimals, so outlines that differ by less
  // than the rounding share one drawing, while the same points in another order get their own.
  for (const engine::Vec2& p : outline) key += fmt::format("|{:.3f},{:.3f}", p.x, p.y);
  auto cached = m_IronSprite.find(key);
  if (cached != m_IronSprite.end()) return cached->second;
  // The cache size serves as a running number, which keeps names unique as long as entries are not
  // removed from m_IronSprite.
  std::string name = "plate:" + spriteName + ":" + std::to_string(m_IronSprite.size());
  if (auto* renderer = context().GetSubsystem<engine::Renderer2D>())
    RegisterPlate(renderer->sprites(), name, spriteName, outline);
  m_IronSprite.emplace(std::move(key), name);
  return name;
}

// The root is made on first use and then kept from level to level; it is made anew if it has been
// destroyed.
LeveAssetController& CreateLevelManager::Root() {
  if (!levelCtr) {
    engine::GameObject& made = context().Instantiate(levelTemp.prefab, &transform());
    levelCtr = made.GetComponent<LeveAssetController>();
  }
  return *levelCtr;
}

// ---- Loading ----

void CreateLevelManager::CreateNewLevel(std::int32_t level, std::int32_t step, Completion completion) {
  // Clears what the last level left, so these values describe no level until Build fills them in.
  levelVersion = -1;
  timestampLevel = 0;
  levelItems = "Normal";
  LoadDataSuccess = false;
  StartRoutine(WaitAndLoad(level, step, std::move(completion)));
}

engine::Routine CreateLevelManager::WaitAndLoad(std::int32_t level, std::int32_t step, Completion completion) {
  while (!PoolActive.empty()) co_await engine::NextFrame{};
  // The caller's completion runs first and may destroy this builder, so the preload goes through a
  // reference that is checked afterwards. It is tried after a failed load too.
  engine::Ref<CreateLevelManager> self = this;
  OnCreateNewLevel(level, step, [self, level, completion](Level* root) {
    if (completion) completion(root);
    if (CreateLevelManager* builder = self.get()) builder->PreLoadLevel(level);
  });
}

// Tries the normal prefix and then the offline one. The completion gets a null root only after
// both have failed, and each attempt reports a missing file and a refused one alike.
void CreateLevelManager::OnCreateNewLevel(std::int32_t level, std::int32_t step, Completion completion) {
  LoadDataSuccess = false;
  Analytics().AppsflyerLoadingData();
  // The failure road runs from LoadNormal's callback, which is bound to this builder.
  LoadNormal(level, step, ADDRESS_LEVEL_PREFIX, completion, [this, level, step, completion] {
    Analytics().AppsflyerLoadDataFail();
    LoadNormal(level, step, ADDRESS_LEVEL_OFFLINE_PREFIX, completion, [completion] {
      if (completion) completion(nullptr);
    });
  });
}

void CreateLevelManager::LoadNormal(std::int32_t level, std::int32_t step, const std::string& prefix,
                                    Completion completion, std::function<void()> onFail) {
  GetLevelAsset(prefix, level,
                engine::BoundTo(*this, [this, step, completion, onFail](std::shared_ptr<const LevelGameModel> asset) {
                  if (!asset) {
                    if (onFail) onFail();
                    return;
                  }
                  Build(*asset, step, completion);
                }));
}

void CreateLevelManager::GetLevelAsset(const std::string& prefix, std::int32_t level,
                                       std::function<void(std::shared_ptr<const LevelGameModel>)> onLoaded) {
  std::string address = prefix + std::to_string(level);
  // A level that breaks the format's rules is refused whole, as a missing one is.
  auto checked = [address, onLoaded = std::move(onLoaded)](std::shared_ptr<const LevelGameModel> asset) {
    if (asset)
      if (const std::optional<std::string> fault = CheckLevelData(*asset)) {
        engine::log::Error("Level file {} is refused: {}", address, *fault);
        // From here on a refused file looks like a missing one: the main road moves on to the
        // offline prefix, and a challenge reports null.
        asset = nullptr;
      }
    if (onLoaded) onLoaded(std::move(asset));
  };
  LoadDataAddressable::GeAssetDataDataByName<LevelGameModel>(context(), address, {std::move(checked)});
}

void CreateLevelManager::PreLoadLevel(std::int32_t level) {
  // Levels are grouped in blocks numbered from 1, with one stored flag each. If kPreloadBlock were
  // 10, level 24 would belong to block 3 and ask for level 34.
  const std::int32_t block = level / kPreloadBlock + 1;
  engine::log::Debug("PreLoadLevel - Index :{}", block);
  auto* prefs = context().GetSubsystem<engine::PreferenceStore>();
  const std::string key = PRELOAD_KEY_PREFIX + std::to_string(block);
  // Only an even level starts a preload, and only while its block has no flag.
  if (!prefs || prefs->Has(key) || level % 2 != 0) return;
  GetLevelAsset(ADDRESS_LEVEL_PREFIX, level + kPreloadBlock,
                engine::BoundTo(*this, [this, key, block](std::shared_ptr<const LevelGameModel>) {
                  engine::log::Debug("PreLoadLevel ok - Index :{}", block);
                  if (auto* store = context().GetSubsystem<engine::PreferenceStore>()) {
                    // Saved once the load has answered, so later runs do not ask for this block
                    // again.
                    store->SetInt(key, 1);
                    store->Save();
                  }
                }));
}

void CreateLevelManager::CreateChallengeLevel(std::int32_t level, Completion completion) {
  StartRoutine(WaitAndLoadChallenge(level, std::move(completion)));
}

// Waits for an empty board as the main road does, but has no offline attempt, uses just the first
// step, and leaves the camera and OnStepLoading alone.
engine::Routine CreateLevelManager::WaitAndLoadChallenge(std::int32_t level, Completion completion) {
  LoadDataSuccess = false;
  while (!PoolActive.empty()) co_await engine::NextFrame{};
  GetLevelAsset(ADDRESS_CHALLENGE_PREFIX, level,
                engine::BoundTo(*this, [this, completion](std::shared_ptr<const LevelGameModel> asset) {
                  if (!asset) {
                    if (completion) completion(nullptr);
                    return;
                  }
                  m_Active = true;
                  StageLevelModel model = asset->step1;
                  // A plain clamp, unlike the main road: 0.7 becomes 0.6 here.
                  model.boardIncreaseSize = std::min(model.boardIncreaseSize, kMainPathCap);
                  StartBuild(model, model.boardIncreaseSize, completion);
                }));
}

// ---- Building ----

void CreateLevelManager::Build(const LevelGameModel& asset, std::int32_t step, Completion completion) {
  Analytics().AppsflyerLoadedData();
  levelVersion = asset.levelVersion;
  timestampLevel = asset.timestampLevel;
  m_Active = true;
  // The step is a copy, so the size can be changed without touching the loaded asset.
  StageLevelModel model = asset.GetDataStep(step);
  // Oversized steps drop below the cap instead of stopping at it: 0.7 becomes 0.5, while 0.6 and
  // 0.55 stay as they are. The camera and the board both use the resulting value.
  if (model.boardIncreaseSize > kMainPathCap) model.boardIncreaseSize = kMainPathCapped;
  if (CamControl* cam = CamControl::instance.get()) cam->CheckCam(model.boardIncreaseSize, step == 2, StepExtent(model));
  OnStepLoading.Invoke(model);
  // Must be set before StartBuild, because the build routine appends the item kinds it finds to
  // this text.
  levelItemBuilder = model.GetLeveItems();
  StartBuild(model, model.boardIncreaseSize, std::move(completion));
}

void CreateLevelManager::StartBuild(const StageLevelModel& model, float enlargement, Completion completion) {
  LeveAssetController& root = Root();
  if (StepElements* elements = stepElements.get()) elements->ResetOverlays();
  root.plateOverlays = plateOverlays;
  root.templateId = model.templateId;
  root.SetStageLevelModel(model);
  root.boardIncreaseSize = enlargement;
  // Scaled from the fixed SquareScale and not from the current scale, so repeated builds do not
  // add up. An enlargement of 0.5 makes the board 1.5 times its base size.
  if (engine::Transform* board = root.square.get())
    board->SetLocalScale({(1 + enlargement) * SquareScale.x, (1 + enlargement) * SquareScale.y,
                          (1 + enlargement) * SquareScale.z});
  StartRoutine(IEInitItemLevel(model, std::move(completion)));
}

// Takes the model by value because the routine outlives the caller's local copy. IEInitHoles can
// borrow it by reference, as this routine awaits it and keeps the model alive meanwhile.
engine::Routine CreateLevelManager::IEInitItemLevel(StageLevelModel model, Completion completion) {
  LeveAssetController& root = *levelCtr;
  bool hasBoomTime = false, hasBoomMove = false;
  root.irons.clear();
  for (IronMode& mode : model.ironModes) {
    Iron& plate = SpamItem<Iron>(IronTemp, &root.transform());
    plate.ResetData(mode);
    root.irons.emplace_back(&plate);
  }
  root.numberIron = static_cast<std::int32_t>(root.irons.size());

  bool hasRope = false;
  for (const ItemRopeModel& rope : model.itemRopeModels) {
    Iron* first = nullptr;
    Iron* last = nullptr;
    for (const auto& ref : root.irons) {
      Iron* plate = ref.get();
      if (!plate) continue;
      // Each end takes the first plate with its id, and both ends may find the same plate.
      if (!first && plate->ID == rope.FirstSegment.ironHingeId) first = plate;
      if (!last && plate->ID == rope.LastSegment.ironHingeId) last = plate;
    }
    StepElements* elements = stepElements.get();
    // A rope is left out when either plate or its body is missing; the rest of the step is still
    // built. hasRope starts false and is passed to TiePlates, the one place that can raise it.
    if (!first || !last || !first->rb || !last->rb || !elements) continue;
    engine::Routine building = elements->TiePlates(root.transform(), rope.FirstSegment.position.ToVec3(),
                                                   rope.LastSegment.position.ToVec3(), *first->rb, *last->rb, hasRope);
    co_await std::move(building);
  }
  co_await engine::WaitSeconds{0.25f};
  // Looks at the records and not at hasRope, so a step whose ropes were all left out still waits
  // the full half second.
  if (!model.itemRopeModels.empty()) co_await engine::WaitSeconds{0.25f};

  co_await IEInitHoles(model, hasRope);

  for (const IronOverlayModel& overlay : model.ironOverlayModels) {
    Iron* top = nullptr;
    for (const auto& ref : root.irons)
      if (Iron* plate = ref.get(); plate && plate->ID == overlay.ironId) {
        top = plate;
        break;
      }
    StepElements* elements = stepElements.get();
    if (!top || !elements) continue;
    // Overlays are built after the holes because they look them up by id. A hole that the remote
    // list removed is not found and is simply absent from the covered set.
    std::vector<engine::Ref<Hole>> covered;
    for (std::int32_t id : overlay.holeId)
      for (const auto& ref : root.holes)
        if (Hole* hole = ref.get(); hole && hole->ID == id) {
          covered.emplace_back(hole);
          break;
        }
    elements->AddOverlay(*top, std::move(covered));
  }
  co_await engine::WaitSeconds{0.25f};

  for (const ItemBoomModel& record : model.itemBoomModels) {
    const BoomType type = record.type();
    if (type != BoomType::Timer && type != BoomType::Move) {
      engine::log::Warning("itemBoomModels: bomb {} has no kind {}; skipped", record.id, record.boomType);
      continue;
    }
    (type == BoomType::Move ? hasBoomMove : hasBoomTime) = true;
    if (StepElements* elements = stepElements.get())
      elements->SetUpBomb(SpamItem<BasePool>(type == BoomType::Move ? BoomMoveTemp : BoomTimeTemp, &root.transform()),
                          record);
  }
  bool hasIce = false, hasLockNumb = false, hasLockKey = false;
  // Read from the records, so a hole that the remote list removed still counts towards the level's
  // item kinds.
  for (const HoleModel& hole : model.holeModels) {
    hasIce |= hole.hasIce;
    hasLockNumb |= hole.hasLockNumbZidud && hole.numbLockIron >= 1;
    hasLockKey |= hole.zidudPoolType >= 23 && (hole.hasKey || hole.hasLockKey);
  }
  if (levelItemBuilder) {
    const std::pair<bool, LevelType> kinds[] = {{hasBoomMove, LevelType::ItemBomb_Move},
                                                {hasBoomTime, LevelType::ItemBomb_Time},
                                                {hasIce, LevelType::ItemIceZidud},
                                                {hasLockKey, LevelType::ItemLockKey},
                                                {hasLockNumb, LevelType::ItemLockNumb}};
    // Adds each kind that is present, in table order, with a comma after every name. A step with a
    // move bomb and ice adds two names and two commas; if the text is still empty, the level
    // counts as "Normal".
    for (const auto& [present, kind] : kinds)
      if (present) *levelItemBuilder += std::string(LevelTypeName(kind)) + ",";
    levelItems = levelItemBuilder->empty() ? "Normal" : *levelItemBuilder;
    engine::log::Debug("levelItems  =>>>{}", levelItems);
  }

  // The caller gets the root before the state turns to GAMEPLAY and before BuildAfterHandOver
  // runs, so the completion must not count on anything that last stage adds.
  if (completion) completion(&root);
  if (GameManager* central = GameManager::instance.get()) central->ChangeState(GameState::GAMEPLAY);
  if (StepElements* elements = stepElements.get()) {
    engine::Routine building = elements->BuildAfterHandOver(model, root);
    co_await std::move(building);
  }
}

engine::Routine CreateLevelManager::IEInitHoles(const StageLevelModel& model, bool hasRope) {
  co_await engine::EndOfFrame{};
  LeveAssetController& root = *levelCtr;
  // Keys are spawned before the holes so that the hole loop can link each one to its hole. If two
  // keys name the same hole, emplace keeps the first.
  std::map<std::int32_t, Key*> keyByHole;
  for (const KeyModel& record : model.keyModels) {
    Key& key = SpamItem<Key>(KeyTemp, &root.transform());
    key.transform().SetPosition(record.transModel.position.ToVec3());
    key.transform().SetLocalScale(record.transModel.localScale.ToVec3());
    key.transform().SetLocalRotation(record.transModel.rotation.z);
    keyByHole.emplace(record.holeId, &key);
    root.keys.emplace_back(&key);
  }
  std::vector<std::int32_t> skip;
  // The entries are compared with hole ids below, not with positions in the list. The lookup uses
  // the design id and the step, 2 when the save says the second step is due and 1 otherwise.
  if (const RmoteConfigHoleManager* remote = RmoteConfigHoleManager::instance.get())
    if (auto record = remote->GetRemoteHole(root.templateId, StepTwoDue() ? 2 : 1)) skip = record->remoteHoleIndex;
  int i = -1;
  for (const HoleModel& record : model.holeModels) {
    // Counts removed holes too, so the number in a hole's name is its place in the records: with
    // the second of three removed, the last is still 2.
    ++i;
    if (std::find(skip.begin(), skip.end(), record.id) != skip.end()) continue;
    Hole& hole = SpamItem<Hole>(HoleTemp, &root.transform());
    // The hole may come from the pool with links from an earlier step, so they are cleared here
    // and the flags below are all written, false ones included.
    hole.zidud.reset();
    hole.loc.reset();
    hole.adsHole.reset();
    hole.ID = record.id;
    hole.iceUnlockNumber = record.iceUnlockNuber;
    hole.hasLockNumbZidud = record.hasLockNumbZidud;
    hole.numbLockIron = record.numbLockIron;
    hole.hasKey = record.hasKey;
    hole.zidudPoolType = static_cast<PoolType>(record.zidudPoolType);
    hole.hasAdsHole = record.hasAdsHole;
    hole.hasIce = record.hasIce;
    hole.hasZidud = record.hasZidud;
    hole.hasLock = record.hasLock;
    hole.hasLockKey = record.hasLockKey;
    hole.hasLockDoor = record.hasLockDoor;
    hole.lockDoorOn = record.lockDoorOn;
    // The on/off holes need both their own record and the level item; without the manager they are
    // built as ordinary holes.
    const bool holeSwitchOn = LevelItemManager::Exists() && LevelItemManager::instance->CheckLevelItem(LevelType::HoleSwitch);
    hole.hasLockHoleOnOff = holeSwitchOn && record.hasLockHoleOnOff;
    hole.lockHoleOn = holeSwitchOn && record.lockHoleOn;
    const engine::Vec3 at = record.transModel.position.ToVec3();
    hole.transform().SetPosition(at);
    // The recorded position is in world space; only the depth is then flattened, relative to the
    // root.
    const engine::Vec3 local = hole.transform().localPosition();
    hole.transform().SetLocalPosition({local.x, local.y, 0});
    hole.transform().SetLocalScale(record.transModel.localScale.ToVec3());
    root.holes.emplace_back(&hole);
    if (engine::Transform* board = root.square.get()) PlaceMark(*board, at);
    if (auto key = keyByHole.find(record.id); key != keyByHole.end()) key->second->hole = &hole;
    hole.gameObject().SetName(record.hasLock      ? std::string("Hole Lock")
                              : record.hasZidud   ? "Hole Zidud" + std::to_string(i)
                              : record.hasAdsHole ? std::string("Hole lock key")
                                                  : "Hole Normal" + std::to_string(i));
  }
  if (hasRope) {
    // Needs the ropes tied and the holes in place, since it works from the overlaps between their
    // colliders.
    LetRopesPassScrews(root);
    co_await engine::WaitSeconds{0.25f};
  }
  co_await engine::EndOfFrame{};
}

// Turns every rope collider that overlaps a screw's hole into a trigger, so it no longer collides
// with what it touches. Holes without a screw are skipped, and the tag check leaves other objects
// on the rope layer solid.
void CreateLevelManager::LetRopesPassScrews(LeveAssetController& root) {
  auto* physics = context().GetSubsystem<engine::Physics2D>();
  if (!physics) return;
  for (const auto& ref : root.holes) {
    const Hole* hole = ref.get();
    const engine::Collider2D* around = hole && hole->hasZidud ? hole->collider.get() : nullptr;
    if (!around) continue;
    for (engine::Collider2D* found : physics->OverlapCollider(*around, {ropeLayer, false}))
      if (found->gameObject().tag() == "Rope") found->SetIsTrigger(true);
  }
}

}  // namespace game
