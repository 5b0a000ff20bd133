// How rewards read: the pack a card reward names, the amount texts, and the
// two-row preview with its width.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/progression/reward_chest_type.h"
#include "game/ui/game_helper.h"
#include "game/ui/views/bonus_item_asset_data.h"
#include "game/ui/views/bonus_item_ui.h"
#include "game/ui/views/popup_list_bonus_item_ui.h"
#include "game/ui/views/reward_vip.h"
#include "game/ui/views/x2_or_not.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using game::BonusItems;
using game::RewardChestType;
using game::RewardType;

// Runs the count and variant through CardPackKind, then feeds the resulting kind to CardPackSkin,
// so a wrong pack usually shows up as a wrong skin too.
TEST(RewardViews, ACardRewardNamesItsPackByItsCardCount) {
  struct Row {
    std::int32_t cards;
    std::int32_t variant;
    RewardChestType pack;
    const char* skin;
  };
  // The variant decides only between the two six-card packs: {5, 1} and {6, 1} give packCard_6new,
  // while {5, -1} and {6, 0} give packCard_6. Counts outside three to six, here 1, 2 and 7, fall
  // back to packCard_2, and {2, 1} shows that the variant does not change that.
  const Row rows[] = {
      {3, 0, RewardChestType::packCard_3, "green"},    {4, 0, RewardChestType::packCard_4, "blue"},
      {5, 1, RewardChestType::packCard_6new, "red"},   {6, 1, RewardChestType::packCard_6new, "red"},
      {6, 0, RewardChestType::packCard_6, "pink"},     {5, -1, RewardChestType::packCard_6, "pink"},
      {7, 0, RewardChestType::packCard_2, "brown"},    {1, 0, RewardChestType::packCard_2, "brown"},
      {2, 1, RewardChestType::packCard_2, "brown"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cards);
    const RewardChestType pack = game::CardPackKind({RewardType::CardCollection, row.cards, row.variant});
    EXPECT_EQ(pack, row.pack);
    EXPECT_EQ(game::CardPackSkin(pack), row.skin);
  }
}

TEST(RewardViews, AmountsReadAsTimesOrCounts) {
  struct Row {
    BonusItems reward;
    const char* popup;
    const char* daily;
  };
  // Timed amounts are minutes: 90 splits into one hour and 30 minutes, 120 leaves no minutes so
  // that part is dropped, and 45 has no hour part. The two texts differ only for coins, X50
  // against a plain 50.
  const Row rows[] = {
      {{RewardType::LIVE, 90}, "1H 30M", "1H 30M"},         {{RewardType::LIVE, 120}, "2H", "2H"},
      {{RewardType::UnlimitedLighting, 45}, "45M", "45M"}, {{RewardType::COIN, 50}, "X50", "50"},
      {{RewardType::HAMMER, 3}, "X3", "X3"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(game::RewardAmountText(row.reward), row.popup);
    EXPECT_EQ(game::RewardAmountText2(row.reward), row.daily);
  }
}

class RewardPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RectTransform& root = engine::CreateUiElement(app.ctx(), "Canvas", nullptr);
    root.gameObject().AddComponent<engine::Canvas>();
    // The preview lives in the app's context, so this pointer is good only as long as `app` is.
    preview = &game::AddPopupListBonusItemUI(app.ctx(), root.transform());
  }
  float Width() { return preview->gameObject().GetComponent<engine::RectTransform>()->sizeDelta().x; }
  /// The kinds shown in a row, in order.
  static std::vector<RewardType> Shown(const std::vector<engine::Ref<game::BonusItemUI>>& row) {
    // Hidden icons are skipped because a row keeps its widgets from earlier calls; its list can be
    // longer than what is on show.
    std::vector<RewardType> kinds;
    for (const auto& icon : row)
      if (icon->gameObject().activeSelf()) kinds.push_back(icon->bonusItems.bonusItemTypes);
    return kinds;
  }

  TestApp app;
  game::PopupListBonusItemUI* preview = nullptr;
};

// Order is kept inside each row. The width follows the longer row: one or two icons give 400,
// three give 540 and four give 680. Four rewards with lives split 1 + 3 and need 540, while four
// boosters all go to the second row and need 680.
TEST_F(RewardPreview, UpToThreeRewardsShareOneRowAndMoreSplitTimedFromTheRest) {
  const BonusItems live{RewardType::LIVE, 30};
  const BonusItems hammer{RewardType::HAMMER, 1};
  const BonusItems undo{RewardType::UNDO, 1};
  const BonusItems key{RewardType::KEY, 1};
  struct Row {
    const char* name;
    std::vector<BonusItems> rewards;
    std::vector<RewardType> row1;
    std::vector<RewardType> row2;
    float width;
  };
  // The rows run on one preview, so their order matters: the last one shrinks it from four icons
  // to one and would expose leftover icons, a second row still active or a width not reset.
  const Row rows[] = {
      {"one", {hammer}, {RewardType::HAMMER}, {}, 400},
      {"two", {hammer, undo}, {RewardType::HAMMER, RewardType::UNDO}, {}, 400},
      {"three with lives", {hammer, live, undo}, {RewardType::HAMMER, RewardType::LIVE, RewardType::UNDO}, {}, 540},
      {"four with lives", {hammer, live, undo, key}, {RewardType::LIVE},
       {RewardType::HAMMER, RewardType::UNDO, RewardType::KEY}, 540},
      {"four boosters", {hammer, undo, key, hammer}, {}, {RewardType::HAMMER, RewardType::UNDO, RewardType::KEY,
                                                          RewardType::HAMMER}, 680},
      {"back to one", {live}, {RewardType::LIVE}, {}, 400},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    preview->ShowListBonusItem(row.rewards);
    EXPECT_EQ(Shown(preview->line1BonusItemUI), row.row1);
    EXPECT_EQ(Shown(preview->line2BonusItemUI), row.row2);
    EXPECT_EQ(preview->line2Trans->gameObject().activeSelf(), !row.row2.empty());
    EXPECT_FLOAT_EQ(Width(), row.width);
  }
  // Relies on the last row above, whose only reward is 30 minutes of lives.
  EXPECT_EQ(preview->line1BonusItemUI[0]->lblNumb->text, "30M") << "a widget made for a hammer shows lives now";
  preview->ShowListBonusItem({});
  EXPECT_FALSE(preview->gameObject().activeSelf());
}

// The amounts a row is not about are mostly 1, so a tile reading the wrong field shows x1 where
// the hammer row, for example, expects x4.
TEST(RewardViews, AClaimTileShowsTheAmountOfItsOwnKindOnly) {
  TestApp app;
  engine::GameObject& parent = app.ctx().CreateGameObject("Tiles");
  game::RewardVIP& tile = game::AddRewardVIP(app.ctx(), parent.transform(), "Tile");
  using T = RewardChestType;
  struct Row {
    T kind;
    std::int32_t gold, timeLive, hammer, undo, key, unscrew;
    BonusItems record;
    const char* text;
  };
  // timeLive has three readings by kind: seconds for live (1800 is 30m), a plain count for
  // hourGlass and lightning (2 is x2), and minutes for the infinity kinds (90 is 1h 30m). NoAds
  // shows a fixed word and no amount.
  const Row rows[] = {
      {T::hammer, 0, 0, 4, 1, 1, 1, {}, "x4"},
      {T::undo, 0, 0, 1, 3, 1, 1, {}, "x3"},
      {T::key, 0, 0, 1, 1, 7, 1, {}, "x7"},
      {T::unscrew, 0, 0, 1, 1, 1, 2, {}, "x2"},
      {T::gold, 250, 0, 1, 1, 1, 1, {}, "250"},
      {T::live, 0, 1800, 1, 1, 1, 1, {}, "30m"},
      {T::live, 0, 7200, 1, 1, 1, 1, {}, "2h"},
      {T::hourGlass, 0, 2, 1, 1, 1, 1, {}, "x2"},
      {T::lightning, 0, 5, 1, 1, 1, 1, {}, "x5"},
      {T::lightingInfinity, 0, 90, 1, 1, 1, 1, {}, "1h 30m"},
      {T::hourGlassInfinity, 0, 15, 1, 1, 1, 1, {}, "15m"},
      {T::NoAds, 0, 0, 1, 1, 1, 1, {RewardType::NOADS, 0}, "NoAds"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // One tile takes every row in turn, so Setup has to replace whatever the previous kind left.
    tile.Setup(row.kind, row.gold, row.timeLive, row.hammer, row.undo, row.key, row.unscrew, row.record);
    EXPECT_EQ(tile.kind, row.kind);
    EXPECT_EQ(tile.txtAmount->text, row.text);
  }
  // Compares addresses: the current reward must be this tile's own icon transform, not a copy.
  EXPECT_EQ(tile.currentReward.get(), &tile.imgIcon->rectTransform());
}

TEST(RewardViews, TheDoubleRewardBadgeShowsTheBoostsTimeWhileItRuns) {
  TestApp app;
  auto& data = app.ctx().CreateGameObject("DataManager").AddComponent<game::DataManager>();
  data.dataSaved = std::make_shared<game::SaveData>();
  engine::GameObject& badge = app.ctx().CreateGameObject("Badge");
  auto& view = badge.AddComponent<game::X2orNot>();
  view.obj_default = &app.ctx().CreateGameObject("Default");
  view.obj_x2 = &app.ctx().CreateGameObject("X2");
  view.txt_time = &app.ctx().CreateGameObject("Time").AddComponent<engine::UiText>();
  app.step();
  EXPECT_TRUE(view.obj_default->activeSelf());
  EXPECT_FALSE(view.obj_x2->activeSelf());
  // The view is not told of the change; it reads the record again on the next step. The expected
  // text comes from the same StringTime helper, so this checks which value is shown, not its
  // format.
  data.dataSaved->tl_x2Reward = 7320;
  app.step();
  EXPECT_FALSE(view.obj_default->activeSelf());
  EXPECT_TRUE(view.obj_x2->activeSelf());
  EXPECT_EQ(view.txt_time->text, game::GameHelper::StringTime(7320));
}

}  // namespace
}  // namespace nembrix::testing
