// The small booster parts of the level screen: the refusal toast's size,
// the booster alert's term, the praise text, the sample ad-booster list for the remote
// configuration, and the plate-break effects by layer.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/context.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/board/iron_destroy_asset_data.h"
#include "game/board/remote_booster_manager.h"
#include "game/ui/level/popup_alert_booster.h"
#include "game/ui/level/show_cant_booster.h"
#include "game/ui/localize.h"
#include "game/ui/localized_formatter.h"
#include "game/ui/views/vfx_txt.h"
#include "platform/clipboard/clipboard.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {
namespace {

// Checks small pieces of the booster interface, most of them in a running level. PlayOnePlate
// plays a step of two holes and one plate, just enough board for the scene's own toast, alert and
// praise objects to exist. The tests then call those objects directly and move the clock by the
// constants the objects themselves publish, so a changed duration does not break them. The
// plate-break table at the end is plain data and is tested without a scene.
class BoosterParts : public BoardControllerTest {
 protected:
  void PlayOnePlate() {
    game::StageLevelModel step;
    step.holeModels = {HoleAt(0, -0.6f, -2, true), HoleAt(1, 0.6f, -2, true)};
    step.ironModes = {PlateAt(0, 0, -2)};
    Play(step);
  }
};

TEST_F(BoosterParts, TheRefusalToastOpensTo200By50AndLeavesAfterItsTime) {
  PlayOnePlate();
  // With undos in stock, the refusal is about having nothing to undo and not about having run out.
  data().tl_undo = 2;
  game::ShowCantBooster& refusals = *ctx().FindObjectOfType<game::ShowCantBooster>();
  refusals.Btn_clickCantUndo();
  engine::RectTransform& pill = *refusals.toast;
  EXPECT_TRUE(pill.gameObject().activeSelf());
  EXPECT_EQ(refusals.label->text, "No actions to undo!");
  // The extra 0.05 seconds carries the clock past the end of the opening animation, so the final
  // size is in place. It also carries over into the next advance, which ends just after the toast
  // has closed.
  app().advance(game::ShowCantBooster::kFadeSeconds + 0.05);
  EXPECT_FLOAT_EQ(pill.sizeDelta().x, 200);
  EXPECT_FLOAT_EQ(pill.sizeDelta().y, 50);
  app().advance(game::ShowCantBooster::kShowSeconds + game::ShowCantBooster::kFadeSeconds);
  EXPECT_FALSE(pill.gameObject().activeSelf());
}

TEST_F(BoosterParts, TheBoosterAlertTakesATermWithAnEmptyParameter) {
  PlayOnePlate();
  game::PopupAlertBooster* alert = game::PopupAlertBooster::instance.get();
  ASSERT_NE(alert, nullptr) << "placed in the level scene";
  // A stale value is planted first. Without it, a parameter that had been empty all along would
  // pass the check below.
  alert->txt_alert->param1 = "old";
  alert->ShowAlertText("booster_locked");
  EXPECT_EQ(alert->txt_alert->param1, "");
  EXPECT_EQ(alert->txt_alert->gameObject().GetComponent<game::Localize>()->Term, "booster_locked");
}

TEST_F(BoosterParts, TheSampleAdBoosterListIsCopiedAsJsonAndBecomesTheCurrentOne) {
  PlayOnePlate();
  auto& remote = ctx().CreateGameObject("RemoteBoosterManager").AddComponent<game::RemoteBoosterManager>();
  remote.GetJsonData();
  // The text is compared exactly, so field order and the lack of spaces count as well as the
  // values.
  EXPECT_EQ(ctx().GetSubsystem<platform::Clipboard>()->text(),
            R"({"boosterConfigs":[{"boosterType":0,"active":true,"levelActive":3,"numb":3},)"
            R"({"boosterType":1,"active":true,"levelActive":3,"numb":1},)"
            R"({"boosterType":2,"active":true,"levelActive":3,"numb":2},)"
            R"({"boosterType":3,"active":true,"levelActive":3,"numb":4}]})");
  // Returns the uses left, here the 1 from the entry with "numb":1. Once that is spent the answer
  // is -1, not 0.
  EXPECT_EQ(remote.CheckBoosterAds(game::BoosterType::Key), 1);
  remote.UsedBooster(game::BoosterType::Key);
  EXPECT_EQ(remote.CheckBoosterAds(game::BoosterType::Key), -1) << "one key for an ad per step";
}

TEST_F(BoosterParts, ThePraiseTextPlaysItsWordsInTurnLeaningToAlternateSides) {
  PlayOnePlate();
  game::VFX_txt& vfx = *game::VFX_txt::ins;
  const std::size_t words = vfx.list_text.size();
  ASSERT_GE(words, 2u);
  // One play more than there are words, to show the wrap: with three words, ran goes 0, 1, 2, 0.
  for (std::size_t play = 0; play < words + 1; ++play) {
    SCOPED_TRACE(play);
    vfx.PlayVFX();
    EXPECT_EQ(vfx.ran, static_cast<std::int32_t>(play % words));
    engine::GameObject& word = *vfx.list_text[play % words];
    EXPECT_TRUE(word.activeSelf());
    EXPECT_TRUE(vfx.obj_fxHighLight->activeSelf());
    app().advance(game::VFX_txt::kShownSeconds + 0.05);
    EXPECT_FALSE(word.activeSelf());
    EXPECT_FALSE(vfx.obj_fxHighLight->activeSelf());
    // Completes the play's full length, with 0.05 seconds over from the step above, so the word
    // has come to rest before it is measured and before the next play begins.
    app().advance(game::VFX_txt::kSeconds - game::VFX_txt::kShownSeconds);
    const float side = vfx.index % 2 == 1 ? 1.f : -1.f;
    // The angle may be reported as negative or as its equal below 360. If the tilt were 10 and
    // side 1, both -10 and 350 must pass: adding 10 gives 0 or 360, and the remainder by 360 is 0
    // for both.
    EXPECT_NEAR(std::remainder(word.transform().localRotation() + side * game::VFX_txt::kTilt, 360.f), 0, 0.01f);
    EXPECT_NEAR(word.transform().localPosition().x, side * game::VFX_txt::kDrift, 0.01f);
  }
}

TEST(IronDestroyAssetData, ALayerTakesItsOwnEffectAndAnUnknownOneTheFirst) {
  game::IronDestroyAssetData table;
  // The fallback to the first entry needs a first entry, so an empty table gives an empty name.
  EXPECT_EQ(table.GetIronDestroyData(1u << 10), "") << "no entries";
  // Two entries share the mask 1 << 11, and the earlier one must win.
  table.listLevelStepAssetData = {{1u << 10, "BreakRed"}, {1u << 11, "BreakBlue"}, {1u << 11, "BreakLater"}};
  // Masks are matched whole, not bit by bit. 1024 | 2048 is 3072, which equals neither entry, so
  // it falls back to the first just as the unknown 1 << 12 does.
  const std::pair<std::uint32_t, const char*> cases[] = {
      {1u << 10, "BreakRed"}, {1u << 11, "BreakBlue"}, {1u << 12, "BreakRed"}, {(1u << 10) | (1u << 11), "BreakRed"}};
  for (const auto& [mask, effect] : cases) EXPECT_EQ(table.GetIronDestroyData(mask), effect) << mask;
}

}  // namespace
}  // namespace nembrix::testing
