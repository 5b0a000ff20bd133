// Every cheat of a marketing build played once on the real screens: the
// debug panel on Home, the race and mission tools on their boards, the pass's
// wood, the colour-sort win and its capture look, the treasure score and the
// Jetpack Ride panel. A build without the marketing option has none of them.

#include "game/core/game_config.h"

#if NEMBRIX_MARKETING_BUILD

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/records/record_json.h"
#include "engine/time/date_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/events/balloon_rise_manager.h"
#include "game/progression/challenge_board.h"
#include "game/progression/collection_manager.h"
#include "game/tools/cheat/balloon_rise_tool.h"
#include "game/tools/cheat/event_tools.h"
#include "game/ui/cards/popup_open_card.h"
#include "game/ui/form_challenge.h"
#include "game/ui/form_game.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_balloon_rise_detail.h"
#include "game/ui/popups/popup_space_mission_detail.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/popups/space_mission_popups.h"
#include "game/ui/treasures/popup_treasure_track.h"
#include "game/ui/views/home_button_balloon_rise.h"
#include "game/ui/views/home_button_space_mission_ui.h"
#include "game/ui/views/popup_sky_race_detail.h"
#include "game/ui/views/sky_race_popups.h"
#include "tests/game/events/race_fixture.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::EventStatus;
using game::SpaceMissionPlayerData;

// Sets the whole text in one call, replacing what the field held, with no key presses involved.
void Type(const engine::Ref<engine::InputField>& field, const std::string& text) { field->SetText(text); }

class HomeCheats : public HomeLaunch {
 protected:
  // The lambda edits the save for the launch. The tests below rely on level 20, for instance the
  // level jump, which has to end on a different number.
  void SetUp() override {
    LaunchOnHome(true, [](game::SaveData& d) {
      d.level = 20;
      d.tutorialMasterPass = true;
      d.showEvent_crazysummer2024 = true;
    });
  }
  // Looks the singleton up on each call instead of keeping a reference, so it also serves after a
  // change of scene.
  game::GameManager& central() { return *game::GameManager::instance; }
};

TEST_F(HomeCheats, TheDebugPanelWithOnlyGoldChangesGoldAndTheStepFlagAndStaysHome) {
  central().Btn_showCheat();
  ASSERT_TRUE(central().obj_cheat->activeSelf());
  EXPECT_EQ(central().txt_cheatGold->text(), "");
  // The fixture doesn't set this stock, so its starting value is remembered rather than assumed.
  const std::int32_t undo = data().tl_undo;
  Type(central().txt_cheatGold, "777");
  Type(central().txt_cheatundo, "-3");
  central().normalLevel->SetIsOn(true);
  central().dropdownBG->SetValue(2);
  // One press applies the whole panel: the typed numbers, the step toggle that becomes
  // isNextLevel, and the background index. The level field was left empty, so no jump follows.
  central().Btn_okeCheat();
  EXPECT_EQ(data().gold, 777);
  EXPECT_EQ(data().tl_undo, undo) << "0 or less leaves a stock alone";
  EXPECT_TRUE(data().isNextLevel);
  EXPECT_EQ(central().BGIndexCheat, 2);
  EXPECT_FALSE(central().obj_cheat->activeSelf());
  // Two seconds give a wrongly started scene change time to show.
  app->advance(2);
  EXPECT_EQ(ActiveSceneOf(*app), "Home");
}

TEST_F(HomeCheats, ALevelTypedJumpsToItAndHiddenScreensStayHiddenInTheNextScene) {
  central().Btn_showCheat();
  // The save counts levels from 0 while the panel takes the number a player sees, so 12 is stored
  // as 11 in both level and indexLevel.
  Type(central().txt_cheatLevel, "12");
  Type(central().txt_cheatKey, "9");
  central().hideUiToggle->SetIsOn(true);
  // Starts above zero so that the reset by the jump can be seen.
  central().countFailInOneLevel = 4;
  central().Btn_okeCheat();
  EXPECT_EQ(data().level, 11);
  EXPECT_EQ(data().indexLevel, 11);
  EXPECT_EQ(data().tl_punching, 9);
  EXPECT_EQ(central().countFailInOneLevel, 0);
  // Hiding works through the alpha of the form's canvas group. It applies to Home at once, and the
  // flag has to outlive the scene change to reach the Game form as well.
  EXPECT_FLOAT_EQ(game::UIManager::instance->formHome->GetComponent<engine::CanvasGroup>()->alpha, 0);
  // The scene's name alone isn't enough, because the lines below go through formGame, which must
  // be set too.
  ASSERT_TRUE(StepUntil(*app, [this] { return ActiveSceneOf(*app) == "Game" && game::UIManager::instance->formGame; }));
  app->advance(1);
  EXPECT_FLOAT_EQ(game::UIManager::instance->formGame->GetComponent<engine::CanvasGroup>()->alpha, 0)
      << "the level screen starts see-through too";
}

TEST_F(HomeCheats, ThePackButtonsOpenTheirKindAndAnOtherIdShowsThePopupEmpty) {
  game::CollectionManager& cards = *game::CollectionManager::ins;
  game::PopupOpenCard& popup = *game::UIManager::instance->formHome->popupOpenCard();
  // Emptied first, so that whatever the list holds later was put there by the buttons.
  cards.listPackNeedOpen.clear();
  central().Btn_showCheat();
  // No pack belongs to 5: the popup still opens and the panel still closes, but nothing is queued.
  central().CheatPackCard(5);
  EXPECT_TRUE(popup.gameObject().activeSelf());
  EXPECT_TRUE(cards.listPackNeedOpen.empty());
  EXPECT_FALSE(central().obj_cheat->activeSelf());
  // Hidden again, so that the last check shows CheatPack3 opening the popup and not the earlier
  // call.
  popup.gameObject().SetActive(false);
  central().CheatPack3();
  EXPECT_EQ(cards.listPackNeedOpen, std::vector{game::RewardChestType::packCard_6});
  EXPECT_TRUE(popup.gameObject().activeSelf());
}

// Home's Debug button lies under every other Home control: a tap at its centre still reaches it.
TEST_F(HomeCheats, TheDebugButtonOpensThePanelFromATapAtItsCentre) {
  // The point is looked up by the button's path in the canvas, so the test follows the layout if
  // the button moves. An unknown path fails at the assertion below.
  const std::optional<engine::Vec2> at = app->ctx().GetSubsystem<engine::Ui>()->ScreenPointOf("Canvas/Home/Btn_showCheat");
  ASSERT_TRUE(at);
  // The tap enters through the input subsystem rather than by calling Btn_showCheat, so a control
  // that covers the button and takes the tap would fail this test.
  app->ctx().GetSubsystem<engine::Input>()->InjectTap(*at);
  app->step(3);
  EXPECT_TRUE(central().obj_cheat->activeSelf());
}

TEST_F(HomeCheats, ThePassWoodFieldSetsTheWoodAndIgnoresWhatIsNoNumber) {
  game::PopupMasterPass& pass =
      *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<game::PopupMasterPass>();
  pass.gameObject().SetActive(true);
  app->advance(0.5);
  // activeInHierarchy also needs every parent to be active, so this proves the field can be seen,
  // not just that it is switched on.
  ASSERT_TRUE(pass.obj_cheat->activeInHierarchy());
  Type(pass.input_woodPass, "37");
  pass.cheatWoodPass();
  EXPECT_EQ(data().woodsPass, 37);
  // Text that is no number leaves the wood at the 37 set before; it doesn't become 0.
  Type(pass.input_woodPass, "lots");
  pass.cheatWoodPass();
  EXPECT_EQ(data().woodsPass, 37);
}

// The season-end switch asks the next Home to end a July season: its month is set back to May, so the season
// check ends it; with the switch off the season runs on.
TEST_F(HomeCheats, TheSeasonEndSwitchEndsTheSeasonAtTheNextHomeOnce) {
  // The second round is the control: with the same dates and the switch off, waitingEndPass has to
  // stay false.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "switch on" : "switch off");
    game::PopupMasterPass& pass =
        *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<game::PopupMasterPass>();
    pass.gameObject().SetActive(true);
    app->advance(0.5);
    // The toggle writes straight to the game manager, so the wish is kept after the popup closes
    // and until the next Home reads it.
    pass.toggle_donePass->SetIsOn(on);
    EXPECT_EQ(central().willCheatMasterPassDone, on);
    pass.gameObject().SetActive(false);
    // The game's idea of the date is pinned to 10 July 2026, together with the moment it was
    // obtained. The pass below is also July 2026, so nothing but the switch can end the season.
    central().datetimeInternet = engine::DateTime::FromCivil(2026, 7, 10, 9);
    central().realtimeGetInternet = app->ctx().time.realtimeSinceStartup;
    data().currentYearPass = 2026;
    data().currentMonthPass = 7;
    // Cleared in each round, since the first one leaves it true.
    data().waitingEndPass = false;
    game::FormHome_2& bar = ArriveOnHome(20, 20);
    // The season check belongs to Home's loading, so the results are read only after loadDone.
    ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
    EXPECT_FALSE(central().willCheatMasterPassDone) << "used once";
    EXPECT_EQ(data().waitingEndPass, on);
  }
}

TEST_F(HomeCheats, AScoreTypedInTheTreasureReplacesItsScoreOnClose) {
  game::PopupTreasureTrack& track = *game::UIManager::instance->formHome->popupZidudTreasure;
  track.gameObject().SetActive(true);
  app->step(1);
  ASSERT_TRUE(track.cheatZidud->gameObject().activeInHierarchy());
  EXPECT_EQ(track.cheatZidud->text(), "") << "emptied each time it shows";
  // The score isn't set by the fixture, so the rejected 0 is compared with whatever was there.
  const std::int32_t before = data().zidudTreasureScore;
  Type(track.cheatZidud, "0");
  // Closing is what applies the field; typing alone changes nothing in the save.
  track.Btn_close();
  EXPECT_EQ(data().zidudTreasureScore, before) << "only a number above 0 counts";
  track.gameObject().SetActive(true);
  app->step(1);
  Type(track.cheatZidud, "140");
  track.Btn_close();
  EXPECT_EQ(data().zidudTreasureScore, 140);
}

TEST_F(HomeCheats, TheColourSortWinButtonSolvesThePuzzleAndTheLookSwitchHidesThePopup) {
  // All 42 challenges start unsolved, so the board opened for number 7 is still there to be won.
  data().allDailyChallengeStatus.assign(42, false);
  data().currentDailyChallenge = 7;
  data().isTutChallenge = true;
  game::UIManager::instance->ChangeScene(game::Scene::Challenge);
  // The singleton is tested before its form because it can be missing while one scene gives way to
  // the other.
  ASSERT_TRUE(StepUntil(*app, [] { return game::UIManager::instance && game::UIManager::instance->formChallenge; }));
  app->step(2);
  game::FormChallenge& screen = *game::UIManager::instance->formChallenge;
  screen.CheatWin();
  game::PopupChallengeWin& win = *screen.popupChallengeWin;
  // The win popup appears some time after the cheat, so the test steps until it is active instead
  // of checking at once.
  ASSERT_TRUE(StepUntil(*app, [&win] { return win.gameObject().activeSelf(); }));
  // An empty list would let both alpha loops below pass without checking anything.
  ASSERT_FALSE(win.allCgs.empty());
  // CheatUI is a switch: the first call makes the popup's groups transparent and turns its effects
  // off, the second brings both back.
  win.CheatUI();
  for (const auto& group : win.allCgs) EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(win.winEffects.front()->activeSelf());
  win.CheatUI();
  for (const auto& group : win.allCgs) EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(win.winEffects.front()->activeSelf());
}

class JetpackCheats : public HomeLaunch {
 protected:
  // The order matters: the manager has to be loaded before ladder() may dereference it, the Home
  // button has to exist before it can show the ladder, and the event has to be started before the
  // ladder opens.
  void SetUp() override {
    LaunchOnHome(true, [](game::SaveData& d) { d.level = 40; });
    ASSERT_TRUE(StepUntil(*app, [] { return game::BalloonRiseManager::Loaded() != nullptr; }));
    app->advance(3);
    ASSERT_TRUE(game::HomeButtonBalloonRise::Exists());
    ladder().StartEvent();
    game::HomeButtonBalloonRise::instance->ShowLadder();
    app->advance(1);
    tool = app->ctx().FindObjectOfType<game::BalloonRiseTool>(true);
    ASSERT_NE(tool, nullptr);
    // The tool is switched on by hand, because the tests read its labels and its active state.
    tool->gameObject().SetActive(true);
  }
  game::BalloonRiseManager& ladder() { return *game::BalloonRiseManager::instance; }
  game::BalloonRiseSaveModel& record() { return ladder().Record(); }
  game::BalloonRiseTool* tool = nullptr;
};

// Points pass through two stages. AddPoint collects them in tempPoint, here 5 + 20 = 25, and
// CloseAction moves the sum to curPoint and sets tempPoint back to 0.
TEST_F(JetpackCheats, PointsWaitUntilTheCloseBanksThemOnHome) {
  tool->CloseAction();
  EXPECT_TRUE(tool->gameObject().activeInHierarchy()) << "nothing waits: it stays";
  tool->AddPoint(5);
  tool->AddPoint(20);
  EXPECT_EQ(record().tempPoint, 25);
  EXPECT_EQ(tool->lblWaitingPoint->text, "Waiting Point: 25");
  EXPECT_EQ(tool->lblCurPoint->text, "Point: 0");
  tool->CloseAction();
  EXPECT_FALSE(tool->popupEvent->activeSelf()) << "the ladder closes with the panel";
  EXPECT_EQ(record().curPoint, 25);
  EXPECT_EQ(record().tempPoint, 0);
}

TEST_F(JetpackCheats, ResetsClearThePrizesOrStartTheSeasonOver) {
  // Two claimed prizes are put in directly, so there is something for the reset to clear.
  record().claimIDs = {0, 1};
  tool->ResetPrize();
  EXPECT_TRUE(record().claimIDs.empty());
  EXPECT_FALSE(tool->popupEvent->activeSelf());
  // 60 is written straight into the record, so the drop to 0 can only come from ResetEvent.
  record().curPoint = 60;
  tool->ResetEvent();
  EXPECT_EQ(record().curPoint, 0);
}

// Call this once the board is open, since the tool is looked up among the objects of the running
// app. The reference points at the scene's own object, not at a copy.
template <class Tool>
Tool& ToolOf(RaceStart& race) {
  Tool* tool = race.s->t.ctx().FindObjectOfType<Tool>(true);
  EXPECT_NE(tool, nullptr);
  tool->gameObject().SetActive(true);
  return *tool;
}

// The pointers lead into the given rows and hold only while that vector isn't resized. The sort is
// stable, so bots of equal level keep their row order and "the two strongest" stays well defined
// when levels tie.
std::vector<SpaceMissionPlayerData*> BotsStrongestFirst(std::vector<SpaceMissionPlayerData>& rows) {
  std::vector<SpaceMissionPlayerData*> bots;
  for (auto& row : rows)
    if (!row.IsPlayer()) bots.push_back(&row);
  std::stable_sort(bots.begin(), bots.end(), [](auto* a, auto* b) { return a->playerLevel > b->playerLevel; });
  return bots;
}

class RaceTool : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(race.Boot());
    game::AddScenePopups(race.s->t.ctx(), game::Scene::Home);
    // The status and the points are set before the board is shown, so it opens on a running race.
    sky().skyRaceSaveData.eventStatus = EventStatus::InProgress;
    // Every row starts at the same 1 point, which is how the tests recognise a row that a tool
    // left alone.
    for (auto& row : rows()) row.rankPoint = 1;
    ASSERT_TRUE(game::ShowSkyRaceBoard(race.s->t.ctx()));
    ASSERT_TRUE(StepUntil(race.s->t, [] { return game::PopupSkyRaceDetail::Exists(); }));
  }
  game::SkyRaceManager& sky() { return race.sky(); }
  std::vector<SpaceMissionPlayerData>& rows() { return sky().skyRaceSaveData.listPlayerdata; }
  // The number of levels in the race, and so the points at which a row has finished.
  std::int32_t N() { return sky().SkyRaceAssetData().numbLevel; }
  RaceStart race{kSaturdayNoon};
};

TEST_F(RaceTool, TheEndLeavesThePlayerAndTheTwoStrongestBotsFinishedAndTheOthersAlone) {
  auto& tool = ToolOf<game::PopupSkyRaceTool>(race);
  tool.SetEndEvent();
  EXPECT_FALSE(tool.gameObject().activeSelf());
  const std::vector<SpaceMissionPlayerData*> bots = BotsStrongestFirst(rows());
  // With fewer than three bots, the claim that the others are left alone would have nobody to
  // check.
  ASSERT_GE(bots.size(), 3u);
  EXPECT_EQ(sky().GetCurrentPlayer()->rankPoint, N());
  EXPECT_EQ(sky().GetCurrentPlayer()->eventStatus, EventStatus::Finished);
  for (std::size_t i = 0; i < bots.size(); ++i) {
    // The first two bots in order of strength stand at N(), and from index 2 on the 1 point from
    // SetUp must still be there.
    EXPECT_EQ(bots[i]->rankPoint, i < 2 ? N() : 1) << i;
    if (i < 2) EXPECT_EQ(bots[i]->eventStatus, EventStatus::Finished);
  }
  // The saved JSON is parsed again, so the result is proven in storage and not only in memory.
  game::SkyRaceSaveDataModel stored;
  ASSERT_TRUE(engine::ReadRecordJson(race.Stored(game::SkyRaceManager::SAVE_SKY_RACE_DATA), stored));
  EXPECT_EQ(game::FindPlayerRow(stored.listPlayerdata)->rankPoint, N()) << "saved";
}

TEST_F(RaceTool, TheLosingEndFinishesThreeBotsAndLeavesThePlayerShort) {
  auto& tool = ToolOf<game::PopupSkyRaceTool>(race);
  tool.SetEndEventLose();
  const std::int32_t player = sky().GetCurrentPlayer()->rankPoint;
  // The player's points are checked as a range, one to four short of the end. With ten levels that
  // would be 6 to 9.
  EXPECT_GE(player, N() - 4);
  EXPECT_LE(player, N() - 1);
  const std::vector<SpaceMissionPlayerData*> bots = BotsStrongestFirst(rows());
  for (std::size_t i = 0; i < bots.size() && i < 3; ++i) EXPECT_EQ(bots[i]->rankPoint, N()) << i;
  EXPECT_EQ(sky().GetCurrentPlayer()->rank, 4) << "behind the three who finished";
}

TEST_F(RaceTool, RandomPointsStayInTheirRangesAndTheSpeedSwitchTints) {
  auto& tool = ToolOf<game::PopupSkyRaceTool>(race);
  // Points are drawn anew on each call, so twenty rounds make a value out of range likelier to be
  // caught.
  for (int i = 0; i < 20; ++i) {
    tool.RandomPlayerPoint();
    EXPECT_LE(sky().GetCurrentPlayer()->rankPoint, N() - 2);
    tool.RandomAllPlayerPoint();
    for (const auto& row : rows()) {
      EXPECT_GE(row.rankPoint, 0);
      // No row may reach N(), so random points never finish the race. The player's own draw above
      // stops one lower, at N() - 2.
      EXPECT_LE(row.rankPoint, N() - 1);
    }
  }
  // Each press flips the switch. The tint goes to red 0 and green 1 while it is on, and red
  // returns to 1 when it is off.
  tool.X10TimeUpdateBot();
  EXPECT_TRUE(sky().X10TimeBot);
  EXPECT_FLOAT_EQ(tool.imgX10Time->color.r, 0);
  EXPECT_FLOAT_EQ(tool.imgX10Time->color.g, 1);
  tool.X10TimeUpdateBot();
  EXPECT_FALSE(sky().X10TimeBot);
  EXPECT_FLOAT_EQ(tool.imgX10Time->color.r, 1);
}

class MissionTool : public ::testing::Test {
 protected:
  // The ladder's Home and button are built first and the season is put in its joining state,
  // because the board is opened from that state. The three seconds let it appear before it is
  // looked for.
  void SetUp() override {
    PrepareLadderHome(race);
    game::BuildHomeButtonSpaceMission(race.s->t.ctx(), race.Canvas());
    race.ladder().spaceMissionSeasonData.eventStatus = EventStatus::Joinning;
    game::OpenSpaceMissionBoard(race.s->t.ctx());
    race.s->t.advance(3);
    ASSERT_TRUE(game::PopupSpaceMissionDetail::Exists());
  }
  game::EventSpaceMissionManager& ladder() { return race.ladder(); }
  RaceStart race{kWednesdayNoon};
};

TEST_F(MissionTool, TheWinReachesTheTargetAndTheLosingEndDecidesTheStage) {
  auto& tool = ToolOf<game::PopupSpaceMissionTool>(race);
  const std::int32_t target = ladder().FinishLine();
  // The ranges below reach down to target - 3, so a smaller target would ask for negative points.
  ASSERT_GT(target, 2);
  tool.RandomAllPlayerPoint();
  for (const auto& row : ladder().spaceMissionSeasonData.listPlayerdata) EXPECT_LE(row.rankPoint, target - 2);
  tool.SetUserWin();
  EXPECT_EQ(ladder().GetCurrentPlayer()->rankPoint, target);
  EXPECT_TRUE(ladder().PlayerWonStage());
  // Takes the player back from the target, so the losing end starts with a player who hasn't
  // finished. With a target of 10 the result is at most 7.
  tool.RandomPlayerPoint();
  EXPECT_LE(ladder().GetCurrentPlayer()->rankPoint, target - 3);
  // All bots get the same level, so the outcome doesn't depend on the levels they were dealt.
  for (auto& row : ladder().spaceMissionSeasonData.listPlayerdata)
    if (!row.IsPlayer()) row.playerLevel = game::PlayerLevel::Expert;
  tool.SetEndEventLose();
  EXPECT_EQ(ladder().spaceMissionSeasonData.eventStatus, EventStatus::Finished) << "the stage is decided";
  EXPECT_FALSE(ladder().PlayerWonStage());
}

}  // namespace
}  // namespace nembrix::testing

#endif
