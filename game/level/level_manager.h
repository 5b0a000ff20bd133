#pragma once
// Turns the saved level into a level asset (level-id pool, remote swap,
// fallback pool), has the builder build it and holds the built root. It books
// a step's outcome in one explicit list and tells the level screen through
// its events, raised at fixed points of that list.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/util/event.h"
#include "game/core/singleton_component.h"

namespace game {

class Level;
class RangeCheckIron;
class Tutorial;
class ZidudLockKey;
struct SaveData;

/// What a won step was.
enum class StepWin { StepOne, Level, DailyChallenge };

class LevelManager final : public SingletonComponent<LevelManager> {
 public:
  /// Saved level indexes above which a built step 1 runs the element tutorials.
  static constexpr std::int32_t kElementTutorialsAbove = 20;
  /// The built root, or none.
  engine::Ref<Level> currentLevel;
  /// The 0-based asset index being built.
  std::int32_t indexLevel = 0;
  /// Plates of the built step not fallen yet.
  std::int32_t objectLeft = 0;
  /// Screw lifts and drives of the step.
  std::int32_t timeHit = 0;
  bool winLevel = false;
  /// Fallback pool: first index and bound (settings).
  std::int32_t LevelStartPool = 100;
  static constexpr std::int32_t kDefaultMaxLevelCout = 597;
  std::int32_t MaxLevelCout = kDefaultMaxLevelCout;
  /// The fallback pool is in use for this build.
  bool levelLoop = false;
  /// The level screen's no-internet popup, when the scene has one (setting).
  engine::Ref<engine::GameObject> popupNoInternet;
  /// The rainbow look of the special treasure's plates (setting).
  std::shared_ptr<engine::Material> rainbowMat;
  /// The first-level tutorial copied onto the first level's board (setting).
  engine::Ref<Tutorial> tutorial_level1;
  /// The fall zone whose declared wins this books (set by the scene's builder).
  engine::Ref<RangeCheckIron> fallZone;
  /// The step's key screws, filled on first use; the level screen empties it when it builds step 2.
  std::vector<engine::Ref<ZidudLockKey>> allZidudLockKey;
  /// Seconds the level's step 2 has been played, read as it is won (set by the scene builder; none reads 0).
  std::function<std::int32_t()> hardStepSeconds;

  /// A built step became current, its undo history fresh; `tutorials` is false for a daily challenge.
  engine::Event<Level&, bool> OnStepAdopted;
  /// A step was won or lost, before its outcome is booked.
  engine::Event<> OnStepOver;
  /// A won step's bookkeeping reached the hand-over (step 1 after its figures; a level after its save).
  engine::Event<StepWin> OnStepWon;
  /// A won step is fully booked.
  engine::Event<> OnVictoryBooked;
  /// The countdown ran out and the loss is saved.
  engine::Event<> OnStepLost;

  /// The asset index of a saved level and step: pool first, then the swap row.
  static std::int32_t AssetIndex(std::int32_t level, std::int32_t step);
  /// The fallback index for a failed asset index.
  static std::int32_t FallbackIndex(std::int32_t failed, std::int32_t start, std::int32_t max);
  /// Developer check: logs the fallback index of every index from `MaxLevelCout` to 9999.
  void TestLevel() const;
  static constexpr std::int32_t kLastTestedIndex = 9999;

  /// Builds the level the save record says is due.
  void LoadLevel();
  /// The no-internet popup's retry.
  void RetryLoadLevel() { LoadLevel(); }
  /// Builds a given asset index.
  void LoadlevelPool(std::int32_t index);
  /// Builds the daily challenge chosen in the save record.
  void LoadLevelChallenge();
  /// A step was cleared: books the win (daily challenge, step 1 or step 2) and hands over to the level screen.
  void Victory();
  /// The countdown ran out: the attempt is at stake and the lose popup opens.
  void Defeat();
  /// The checkpoint analytics and attribution milestones of a completed level (before it advances).
  void CheckFirebaseCPEnd();
  /// The built step's key screws.
  const std::vector<engine::Ref<ZidudLockKey>>& GetZidudLockKeys();
  /// Adds to `destination` a component of the source's type with the source's settings.
  template <class T>
  static T& CopyComponent(const T& source, engine::GameObject& destination) {
    return destination.AddComponent<T>(source);
  }
  /// Shows or hides the no-internet popup; showing it also taps the haptics.
  void OpenPopupNoInternet(bool show);
  /// Neither the level nor the fallback pool could be loaded: the scene shows the no-internet popup uncovered.
  bool NoLevelLoaded() const { return noLevelLoaded_; }

  void Start() override;

 private:
  void RemoveBuilt();
  // Makes a built level current: its set-up, its plates left and a fresh undo history, then
  // OnStepAdopted.
  void Adopt(Level& level, bool tutorials);
  void TakeBuilt(Level& level, bool tutorials);
  engine::Routine IELoadLevelChallenge();
  void WinDailyChallenge(SaveData& data);
  void WinStepOne(SaveData& data);
  void WinStepTwo(SaveData& data);
  /// The screw treasure gains a point per screw still on the board.
  void AddTreasureScore();

  bool noLevelLoaded_ = false;
};

}  // namespace game
