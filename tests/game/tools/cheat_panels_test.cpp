// The cheat panels of marketing builds, on the real Game scene. A build
// without the marketing option has no cheat code, so these exist only in one
// with it.

#include "game/core/game_config.h"

#if NEMBRIX_MARKETING_BUILD

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/tools/cheat/popup_cheat.h"
#include "game/tools/cheat/tool_test_user_campaign.h"
#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

// Fixture that starts the real game and waits until a level step is ready, because the panel
// belongs to the level screen. The cheat pointer refers to an object of the running app and is
// valid only as long as that app.
class CheatPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<TestApp>(TestAppOptions{.startGame = true});
    ASSERT_TRUE(StepUntil(*app, game::CreateLevelManager::StepReady));
    // The true argument includes inactive objects; the panel starts closed and would not be found
    // otherwise.
    cheat = app->ctx().FindObjectOfType<game::PopupCheat>(true);
    ASSERT_NE(cheat, nullptr) << "the level screen carries the panel";
  }
  game::SaveData& data() { return *game::DataManager::LiveData(); }
  // Only fills the input field. The jump happens when NormalLevel or HardLevel reads it.
  void Type(const std::string& text) { cheat->levelInput->SetText(text); }

  std::unique_ptr<TestApp> app;
  game::PopupCheat* cheat = nullptr;
};

TEST_F(CheatPanels, TheLevelJumpStoresTheLevelBeforeItAndIgnoresWhatIsNoNumber) {
  Type("5");
  // Typing 5 stores 4, because the record holds the level before the one to be played. The two
  // buttons differ in isNextLevel: NormalLevel clears it and HardLevel sets it.
  cheat->NormalLevel();
  EXPECT_EQ(data().level, 4);
  EXPECT_EQ(data().indexLevel, 4);
  EXPECT_FALSE(data().isNextLevel);
  Type("7");
  cheat->HardLevel();
  EXPECT_EQ(data().level, 6);
  EXPECT_TRUE(data().isNextLevel);
  Type("seven");
  cheat->NormalLevel();
  // Text that is no number leaves the 6 of the previous jump in place.
  EXPECT_EQ(data().level, 6);
}

TEST_F(CheatPanels, AJumpPastTheAssetsDrawsAnIndexAwayFromTheEnds) {
  const std::int32_t count = game::LevelManager::instance->MaxLevelCout;
  // The index is drawn anew for each jump, so one pass could meet the limits by luck; twenty make
  // a wrong range or a repeat likely to show.
  for (int i = 0; i < 20; ++i) {
    // Read again in each pass, since a draw must differ from the one directly before it. Both
    // limits are inclusive: with 100 levels the index would lie from 5 to 95.
    const std::int32_t before = data().indexLevel;
    Type(std::to_string(count + 50));
    cheat->NormalLevel();
    EXPECT_NE(data().indexLevel, before);
    EXPECT_GE(data().indexLevel, 5);
    EXPECT_LE(data().indexLevel, count - 5);
  }
}

TEST_F(CheatPanels, UnlockAllItemUnlocksEveryList) {
  // The lists differ in length and in what is already unlocked, which shows that every entry is
  // set and no list grows or shrinks.
  data().zidudSkinUnlockStatus = {true, false, false};
  data().backgroundSkinUnlockStatus = {false, false};
  cheat->UnlockAllItem();
  EXPECT_EQ(data().zidudSkinUnlockStatus, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(data().backgroundSkinUnlockStatus, (std::vector<bool>{true, true}));
}

TEST_F(CheatPanels, WinNowClearsTheStepBeingPlayed) {
  game::UIManager::instance->formGame->CheatWin();
  // The win takes time to play out, so the flag is read only after three seconds.
  app->advance(3);
  EXPECT_TRUE(data().isNextLevel);
}

TEST_F(CheatPanels, TheCampaignToolCountsTheBuyer) {
  auto* tool = app->ctx().FindObjectOfType<game::ToolTestUserCmpaign>(true);
  ASSERT_NE(tool, nullptr);
  tool->userIAP->SetIsOn(true);
  // The toggle only holds the choice; ApplyAction writes the matching campaign to the preferences.
  tool->ApplyAction();
  EXPECT_EQ(app->ctx().GetSubsystem<engine::PreferenceStore>()->GetString("af_campaign"), "iap");
}

// The openers sit on the booster bar, in the HUD: a tap at the centre of each reaches it, not a
// board hole or a cover above it, and opens its panel.
TEST_F(CheatPanels, EachOpenerOpensItsPanelFromATapAtItsCentre) {
  auto* tool = app->ctx().FindObjectOfType<game::ToolTestUserCmpaign>(true);
  ASSERT_NE(tool, nullptr);
  const struct {
    const char* opener;
    engine::GameObject& panel;
  } cases[] = {{"Hud/Boosters/CheatButton", cheat->gameObject()},
               {"Hud/Boosters/CampaignButton", tool->transform().parent()->gameObject()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opener);
    const std::optional<engine::Vec2> at = app->ctx().GetSubsystem<engine::Ui>()->ScreenPointOf(c.opener);
    ASSERT_TRUE(at);
    // Checked before the tap, so that an already open panel cannot pass for one the tap opened.
    ASSERT_FALSE(c.panel.activeSelf());
    app->ctx().GetSubsystem<engine::Input>()->InjectTap(*at);
    app->step(3);
    EXPECT_TRUE(c.panel.activeSelf());
    // Closed again, so that it does not cover the opener of the next case.
    c.panel.SetActive(false);
  }
}

}  // namespace
}  // namespace nembrix::testing

#endif
