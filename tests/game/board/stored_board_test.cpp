// A board stored whole as one object: its root finds its holes and plates,
// marks the backboard, applies the remote hole changes by position, pins the
// plates to the screws through them and puts the game in play. And the root's
// dead-end test over its free holes.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/core/game_manager.h"
#include "game/level/remote_hole_config.h"
#include "game/level/remote_hole_controller.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {
namespace {

constexpr int kDesign = 40;
// Below the data-built step, so that its plates never answer the stored board's queries, and inside
// the board's box, which would pull a loose plate back in.
constexpr float kAway = -3, kBelow = -3;

class StoredBoardTest : public BoardControllerTest {
 protected:
  // Six holes in a row at y = 0 (screws in the first four), a plate over holes 0 and 1,
  // a backboard with its two first children and no marks yet.
  game::Level& StoreBoard() {
    Play(OneScrewStep());
    ctx().CreateGameObject("GameManager").AddComponent<game::GameManager>();
    engine::GameObject& go = ctx().CreateGameObject("StoredBoard");
    go.transform().SetPosition({kAway, kBelow, 0});
    game::Level& stored = go.AddComponent<game::Level>();
    stored.templateId = kDesign;
    engine::GameObject& square = ctx().CreateGameObject("Square", &go.transform());
    for (const char* name : {"Frame", "Shade"}) ctx().CreateGameObject(name, &square.transform());
    stored.square = &square.transform();
    for (int i = 0; i < 6; ++i) {
      auto* hole = ctx().Instantiate("Hole", &go.transform()).GetComponent<game::Hole>();
      hole->ID = i;
      hole->hasZidud = i < 4;
      hole->transform().SetLocalPosition({1.2f * static_cast<float>(i), 0, 0});
      made.push_back(hole);
    }
    auto* plate = ctx().Instantiate("Iron", &go.transform()).GetComponent<game::Iron>();
    game::IronMode mode = PlateAt(9, kAway + 0.6f, kBelow, 2.4f, 1, 1);
    plate->ResetData(mode);
    FindParts(stored);
    app().step();  // the physics world takes the new bodies
    return stored;
  }
  static game::StageLevelModel OneScrewStep() {
    game::StageLevelModel step;
    step.holeModels = {HoleAt(0, 0, 2, true), HoleAt(1, 3, 5, false)};
    step.ironModes = {PlateAt(0, 0, 2)};
    return step;
  }
  static void FindParts(game::Level& stored) {
    stored.AddHole();
    stored.AddIron();
    stored.AddHoleInsqua();
  }
  // The remote change for the design: holes removed by position and one added, with a screw.
  void RemoteChange(const char* removed) {
    engine::GameObject& go = ctx().CreateGameObject("RemoteHoles");
    auto& remote = go.AddComponent<game::RmoteConfigHoleManager>();
    auto& step1 = go.AddComponent<game::RemoteHoleStep1Controller>();
    remote.step1 = &step1;
    const std::string text = std::string(R"({"versionApp": "0.0.1", "datas": [{"level": 40, "remoteHoleIndex": )") +
                             removed + R"(, "addHoleDatas": [{"positon": {"x": 8.4, "y": 0, "z": 0}, "hasZidud": 1}]}]})";
    ASSERT_TRUE(step1.ParseData(text, false));
  }
  int ShownMarks(const game::Level& stored) const {
    int shown = 0;
    for (int k = 2; k < stored.square->childCount(); ++k) shown += stored.square->GetChild(k)->gameObject().activeSelf() ? 1 : 0;
    return shown;
  }

  std::vector<game::Hole*> made;
};

TEST_F(StoredBoardTest, ItFindsItsPartsMarksEveryHoleAndPinsThePlateToTheScrewsThroughIt) {
  game::Level& stored = StoreBoard();
  ASSERT_EQ(stored.holes.size(), 6u);
  ASSERT_EQ(stored.irons.size(), 1u);
  ASSERT_EQ(stored.square->childCount(), 2 + 6) << "one mark a hole, after the backboard's own two";
  for (int k = 0; k < 6; ++k)
    EXPECT_NEAR(stored.square->GetChild(2 + k)->position().x, made[static_cast<std::size_t>(k)]->transform().position().x, 1e-4);
  game::GameManager::instance->state = game::GameState::FINISH;
  stored.OnInit();
  EXPECT_EQ(game::Level::Instance.get(), &stored);
  EXPECT_EQ(game::GameManager::instance->state, game::GameState::GAMEPLAY);
  const game::Iron& plate = *stored.irons.front();
  ASSERT_EQ(plate.screws_holes.size(), 2u) << "the two screws under the plate pin it";
  EXPECT_EQ(plate.screws_holes[0].hole.get(), made[0]);
  EXPECT_EQ(plate.screws_holes[1].hole.get(), made[1]);
  for (game::Hole* hole : made) EXPECT_EQ(hole->zidud->gameObject().activeSelf(), hole->hasZidud);
}

TEST_F(StoredBoardTest, RemoteRemovalsNameHolesByTheirPlaceBeforeAnyRemovalAndAnAddedHoleGetsItsMark) {
  game::Level& stored = StoreBoard();
  RemoteChange("[1, 3]");
  stored.OnInit();
  app().step();
  const std::vector<game::Hole*> expected = {made[0], made[2], made[4], made[5]};
  ASSERT_EQ(stored.holes.size(), 5u);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(stored.holes[i].get(), expected[i]) << i;
  game::Hole& added = *stored.holes.back();
  EXPECT_NEAR(added.transform().position().x, kAway + 8.4f, 1e-4);
  EXPECT_TRUE(added.hasZidud);
  EXPECT_FALSE(added.hasLock);
  EXPECT_EQ(stored.square->childCount(), 2 + 7);
  EXPECT_EQ(ShownMarks(stored), 5) << "a mark for each hole left; the spare two hide";
  for (std::size_t k = 0; k < stored.holes.size(); ++k)
    EXPECT_NEAR(stored.square->GetChild(2 + static_cast<int>(k))->position().x, stored.holes[k]->transform().position().x, 1e-4);
}

TEST_F(StoredBoardTest, TheDailyChallengeTakesNoRemoteChange) {
  game::Level& stored = StoreBoard();
  RemoteChange("[1, 3]");
  game::GameManager::instance->isChallenge = true;
  stored.OnInit();
  EXPECT_EQ(stored.holes.size(), 6u);
  EXPECT_EQ(ShownMarks(stored), 6);
}

TEST_F(StoredBoardTest, ADeadEndIsAFreeHoleListWhereNoHoleCouldTakeAScrew) {
  const struct {
    const char* name;
    bool freeHoleUncovered, locked;
    bool deadEnd;
  } cases[] = {{"a free hole no plate covers", true, false, false},
               {"the only free hole lies under a plate", false, false, true},
               {"the only uncovered free hole is locked", true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game::StageLevelModel step;
    // A plate on two screws; the free hole at its middle, or far off.
    step.holeModels = {HoleAt(0, -0.6f, 2, true), HoleAt(1, 0.6f, 2, true),
                       c.freeHoleUncovered ? HoleAt(2, 3, 5, false) : HoleAt(2, 0, 2, false)};
    step.holeModels[2].hasLock = c.locked;
    step.ironModes = {PlateAt(0, 0, 2)};
    Play(step);
    app().step();
    EXPECT_EQ(root().CheckDefeatCondition(), c.deadEnd);
  }
}

}  // namespace
}  // namespace nembrix::testing
