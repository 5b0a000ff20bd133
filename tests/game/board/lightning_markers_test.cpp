// The win streak's plate markers: how many plates the saved win streak marks
// on each step, which plates, their icons, the rainbow plates of the special
// treasure, and the starting lightnings burnt when the start effect ends.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_prefabs.h"
#include "game/board/level.h"
#include "game/core/game_manager.h"
#include "game/events/fx_start_win_streak.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/events/win_streak_ingame.h"
#include "game/events/win_streak_manager.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {
namespace {

// Plates 0 to 4 are the plain ones, on layers 1 to 5; the plate at this index is the odd one, on
// layer 6.
constexpr int kPlain = 5;

// Sets up a fresh board, game manager and streak manager in PlayPlates. The tests then set the
// saved streak and the counts, call CheckHammer or CheckLightning, and read back which layers got
// a marker.
class LightningMarkersTest : public BoardControllerTest {
 protected:
  // Five plain plates on layers 1 to 5 and one plate of another shape on top of them all.
  void PlayPlates(float plainScale = 1) {
    game::StageLevelModel step;
    step.templateId = 1;
    for (int i = 0; i < kPlain + 1; ++i) {
      // The six plates run from y = 3.5 down to -3.5 in steps of 1.4, and plate i uses holes 2i +
      // 1 and 2i + 2. The screws move inwards with the scale so that they stay on a narrowed
      // plate.
      const float y = 3.5f - 1.4f * static_cast<float>(i);
      step.holeModels.push_back(HoleAt(2 * i + 1, -0.6f * plainScale, y, true));
      step.holeModels.push_back(HoleAt(2 * i + 2, 0.6f * plainScale, y, true));
      game::IronMode p = PlateAt(10 + i, 0, y, 2, 1, i + 1);
      // Only the sprite sets this plate apart, and it lies on the highest layer, so a choice made
      // by layer alone would wrongly take it first.
      if (i == kPlain) p.spriteName = "wood_dark";
      p.transModel.localScale = {plainScale, 1, 1};
      step.ironModes.push_back(p);
    }
    Play(step);
    central = &ctx().CreateGameObject("GameManager").AddComponent<game::GameManager>();
    // Fills in the manager's marker settings before any test asks for markers.
    game::SetLightningMarkers(*central);
    streak = &ctx().CreateGameObject("WinStreak").AddComponent<game::WinStreakManager>();
  }
  // Takes the marker as a member pointer, so one helper serves every kind. Layers come back
  // highest first, the order in which plates are chosen.
  std::vector<int> LayersWith(bool game::Iron::*marker) {
    std::vector<int> layers;
    for (const auto& ref : root().irons)
      if ((*ref).*marker) layers.push_back(ref->layer);
    std::sort(layers.rbegin(), layers.rend());
    return layers;
  }

  game::GameManager* central = nullptr;
  game::WinStreakManager* streak = nullptr;
};

TEST_F(LightningMarkersTest, TheSavedWinStreakSetsHowManyPlatesAreMarkedOnEachStep) {
  // One row holds the saved streak, the step, the counts before, and the expected layers and
  // counts after.
  struct Case {
    int winStreak;
    bool step1;
    int starting, lightning, hourGlass;  // the streak's counts before
    bool challenge;
    std::vector<int> lightningLayers, hourGlassLayers;
    std::size_t listed;  // plates left for the starting lightnings too
    int lightningAfter, hourGlassAfter;
  };
  // Streaks 1 to 3 set the counts anew, while streak 0 uses them as they stand. In the row {0,
  // true, 1, 2, 1}, two lightnings take layers 5 and 4, the hourglass takes the next plain plate
  // on layer 3, and the list holds 1 + 2 = 3 plates. With six lightnings all five plain plates are
  // used up, so the hourglass finds none.
  const Case cases[] = {
      {1, true, 0, 0, 0, false, {}, {5}, 1, 0, 1},
      {2, true, 0, 0, 0, false, {5}, {4}, 2, 1, 1},
      {3, true, 2, 0, 0, false, {5}, {4}, 2, 1, 1},
      {1, false, 1, 1, 1, false, {}, {}, 1, 0, 0},
      {2, false, 2, 1, 1, false, {}, {}, 2, 0, 0},
      {3, false, 1, 0, 0, false, {5}, {4}, 3, 1, 1},
      {0, true, 1, 2, 1, false, {5, 4}, {3}, 3, 2, 1},
      {0, false, 1, 1, 0, false, {5}, {}, 2, 1, 0},
      // Fewer plain plates than the count: each gets its marker in order.
      {0, true, 0, 6, 1, false, {5, 4, 3, 2, 1}, {}, 5, 6, 1},
      {3, true, 0, 0, 0, true, {}, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("streak " + std::to_string(c.winStreak) + (c.step1 ? " step 1" : " step 2") +
                 (c.challenge ? " challenge" : ""));
    // Rebuilds the board and both managers for each row, so markers and counts from the last one
    // cannot leak in.
    PlayPlates();
    data().winStreak = c.winStreak;
    central->isChallenge = c.challenge;
    streak->starting_lightning = c.starting;
    streak->streak_lightning = c.lightning;
    streak->streak_hourGlass = c.hourGlass;
    // Streak, challenge flag and counts must be set before this call, which reads them to choose
    // the plates.
    root().CheckHammer("Fireball", c.step1);
    EXPECT_EQ(LayersWith(&game::Iron::hasLightning), c.lightningLayers);
    EXPECT_EQ(LayersWith(&game::Iron::hasHourGlass), c.hourGlassLayers);
    EXPECT_EQ(root().listIronBurn.size(), c.listed);
    EXPECT_EQ(streak->streak_lightning, c.lightningAfter);
    EXPECT_EQ(streak->streak_hourGlass, c.hourGlassAfter);
    for (const auto& ref : root().irons) {
      // The icon must be there exactly when the plate has lightning, so an hourglass plate must
      // not carry one here.
      EXPECT_EQ(ref->icon_lightning.get() != nullptr, ref->hasLightning);
      if (const engine::GameObject* icon = ref->icon_lightning.get()) {
        EXPECT_EQ(ref->transform().GetChild(0), &icon->transform()) << "the icon is the plate's first child";
      }
    }
  }
}

TEST_F(LightningMarkersTest, NarrowPlainPlatesTakeTheSmallerIcons) {
  // Pairs a plate's width scale with the icon index it should use: narrower plates take indices 15
  // and 14, full width takes 0.
  const std::pair<float, int> cases[] = {{0.3f, 15}, {0.5f, 14}, {1.f, 0}};
  for (const auto& [scale, expected] : cases) {
    SCOPED_TRACE(scale);
    PlayPlates(scale);
    // Only the expected icon index has a template.
    central->obj_lightnings.assign(16, "");
    central->obj_lightnings[static_cast<std::size_t>(expected)] = "LightningIcon";
    // A streak of 2 on the first step marks one plate, the top plain one on layer 5, which is
    // plate(kPlain - 1).
    data().winStreak = 2;
    root().CheckHammer("Fireball", true);
    const game::Iron& top = plate(kPlain - 1);
    ASSERT_TRUE(top.hasLightning);
    ASSERT_NE(top.icon_lightning.get(), nullptr);
    // The icon hangs below a plate that is squeezed in x, so its holder is stretched by the
    // inverse: at scale 0.3 it must be about 3.33, and the product comes back to 1.
    const engine::Transform& holder = *top.icon_lightning->transform().GetChild(0);
    EXPECT_NEAR(holder.localScale().x * scale, 1, 1e-4) << "the icon keeps its size";
  }
}

TEST_F(LightningMarkersTest, TheStartingLightningsBurnTheTopPlatesWhenTheStartEffectEnds) {
  PlayPlates();
  data().winStreak = 2;
  // On the second step a streak of 2 gives no lightning markers of its own, so the plates that
  // vanish below can be put down to the starting lightnings.
  data().isNextLevel = true;
  streak->starting_lightning = 2;
  board().winStreakIngame->CheckLightning();
  EXPECT_TRUE(LayersWith(&game::Iron::hasLightning).empty());
  EXPECT_TRUE(streak->playingStartingBooster);
  // Waits for the whole chain: the start effect, the flash, the dissolve and a small margin.
  app().advance(game::FXStartWinStreak::Duration(true, false) + game::Level::kBurnFlash + game::Level::kBurnDissolve + 0.2);
  std::vector<int> left;
  for (const auto& ref : root().irons) left.push_back(ref->layer);
  std::sort(left.begin(), left.end());
  // Layers 5 and 4 are gone; layer 6 stays although it is on top, because its plate is not plain.
  EXPECT_EQ(left, (std::vector<int>{1, 2, 3, 6})) << "the two top plain plates burnt";
  EXPECT_FALSE(streak->playingStartingBooster);
}

TEST_F(LightningMarkersTest, TheSpecialTreasureGivesThreeUnmarkedPlainPlatesTheRainbowOnTheSecondStep) {
  PlayPlates();
  auto& treasure = ctx().CreateGameObject("Treasure").AddComponent<game::BigEventTreasureManager>();
  // Time left on the special treasure is what makes the rainbow plates due.
  treasure.timeLeftSpecialTreasure = 60;
  // On the second step a streak of 3 marks layers 5 and 4, which leaves exactly the plain plates
  // on layers 3, 2 and 1 for the three rainbows.
  data().winStreak = 3;
  root().CheckHammer("Fireball", false);
  int rainbows = 0;
  for (const auto& ref : root().irons) {
    if (!ref->hasRainbow) continue;
    ++rainbows;
    EXPECT_FALSE(ref->hasLightning || ref->hasHourGlass);
    EXPECT_EQ(ref->spriteRenderer->material, manager().rainbowMat);
  }
  EXPECT_EQ(rainbows, 3);
}

}  // namespace
}  // namespace nembrix::testing
