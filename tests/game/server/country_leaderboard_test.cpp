// The country leaderboard: the banner view's rows and rank, the home popup's
// rows and the player's card, the country list, and Home's button.

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/server/leader_board_bg.h"
#include "game/server/leader_board_item.h"
#include "game/server/popup_leaderboard.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::CountryRecord;

// Scores fall by 50 from 900 in table order, so Countries(3) gives US 900, VN 850 and FR 800. The
// table holds fourteen codes: `count` must stay within 0 to 14.
std::vector<CountryRecord> Countries(int count) {
  static const char* kCodes[] = {"US", "VN", "FR", "DE", "BR", "JP", "IN", "GB", "ES", "IT", "MX", "KR", "CA", "AU"};
  std::vector<CountryRecord> records;
  for (int i = 0; i < count; ++i) records.push_back({kCodes[i], 900 - 50 * i});
  return records;
}

// Each test sets the standings itself on a home screen that is already up. The banner reads
// data().countryRecordsScore, while the popup and Home's button read GameManager's
// countryRecordsWinScore, so a test must fill the list its view uses.
class CountryLeaderboard : public HomeLaunch {
 protected:
  void SetUp() override { LaunchOnHome(); }
  engine::Transform& Screen() { return home().transform(); }
  game::FormHome& home() { return *game::UIManager::instance->formHome; }

  // Rows come back in child order, which the tests read as the order of places: index 0 is the
  // first place. The pointers are borrowed from the view and last only as long as its rows do.
  std::vector<game::LeaderBoardBgItem*> BannerRows(game::LeaderBoardBG& view) {
    std::vector<game::LeaderBoardBgItem*> rows;
    for (engine::Transform* child : view.transContainer->transform().children())
      rows.push_back(child->gameObject().GetComponent<game::LeaderBoardBgItem>());
    return rows;
  }
  // The view is built from the records present at the call, so a test sets countryRecordsScore,
  // countryCode and userRank before it. Two frames then pass before the rows are looked at.
  game::LeaderBoardBG& Banner() {
    game::LeaderBoardBG& view = game::BuildLeaderBoardBG(app->ctx(), Screen(), {340, 600});
    app->step(2);
    return view;
  }
};

TEST_F(CountryLeaderboard, BannerRowsShowPlacesNamesAndUpTo19Icons) {
  // Each record covers an edge: 25 is over the cap of 19 icons, 0 gives a row without icons, and
  // XX has no name in the country list. The order is kept as given, so DE with 3 stays below XX
  // with 4.
  data().countryRecordsScore = {{"US", 25}, {"VN", 1}, {"FR", 0}, {"XX", 4}, {"DE", 3}};
  game::LeaderBoardBG& view = Banner();
  const std::vector<game::LeaderBoardBgItem*> rows = BannerRows(view);
  ASSERT_EQ(rows.size(), 5u);
  struct Case {
    const char* place;
    const char* name;
    std::size_t icons;
    bool medal;
  };
  // The medal goes by place alone: France has no icons but is third, so it has one. An unknown
  // code leaves the name empty and still keeps its row, place and icons.
  const Case cases[] = {{"1st", "United States", 19, true},
                        {"2nd", "Vietnam", 1, true},
                        {"3rd", "France", 0, true},
                        {"4th", "", 4, false},
                        {"5th", "Germany", 3, false}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i]->txtSTT->text, cases[i].place);
    EXPECT_EQ(rows[i]->txtCountryCode->text, cases[i].name);
    EXPECT_EQ(rows[i]->transContainer->transform().childCount(), static_cast<int>(cases[i].icons));
    EXPECT_EQ(rows[i]->imgSankhau->enabled(), cases[i].medal);
  }
}

TEST_F(CountryLeaderboard, BannerTextGivesMillionsWithTwoDecimals) {
  // The first number is divided by a million and rounded, 2345678 to 2.345678 to 2.35; the second
  // is printed as it is.
  EXPECT_EQ(game::LeaderBoardBG::BannerText(2345678, 812),
            "Nembrix has over 2.35 million players, and an awesome 812 have conquered Level 5.");
  EXPECT_EQ(game::LeaderBoardBG::BannerText(0, 0),
            "Nembrix has over 0.00 million players, and an awesome 0 have conquered Level 5.");
}

TEST_F(CountryLeaderboard, ThePlayersCountryGetsItsRankOnlyWhenItsRowIsShown) {
  struct Case {
    const char* code;
    std::int32_t rank;
    bool target;
  };
  // VN is second of the twelve records. KR is twelfth, past the ten rows shown, so no row is the
  // target and the rank keeps its -1.
  for (const Case& c : {Case{"VN", 2, true}, Case{"KR", -1, false}}) {
    SCOPED_TRACE(c.code);
    data().countryRecordsScore = Countries(12);
    data().countryCode = c.code;
    // The rank lives in the player's data, not in the view. Without this reset the KR case would
    // still see the 2 left by the VN case.
    data().userRank = -1;
    game::LeaderBoardBG& view = Banner();
    EXPECT_EQ(BannerRows(view).size(), 10u);
    EXPECT_EQ(data().userRank, c.rank);
    EXPECT_EQ(view.target.exists(), c.target);
    // The view of this pass is only hidden and stays in the scene, out of the way of the one the
    // next pass builds.
    view.gameObject().SetActive(false);
  }
}

TEST_F(CountryLeaderboard, FewerRecordsThanRowsShowOnlyTheRecords) {
  data().countryRecordsScore = Countries(3);
  EXPECT_EQ(BannerRows(Banner()).size(), 3u);
}

TEST_F(CountryLeaderboard, NoRecordsKeepTheBannersTemplateTexts) {
  data().countryRecordsScore.clear();
  game::LeaderBoardBG& view = Banner();
  // Without records the banner has no numbers to put in, so the text it was built with must
  // survive.
  EXPECT_EQ(view.txtTextBanner->text, "Nembrix has millions of players");
  EXPECT_TRUE(BannerRows(view).empty());
}

TEST_F(CountryLeaderboard, ThePopupBuildsItsRowsOnceAndRepeatsThePlayersCountry) {
  game::GameManager::instance->countryRecordsWinScore = Countries(2);
  data().countryCode = "VN";
  game::PopupLeaderboard& popup = *home().popupLeaderboard;
  // Open, close and open again: the second opening must find the rows of the first and not add two
  // more, which would give four.
  home().OpenPopupLeadBoard();
  popup.Close();
  home().OpenPopupLeadBoard();
  app->step(2);
  engine::Transform& rows = popup.leaderboard->transform();
  ASSERT_EQ(rows.childCount(), 2) << "opening twice keeps the rows";
  auto* first = rows.children()[0]->gameObject().GetComponent<game::LeaderBoardItem>();
  EXPECT_EQ(first->txtSTT->text, "1");
  EXPECT_EQ(first->txtCountryCode->text, "US");
  EXPECT_EQ(first->txtTotalScore->text, "900");
  EXPECT_TRUE(first->imgTop->enabled());
  // VN is the second record, so the card repeats place 2. Popup rows and card show the bare code,
  // unlike the banner, which shows the country's name.
  game::LeaderBoardItem& card = *popup.playerLeaderCard;
  EXPECT_TRUE(card.gameObject().activeSelf());
  EXPECT_EQ(card.txtSTT->text, "2");
  EXPECT_EQ(card.txtCountryCode->text, "VN");
  EXPECT_FALSE(card.imgTop->enabled()) << "the player's card never shows the top badge";
  EXPECT_FALSE(popup.emptyNote->activeSelf());
}

TEST_F(CountryLeaderboard, RowsFromTheFourthPlaceHaveNoTopBadge) {
  game::LeaderBoardItem& row = game::AddLeaderCard(app->ctx(), Screen(), false);
  // One row is filled twice, fourth place and then third, so Init has to switch the badge on again
  // as well as off. A reused row must carry nothing over.
  row.Init(4, "DE", "10", false);
  EXPECT_FALSE(row.imgTop->enabled());
  row.Init(3, "DE", "10", false);
  EXPECT_TRUE(row.imgTop->enabled());
  EXPECT_EQ(row.imgTop->sprite, "leaderboard_place_3");
}

TEST_F(CountryLeaderboard, TheCountryListNamesEveryCode) {
  const auto& names = game::GameConfig::instance->countryData;
  // A lower bound lets the list grow without touching the test; the two holders of the list must
  // still agree on its size.
  EXPECT_GE(names.size(), 240u);
  EXPECT_EQ(names.at("VN"), "Vietnam");
  EXPECT_EQ(game::DataHelper::instance->dataCountry.size(), names.size());
}

TEST_F(CountryLeaderboard, HomesButtonShowsWithStandingsAndOpensTheFilledPopup) {
  game::FormHome_2& bar = *home().formHome_2;
  EXPECT_FALSE(bar.obj_buttonLeaderboard->activeSelf()) << "no standings, no button";
  game::GameManager::instance->countryRecordsWinScore = Countries(5);
  // The button's visibility is worked out in this call, so the standings have to be in place
  // before it. Setting them alone does not show the button.
  bar.SetUpFeatureButtons();
  ASSERT_TRUE(bar.obj_buttonLeaderboard->activeSelf());
  // Going through onClick also proves that the button is wired to the popup, which a direct call
  // to open it would not.
  bar.obj_buttonLeaderboard->GetComponent<engine::Button>()->onClick.Invoke();
  app->step(2);
  EXPECT_TRUE(home().popupLeaderboard->gameObject().activeSelf());
  EXPECT_EQ(home().popupLeaderboard->leaderboard->transform().childCount(), 5);
}

}  // namespace
}  // namespace nembrix::testing
