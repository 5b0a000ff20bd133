#pragma once
// The level builder: loads a level asset by address (online, then the copy
// shipped for offline play), lays one step out into the level root from its
// own pools, reports the root in the middle of the build, and returns every
// object to the pools at the step's end. The special elements are built
// through StepElements, phase by phase in the order kept here.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/util/event.h"
#include "game/board/base_pool.h"
#include "game/board/board_physics.h"
#include "game/core/singleton_component.h"
#include "game/level/level_data.h"
#include "game/level/leve_asset_controller.h"
#include "game/level/plate_overlays.h"
#include "game/level/step_elements.h"

namespace game {

class Hole;
class HoleInIron;
class Iron;
class Key;
class LeveAssetController;
class Level;
class Zidud;

/// A pooled object's template: the prefab copies are built from and its kind.
struct BoardTemplate {
  std::string prefab;
  PoolType kind = PoolType::None;
};

/// One entry of the plate sprite table: a plate drawing's name and its wood tint.
struct SpriteNameModel {
  std::string spriteName;
  engine::Color tint = engine::Color::White();
};

class CreateLevelManager final : public SingletonComponent<CreateLevelManager> {
 public:
  /// Receives the built root, or null when no asset could be loaded.
  using Completion = std::function<void(Level*)>;

  static constexpr const char* ADDRESS_LEVEL_PREFIX = "LevelData_";
  static constexpr const char* ADDRESS_LEVEL_OFFLINE_PREFIX = "LevelData_Ofline_";
  static constexpr const char* ADDRESS_CHALLENGE_PREFIX = "ChallengeLevel_";
  static constexpr const char* PRELOAD_KEY_PREFIX = "PreLoadLevel_";
  /// Indexes per preload block.
  static constexpr std::int32_t kPreloadBlock = 50;

  /// The built step is ready for play.
  bool LoadDataSuccess = false;
  /// The current builder's step is ready for play; false while there is no builder.
  static bool StepReady() { return Exists() && instance->LoadDataSuccess; }

  /// First asset index that may be built (setting).
  std::int32_t LevelActive = 0;
  BoardTemplate levelTemp{"LevelRoot", PoolType::None};
  BoardTemplate IronTemp{"Iron", PoolType::Iron};
  BoardTemplate ZidudTemp{"Zidud", PoolType::Zidud};
  BoardTemplate IceZidudTemp{"IceZidud", PoolType::IceZidud};
  BoardTemplate LockZidudDropTemp{"ZidudLockIronDrop", PoolType::LockZidudDrop};
  BoardTemplate HoleTemp{"Hole", PoolType::Hole};
  BoardTemplate KeyTemp{"Key", PoolType::Key};
  BoardTemplate holeInIron{"HoleInIron", PoolType::HoleInIron};
  BoardTemplate holeInBoard{"HoleInBoard", PoolType::HoleInBoard};
  /// The free bombs' templates by kind (their prefabs are settings: the elements register them).
  BoardTemplate BoomTimeTemp{{}, PoolType::BoomTime};
  BoardTemplate BoomMoveTemp{{}, PoolType::BoomMove};
  /// The scene's special elements and overlay plates (set by the Game scene's builder each time it
  /// builds the scene, since this builder outlives it; without them a step has no special elements).
  engine::Ref<StepElements> stepElements;
  engine::Ref<PlateOverlays> plateOverlays;
  /// A step's data is read and its build starts (not for a daily challenge).
  engine::Event<const StageLevelModel&> OnStepLoading;
  /// The plate sprite table (setting).
  std::vector<SpriteNameModel> spriteNameDataAsset;
  /// Plate materials by depth layer (setting).
  std::vector<std::shared_ptr<engine::Material>> ironMaterials;
  /// Backboard scale at enlargement 0 (setting).
  engine::Vec3 SquareScale{0.6f, 0.7f, 1};
  /// Layers of the plate-rope pass: holes and rope segments (setting).
  std::uint32_t ropeLayer = board_physics::kRopePassMask;
  /// Number of challenge assets (setting).
  std::int32_t maxChallengeLevel = 14;
  std::int32_t levelVersion = -1;
  std::int64_t timestampLevel = 0;
  std::string levelItems = "Normal";

  // Level manager side.
  bool CheckLoadLevel(std::int32_t level) const { return level >= LevelActive; }
  /// The challenge asset of a day index; never negative.
  std::int32_t CheckChallengeLevel(std::int32_t level) const;
  /// Builds step 1 or 2 of an asset index once the previous step is torn down.
  void CreateNewLevel(std::int32_t level, std::int32_t step, Completion completion);
  /// Builds step 1 of a challenge asset.
  void CreateChallengeLevel(std::int32_t level, Completion completion);

  // Loading side.
  /// The main-path chain: online, then offline; the preload after it.
  void OnCreateNewLevel(std::int32_t level, std::int32_t step, Completion completion);
  /// Loads prefix + level and builds the step, or runs `onFail`.
  void LoadNormal(std::int32_t level, std::int32_t step, const std::string& prefix, Completion completion,
                  std::function<void()> onFail);
  /// Loads prefix + level and hands it over (null when none came).
  void GetLevelAsset(const std::string& prefix, std::int32_t level,
                     std::function<void(std::shared_ptr<const LevelGameModel>)> onLoaded);
  /// Loads the level 50 ahead once per block of 50, on even indexes.
  void PreLoadLevel(std::int32_t level);
  /// Builds step 1 or 2 of a loaded and checked level record.
  void Build(const LevelGameModel& asset, std::int32_t step, Completion completion);

  // Tear-down and pools.
  /// Ends the step: every pooled object back, the root emptied.
  void DespamAllItem();
  /// Takes a board key back once it has opened its lock.
  void DespamKey(Key& key);
  Zidud& GetZidud(PoolType kind);
  Hole& GetHole();
  HoleInIron& GetHoleInIron(engine::Vec3 position);
  /// A mark on the backboard at a world position.
  void PlaceMark(engine::Transform& board, engine::Vec3 position);
  /// The material of a depth layer (entry 0 outside the table).
  std::shared_ptr<engine::Material> GetMaterial(std::int32_t layer) const;
  /// The plate drawing of a table name for this outline; empty when the table lacks the name.
  std::string GetSprite(const std::string& spriteName, const std::vector<engine::Vec2>& outline);

  /// Objects taken since the last tear-down.
  const std::vector<engine::Ref<BasePool>>& GetPoolActive() const { return PoolActive; }
  /// A data-built step is present.
  bool CanActive() const { return m_Active; }
  /// The root, once made.
  LeveAssetController* levelRoot() const { return levelCtr.get(); }

  void Start() override;

 private:
  template <class T>
  T& SpamItem(const BoardTemplate& tmpl, engine::Transform* parent);
  void DespamItem(BasePool& item);
  engine::Routine WaitAndLoad(std::int32_t level, std::int32_t step, Completion completion);
  engine::Routine WaitAndLoadChallenge(std::int32_t level, Completion completion);
  engine::Routine IEInitItemLevel(StageLevelModel model, Completion completion);
  engine::Routine IEInitHoles(const StageLevelModel& model, bool hasRope);
  // Rope segments lying over a screw stop taking part in collisions.
  void LetRopesPassScrews(LeveAssetController& root);
  void StartBuild(const StageLevelModel& model, float enlargement, Completion completion);
  LeveAssetController& Root();
  void DestroyKeyScrews();

  engine::Ref<LeveAssetController> levelCtr;
  std::map<PoolType, std::deque<engine::Ref<BasePool>>> PoolDatas;
  std::vector<engine::Ref<BasePool>> PoolActive;
  std::map<std::string, std::string> m_IronSprite;
  std::optional<std::string> levelItemBuilder;
  bool m_Active = false;
};

}  // namespace game
