// The level root's bracket-event plates and its element summary.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_renderer.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "tests/game/board/board_controller_fixture.h"

namespace {

using nembrix::testing::HoleAt;
using nembrix::testing::PlateAt;

// Plays a step with a chosen number of plates, then counts those that SetupEventBracket has
// marked.
class LevelRootTest : public nembrix::testing::BoardControllerTest {
 protected:
  // Plates are stacked 2.5 apart from y = 4 down, so three of them lie at 4, 1.5 and -1, clear of
  // each other. The only screw is off to the side and holds none of them.
  void PlayPlates(int plates) {
    game::StageLevelModel step;
    step.holeModels = {HoleAt(0, 4, 6, true)};
    for (int i = 0; i < plates; ++i) step.ironModes.push_back(PlateAt(i, 0, 4.f - 2.5f * static_cast<float>(i)));
    Play(step);
    // A material made just for this test, so comparing pointers in Marked() proves that a plate
    // wears the bracket look.
    config().bracketEventMat = std::make_shared<engine::Material>("Bracket");
  }
  // Counts plates, not markings, so one plate picked twice would still count as one.
  int Marked() {
    int n = 0;
    for (const auto& plate : root().irons)
      if (plate->isEventBracket) {
        ++n;
        EXPECT_EQ(plate->spriteRenderer->material, config().bracketEventMat);
      }
    return n;
  }
};

TEST_F(LevelRootTest, TheBracketEventMarksPlatesOnlyOnTheSecondStep) {
  PlayPlates(3);
  root().numEventBracket = 2;
  // This flag tells the steps apart: false for the first, true for the second. The first call must
  // mark nothing, or the count after the second would be spoilt.
  data().isNextLevel = false;
  root().SetupEventBracket();
  EXPECT_EQ(Marked(), 0) << "first step";
  data().isNextLevel = true;
  root().SetupEventBracket();
  EXPECT_EQ(Marked(), 2) << "two distinct plates";
}

TEST_F(LevelRootTest, TheBracketEventMarksTheOnlyPlateOnce) {
  PlayPlates(1);
  // Asks for two marks with one plate to take them; the call must settle for one and return.
  root().numEventBracket = 2;
  data().isNextLevel = true;
  root().SetupEventBracket();
  EXPECT_EQ(Marked(), 1);
}

game::ItemBoomModel Bomb(game::BoomType type) {
  game::ItemBoomModel bomb;
  bomb.boomType = static_cast<std::int32_t>(type);
  return bomb;
}

struct ItemCase {
  const char* name;
  game::StageLevelModel model;
  std::string expected;
};

TEST(LevelItemType, ListsEachElementKindOnceInOrderOfDiscovery) {
  game::StageLevelModel bombs;
  bombs.templateId = 7;
  bombs.itemBoomModels = {Bomb(game::BoomType::Timer), Bomb(game::BoomType::Timer), Bomb(game::BoomType::Move)};
  // Starts as a copy, so it keeps the design id, then lists the bombs the other way round to show
  // that the output follows the order in the model.
  game::StageLevelModel mixed = bombs;
  mixed.itemBoomModels = {Bomb(game::BoomType::Move), Bomb(game::BoomType::Timer)};
  mixed.keyModels.emplace_back();
  mixed.itemRopeModels.emplace_back();
  game::HoleModel ice = HoleAt(0, 0, 0, true), lockNumb = HoleAt(1, 1, 0, true), keyLock = HoleAt(2, 2, 0, true),
                  plainKey = HoleAt(3, 3, 0, true), emptyLock = HoleAt(4, 4, 0, true);
  ice.hasIce = true;
  lockNumb.hasLockNumbZidud = true;
  lockNumb.numbLockIron = 2;
  keyLock.hasLockKey = true;
  keyLock.zidudPoolType = 23;
  plainKey.hasKey = true;
  plainKey.zidudPoolType = 22;  // not above the plate-count lock's kind
  emptyLock.hasLockNumbZidud = true;  // no plates to wait for
  // Six holes give three names: the second ice hole repeats a kind already listed, while the plain
  // key and the lock with no plates to wait for add none.
  mixed.holeModels = {lockNumb, ice, plainKey, keyLock, emptyLock, ice};
  game::StageLevelModel noDesign = mixed;
  // Has the same elements as the mixed case, so the empty result can come only from the missing
  // design id.
  noDesign.templateId = 0;

  const ItemCase cases[] = {
      {"bombs by their first of each kind", bombs, "ItemBomb_Time,ItemBomb_Move"},
      {"keys, bombs, ropes, then holes in order", mixed,
       "ItemKey,ItemBomb_Move,ItemBomb_Time,ItemRope,ItemLockNumb,ItemIceZidud,ItemLockKey"},
      {"no design id", noDesign, ""},
  };
  nembrix::testing::TestApp app;
  // The component added is the derived controller, used here through its Level base.
  game::Level& level = app.ctx().CreateGameObject("Root").AddComponent<game::LeveAssetController>();
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One level serves all cases, so each result must depend on the model just assigned and carry
    // nothing over from the last.
    level.stageLevelModel = c.model;
    EXPECT_EQ(level.GetLevelItemType(), c.expected);
  }
}

}  // namespace
