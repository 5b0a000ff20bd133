// The race and tournament views against other players: live standings, the
// bracket table and the fast-join panel.

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/server/panel_fast_join_event.h"
#include "game/server/panel_live_score.h"
#include "game/server/popup_bracket_count.h"
#include "game/ui/kit/kit_layout.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

// Builds race views by hand on a launched home screen and checks what they render. The launch
// comes first, because the views hang from the home form that Screen() returns. A test then makes
// its panel, fills the save data or the panel's own fields, and in the standings and bracket tests
// steps two frames so that the view can update before its texts, alpha and positions are read. The
// fast-join test steps no frame, so showing and hiding must take effect within the call.
class RaceViews : public HomeLaunch {
 protected:
  void SetUp() override { LaunchOnHome(false); }
  engine::Transform& Screen() { return game::UIManager::instance->formHome->transform(); }

  // Wires each row with the parts the view writes to: a country label, a progress text and a fill
  // image. The rows hang from the home screen and not from the panel, which reaches them through
  // playerLiveScores; the order of that list is the order of places.
  game::PanelLiveScore& LivePanel(int rows) {
    engine::GameObject& panel = app->ctx().CreateGameObject("PanelLiveScore");
    auto& live = panel.AddComponent<game::PanelLiveScore>();
    live.cgPanel = &panel.AddComponent<engine::CanvasGroup>();
    for (int i = 0; i < rows; ++i) {
      engine::RectTransform& row = game::kit::AddRect(app->ctx(), "Row", Screen(), game::kit::Sized({200, 30}));
      auto& score = row.gameObject().AddComponent<game::PlayerLiveScore>();
      score.txtPlayerCountryCode = &game::kit::AddLabel(app->ctx(), "Label", row.transform(), game::kit::Sized({90, 30}), "", 14);
      score.txtProgress = &game::kit::AddLabel(app->ctx(), "Progress", row.transform(), game::kit::Sized({90, 30}), "", 14);
      score.imgFill = &game::kit::AddImage(app->ctx(), "Fill", row.transform(), game::kit::Sized({90, 10}), "");
      live.playerLiveScores.emplace_back(&score);
    }
    return live;
  }
};

TEST_F(RaceViews, OnARecordThatNeverStartedARaceTheStandingsHide) {
  game::PanelLiveScore& live = LivePanel(2);
  app->step(2);
  EXPECT_EQ(live.cgPanel->alpha, 0);
  EXPECT_TRUE(live.playerRecords.empty());
  // The text is still the empty one LivePanel gave it, so a row with no record behind it is left
  // alone.
  EXPECT_EQ(live.playerLiveScores[0]->txtProgress->text, "");
}

TEST_F(RaceViews, ARunningRaceShowsItsStandingsHighestFirstWithThePlayerAsYou) {
  const auto row = [](const char* id, std::int32_t start, std::int32_t current, const char* country) {
    game::PlayerRecord r;
    r.playerID = id;
    r.playerLevelStart = start;
    r.playerLevelCurrent = current;
    r.playerCountryCode = country;
    return r;
  };
  data().userID = "me1";
  data().isStartRace = true;
  // The end lies 60 minutes ahead on the game's own clock, so the race still counts as running
  // when the view looks.
  data().raceEndTime = game::MinutesSinceOrigin(app->ctx()) + 60;
  data().raceStartLevel = 10;
  data().raceEndLevel = 20;
  data().playerRaces = {row("me1", 10, 10, "VN"), row("bot", 10, 10, "FR")};
  // The standings come from these later rows, not from the starting ones above. With a span of 20
  // - 10 = 10 levels, "me1" has 14 - 10 = 4 and "bot" has 31 - 10 = 21, which is held to 10. The
  // bot is listed second but leads, so it must land in row 0.
  data().playerRaceDataChanges = {row("me1", 10, 14, "VN"), row("bot", 10, 31, "FR")};
  game::PanelLiveScore& live = LivePanel(2);
  app->step(2);
  EXPECT_EQ(live.cgPanel->alpha, 1);
  EXPECT_EQ(live.playerLiveScores[0]->txtPlayerCountryCode->text, "FR");
  EXPECT_EQ(live.playerLiveScores[0]->txtProgress->text, "10/10") << "progress past the span shows the span";
  // The row whose id equals userID reads "YOU" in place of its country code "VN", and its fill is
  // 4 / 10 = 0.4.
  EXPECT_EQ(live.playerLiveScores[1]->txtPlayerCountryCode->text, "YOU");
  EXPECT_EQ(live.playerLiveScores[1]->txtProgress->text, "4/10");
  EXPECT_FLOAT_EQ(live.playerLiveScores[1]->imgFill->fillAmount, 0.4f);
}

TEST_F(RaceViews, TheBracketTableLaysTwentyBarsOutLowestFirstEachShowingAfresh) {
  game::PopupBracketCount& popup = game::BuildPopupBracketCount(app->ctx(), Screen());
  popup.playerRecord.lastBracketCount = 50;
  // The second pass reopens the same popup. Finding 19 other records and 20 bars again shows that
  // nothing from the first showing piles up.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    popup.gameObject().SetActive(true);
    app->step(2);
    EXPECT_EQ(popup.otherPlayersRecords.size(), 19u);
    std::vector<game::BracketCountBar*> bars;
    // Inactive children and children without a bar are passed over, so only bars on show are
    // counted.
    for (engine::Transform* child : popup.barHolder->transform().children())
      if (auto* bar = child->gameObject().GetComponent<game::BracketCountBar>(); bar && child->gameObject().activeSelf())
        bars.push_back(bar);
    ASSERT_EQ(bars.size(), 20u);
    // Child order need not be screen order, so the bars are sorted from the top down: y = -120
    // comes before y = -270.
    std::sort(bars.begin(), bars.end(), [](game::BracketCountBar* a, game::BracketCountBar* b) {
      return a->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y >
             b->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y;
    });
    for (std::size_t i = 0; i < bars.size(); ++i) {
      // The first bar sits 120 below the anchor and each further one 150 lower: index 1 gives -270
      // and index 19 gives -2970.
      EXPECT_FLOAT_EQ(bars[i]->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y,
                      -(120.f + 150.f * static_cast<float>(i)));
      EXPECT_EQ(bars[i]->topRankGO->activeSelf(), i < 3) << i;
      if (i > 0) {
        // Compared as numbers, since as text "10" would come before "9"; equal counts may stand
        // next to each other.
        EXPECT_LE(std::stoi(bars[i - 1]->bracketText->text), std::stoi(bars[i]->bracketText->text));
      }
    }
    EXPECT_EQ(bars[3]->rankText->text, "4");
    // Hidden for two frames, so that the next pass is a real new showing and not a call on a popup
    // already active.
    popup.gameObject().SetActive(false);
    app->step(2);
  }
}

TEST_F(RaceViews, TheFastJoinPanelShowsAndHides) {
  engine::GameObject& object = app->ctx().CreateGameObject("PanelFastJoinEvent");
  auto& panel = object.AddComponent<game::PanelFastJoinEvent>();
  auto& group = object.AddComponent<engine::CanvasGroup>();
  panel.cgPanel = &group;
  panel.ShowPanelFastJoin();
  EXPECT_EQ(group.alpha, 1);
  // Alpha alone does not decide touches: a group at alpha 0 that still blocked raycasts would
  // swallow them unseen. The two flags therefore have to switch together with it.
  EXPECT_TRUE(group.interactable && group.blocksRaycasts);
  panel.HidePanelFastJoin();
  EXPECT_EQ(group.alpha, 0);
  EXPECT_FALSE(group.interactable || group.blocksRaycasts);
  EXPECT_FALSE(panel.CanJoinRace() || panel.CanJoinTournament());
}

}  // namespace
}  // namespace nembrix::testing
