// The gallery's pictures of the country leaderboard: Home's popup with the
// player's country on its card, the popup before any standings, the banner
// view with its top countries; and the bracket table.

#include <gtest/gtest.h>

#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/server/leader_board_bg.h"
#include "game/server/popup_bracket_count.h"
#include "game/ui/form_home.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ui/gallery.h"

namespace game {
namespace {

// Stored standings as the database would have left them.
std::vector<CountryRecord> StoredCountries() {
  return {{"US", 1284}, {"VN", 1190}, {"BR", 947}, {"IN", 802}, {"DE", 655}, {"FR", 431},
          {"JP", 388},  {"GB", 240},  {"MX", 97},  {"KR", 12},  {"CA", 3},   {"AU", 1}};
}

void CountryLeaderboard(GalleryRun& run) {
  TestApp& app = OpenOnHome(run);
  GameManager::instance->countryRecordsWinScore = StoredCountries();
  DataManager::LiveData()->countryCode = "VN";
  UIManager::instance->formHome->OpenPopupLeadBoard();
  app.advance(1);
}

void CountryLeaderboardEmpty(GalleryRun& run) {
  TestApp& app = OpenOnHome(run);
  UIManager::instance->formHome->OpenPopupLeadBoard();
  app.advance(1);
}

void CountryBanner(GalleryRun& run) {
  TestApp& app = OpenOnHome(run);
  SaveData& data = *DataManager::LiveData();
  data.countryRecordsScore = StoredCountries();
  data.countryCode = "DE";
  data.totalUser = 2345678;
  data.totalWinCount = 6050;
  data.userRank = 5;
  BuildLeaderBoardBG(app.ctx(), UIManager::instance->formHome->transform(), {340, 540});
  app.advance(1);
}

void BracketTable(GalleryRun& run) {
  TestApp& app = OpenOnHome(run);
  PopupBracketCount& popup = BuildPopupBracketCount(app.ctx(), UIManager::instance->formHome->transform());
  popup.playerRecord.lastBracketCount = 40;
  popup.gameObject().SetActive(true);
  app.advance(1);
}

const GalleryEntry kLeaderboardGallery[] = {
    {"country_leaderboard", CountryLeaderboard},
    {"country_leaderboard_empty", CountryLeaderboardEmpty},
    {"country_banner", CountryBanner},
    {"bracket_table", BracketTable},
};

INSTANTIATE_TEST_SUITE_P(Leaderboard, Gallery, ::testing::ValuesIn(kLeaderboardGallery), GalleryName);

}  // namespace
}  // namespace game
