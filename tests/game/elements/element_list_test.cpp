// The element list popup: cells lock by the element tutorials' done list, and
// selecting one shows its explanation or the level at which it unlocks.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/elements/item_tutorial_manager.h"
#include "game/ui/popups/popup_system_game_items.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scenes.h"
#include "tests/support/test_app.h"

namespace {

using game::LevelType;

// Builds the popup with a single element, the ice screw, on the done list, so that one cell is
// unlocked and the others can serve as locked ones.
class ElementListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Context& ctx = app.ctx();
    game::AddScenePopups(ctx, game::Scene::Loading);
    tutorials = &ctx.CreateGameObject("ItemTutorialManager").AddComponent<game::ItemTutorialManager>();
    app.step();
    // The done list is filled before the popup is built, so the cells find it in place when they
    // first look.
    tutorials->itemTutorialModel.emplace().finishTut = {static_cast<int>(LevelType::ItemIceZidud)};
    engine::GameObject& holder = ctx.CreateGameObject("Holder");
    {
      engine::LoadingScope scope(ctx);
      game::BuildPopupSystemGameItems(ctx, holder.transform());
    }
    app.step();
    // Cells are keyed by element type, so two cells of one type would leave a single entry.
    // Comparing the map's size with the number of kinds therefore catches a missing or doubled
    // cell.
    for (game::GameItemCell* cell : ctx.FindObjectsOfType<game::GameItemCell>()) cells[cell->ItemType()] = cell;
    list = game::PopupGameListItem::instance.get();
  }
  // An element without an entry counts as not shown, so the loops over all kinds also accept kinds
  // that have no explanation.
  bool InfoShown(LevelType type) {
    for (const game::GameItemInfoModel& info : list->listGameItemInfo)
      if (info.itemType == type) return info.itemInfo->activeSelf();
    return false;
  }

  // Declared first and so destroyed last; the pointers below refer to objects living in this app
  // and own nothing.
  nembrix::testing::TestApp app;
  game::ItemTutorialManager* tutorials = nullptr;
  game::PopupGameListItem* list = nullptr;
  std::map<LevelType, game::GameItemCell*> cells;
};

TEST_F(ElementListTest, AnIntroducedElementIsUnlockedAndShowsOnlyItsExplanation) {
  ASSERT_EQ(cells.size(), game::GameItemKinds().size());
  game::GameItemCell& ice = *cells.at(LevelType::ItemIceZidud);
  EXPECT_TRUE(ice.Unlock());
  EXPECT_FALSE(ice.lockObj->activeSelf());
  EXPECT_FALSE(cells.at(LevelType::Chocolate)->Unlock());
  EXPECT_TRUE(cells.at(LevelType::Chocolate)->lockObj->activeSelf());

  // A locked cell is selected first so that the ice cell has an earlier frame to hide and a
  // locked-element notice to clear.
  cells.at(LevelType::Chocolate)->SelectGameItem();
  ice.SelectGameItem();
  EXPECT_TRUE(ice.selectOBj->activeSelf());
  EXPECT_FALSE(cells.at(LevelType::Chocolate)->selectOBj->activeSelf()) << "the previous frame is hidden";
  EXPECT_FALSE(list->emtyObj->activeSelf());
  for (LevelType type : game::GameItemKinds()) EXPECT_EQ(InfoShown(type), type == LevelType::ItemIceZidud);
}

TEST_F(ElementListTest, ALockedElementTellsItsUnlockLevelWhenTheRemoteListHasIt) {
  const std::string before = list->lblDes->text;
  cells.at(LevelType::LockMove)->SelectGameItem();
  EXPECT_TRUE(list->emtyObj->activeSelf());
  EXPECT_EQ(list->lblDes->text, before) << "no remote list: the label keeps its text";
  for (LevelType type : game::GameItemKinds()) EXPECT_FALSE(InfoShown(type));

  // The entry pairs the element with level 61. Selecting the same cell again must look the level
  // up anew, since the label was left unchanged the first time.
  tutorials->listItemTutorialRemote = game::ListItemTutorialRemote{1, {{static_cast<int>(LevelType::LockMove), 61}}};
  cells.at(LevelType::LockMove)->SelectGameItem();
  EXPECT_EQ(list->lblDes->text, "The item will be unlocked at level <color=green>61</color>.");
}

}  // namespace
