// The offer catalogue bought through the store stand-in on the real game:
// each entry's contents, a transaction granted exactly once (a crash between
// the charge and the save, a report told twice), purchases that do not go
// through, pending purchases and restores, and the purchase events in order.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/preference_store.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/server/profile_manager.h"
#include "game/store/ads_capping_manager.h"
#include "game/store/iap_manager.h"
#include "game/store/qa_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/attribution/attribution.h"
#include "platform/store/store.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::IAPManager;
using game::SaveData;
namespace id = game::product_ids;

// What the player holds that an offer can change.
// A table's row names only what it adds; the rest add nothing.
struct Holdings {
  // The order of the fields is part of the contract: `Of` and every row of the catalogue table
  // fill them by position. A field added in the middle shifts the values behind it without a
  // compile error wherever the types still convert. `live`, `lightning` and `hourglass` are
  // running times in seconds, while the two stocks are counts of items.
  std::int32_t gold = 0, hammer = 0, key = 0, unscrew = 0, undo = 0, live = 0, lightning = 0, hourglass = 0,
               lightningStock = 0, hourglassStock = 0;
  bool noAds = false, starter = false, pass = false;
  std::int32_t boosterPacks = 0, eventPack = 0, neverGiveUp = 0;
  bool limited1 = false, limited2 = false, limited3 = false;

  // The names differ between the two types, so the positions decide: `key` takes `tl_punching`,
  // and the two infinity timers come before the stocks of the same boosters.
  static Holdings Of(const SaveData& d) {
    return {d.gold,           d.tl_hammer,    d.tl_punching,   d.tl_unscrew,     d.tl_undo,
            d.tl_live,        d.tl_lightning_infinity, d.tl_hourGlass_infinity, d.tl_lightning, d.tl_hourGlass,
            d.isNoAds,        d.isStarterPack, d.boughtMasterPass, d.countBoosterPack, d.index_crazysummer2024,
            d.iapNeverGiveUp, d.isLimited1,   d.isLimited2,    d.isLimited3};
  }
};

class Catalogue : public HomeLaunch {
 protected:
  game::IAPManager& iap() { return *IAPManager::Ins; }
  platform::Store& store() { return *app->ctx().GetSubsystem<platform::Store>(); }
  void ReadyToBuy() {
    // The manager appears and connects to the store some frames after launch, so both the pointer
    // and its `inited` flag are waited for.
    ASSERT_TRUE(StepUntil(*app, [] { return IAPManager::Ins && IAPManager::Ins->inited; }));
  }
  /// Buys `product` and steps until it is granted; the holdings as they were in the frame of the grant.
  Holdings Buy(const std::string& product) {
    Holdings atGrant{};
    bool granted = false;
    // The holdings are copied inside the grant callback because timers run on: a few frames later
    // an unlimited-lives time of 900 s would already read less.
    iap().OnGranted.Add(&iap(), [&](const std::string& got) {
      // Another product granted in the meantime, such as one left over from earlier, must not be
      // taken for this one.
      if (got != product) return;
      atGrant = Holdings::Of(data());
      granted = true;
    });
    iap().ClickPurchase(product, {}, {}, false);
    EXPECT_TRUE(StepUntil(*app, [&] { return granted; })) << product;
    // The callback refers to locals of this function, so it has to be removed before they go out
    // of scope. If the grant never came, the expectation above has failed and the returned
    // holdings are all zero.
    iap().OnGranted.RemoveAll(&iap());
    CloseSuccess();
    return atGrant;
  }
  // Does what a player does with the success popup: hides it and lets the manager finish, which
  // runs the close action handed to `ClickPurchase`. Without a popup it does nothing.
  void CloseSuccess() {
    if (engine::GameObject* success = game::GameManager::instance->popupPurchaseSuccess.get()) {
      success->SetActive(false);
      iap().CloseSuccess();
    }
  }
  /// The timers stop counting while nothing is left: a grant's seconds are then read exactly.
  void EmptyTimers() {
    data().tl_live = data().tl_lightning_infinity = data().tl_hourGlass_infinity = 0;
  }
  // The record as last written to the preferences, not the live one, so comparing two results
  // shows whether a save changed anything.
  std::string SavedRecord() {
    return app->ctx().GetSubsystem<engine::PreferenceStore>()->GetString(game::DataManager::DATA_SAVED);
  }
};

TEST_F(Catalogue, EveryEntryGrantsExactlyWhatItHolds) {
  LaunchOnHome();
  ReadyToBuy();
  const game::QAManager& offers = *game::QAManager::instance;
  // These two rows take their amounts from the game's own offer data, so the test checks that the
  // purchase grants what the offer holds, whatever the numbers are. Index 1 belongs to the
  // seven-day pass product and index 2 to the third limited offer.
  const game::VipPassData& vip = offers.vipPassDatas.allVipPassData[1];
  const game::LimitedOfferData& bundle = offers.limitedOfferDatas.allLimitedOfferData[2];
  struct Case {
    std::string product;
    Holdings add;  // gold, h, k, u, d, live, lightning, hourglass, lightning stock, hourglass stock, flags, counters
  };
  // Rows are positional and whatever they leave out is zero. The starter pack's 900 is 15 minutes
  // of unlimited lives; the legend pack's 64800 and 180000 are 18 and 50 hours. The offer data
  // holds minutes, hence the factor of 60 in the last two rows. The order counts for the
  // never-give-up pair: the first purchase raises the counter by 1 and the second takes it down
  // again, which is why its row has -1.
  const Case cases[] = {
      {"zav.edoru.gold1", {1000}},
      {"zav.edoru.gold6", {80000}},
      {id::kRemoveAdsPack, {1500, 1, 1, 1, 2, 0, 0, 0, 0, 0, true}},
      {id::kStarter, {1000, 1, 1, 1, 1, 900, 0, 0, 0, 0, false, true}},
      {id::kTrainee, {2000, 1, 1, 1, 1, 900}},
      {id::kCarpenter, {5000, 2, 2, 2, 2, 2700, 3600, 3600}},
      {id::kProfessional, {10000, 4, 4, 4, 4, 10800, 10800, 10800}},
      {id::kEngineer, {25000, 10, 10, 10, 10, 21600, 43200, 43200}},
      {id::kMaster, {50000, 20, 20, 20, 20, 43200, 86400, 86400}},
      {id::kLegend, {65000, 25, 25, 25, 25, 64800, 180000, 180000}},
      {id::kHotdeal, {3000, 3, 3, 3, 3, 3600, 3600, 3600}},
      {id::kBoosterPack, {1000, 4, 4, 4, 4, 0, 0, 0, 0, 0, false, false, false, 1}},
      {id::kOfferLive, {1000, 0, 0, 0, 0, 3600}},
      {id::kEventNew1, {2000, 1, 1, 1, 1, 1800, 0, 0, 0, 0, false, false, false, 0, 1}},
      {id::kEventNew2, {6000, 1, 1, 1, 1, 3600, 7200, 0, 0, 0, false, false, false, 0, 1}},
      {id::kEventNew3, {10000, 3, 3, 3, 3, 10800, 21600, 0, 0, 0, false, false, false, 0, 1}},
      {id::kNeverGiveUp1, {2500, 1, 1, 1, 0, 900, 0, 0, 0, 0, false, false, false, 0, 0, 1}},
      {id::kNeverGiveUp2, {3000, 1, 1, 1, 1, 1800, 0, 0, 0, 0, false, false, false, 0, 0, -1}},
      {id::kEndless1, {2000, 0, 0, 0, 1, 0, 0, 0, 1, 0}},
      {id::kEndless2, {0, 1, 1, 1, 1, 0, 0, 0, 0, 2}},
      {id::kEndless3, {5000, 0, 0, 0, 2, 0, 0, 0, 0, 2}},
      {id::kMasterPass, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, false, true}},
      {id::kSuperSpin, {}},
      {id::kEventPack, {}},
      {id::kVipPass7,
       {vip.purchaseGold, vip.purchaseHammer, vip.purchaseKey, vip.purchaseUnscrew, vip.purchaseUndo,
        vip.timeUnlimitedLive * 60}},
      {id::kLimitedOffer3,
       {bundle.purchaseGold, bundle.purchaseHammer, bundle.purchaseKey, bundle.purchaseUnscrew, bundle.purchaseUndo,
        bundle.timeUnlimitedLive * 60, 0, 0, 0, 0, false, false, false, 0, 0, 0, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    EmptyTimers();
    // Flags are compared as they stand after the purchase, not as a difference, so one left set by
    // an earlier row would fail the next. They are cleared before the `before` copy is taken.
    data().isNoAds = data().isStarterPack = data().boughtMasterPass = false;
    data().isLimited3 = false;
    const Holdings before = Holdings::Of(data());
    const Holdings after = Buy(c.product);
    // Amounts build up over the whole table, since the rows share one game, so only the difference
    // belongs to this product.
    EXPECT_EQ(after.gold - before.gold, c.add.gold);
    EXPECT_EQ(after.hammer - before.hammer, c.add.hammer);
    EXPECT_EQ(after.key - before.key, c.add.key);
    EXPECT_EQ(after.unscrew - before.unscrew, c.add.unscrew);
    EXPECT_EQ(after.undo - before.undo, c.add.undo);
    EXPECT_EQ(after.live - before.live, c.add.live);
    EXPECT_EQ(after.lightning - before.lightning, c.add.lightning);
    EXPECT_EQ(after.hourglass - before.hourglass, c.add.hourglass);
    EXPECT_EQ(after.lightningStock - before.lightningStock, c.add.lightningStock);
    EXPECT_EQ(after.hourglassStock - before.hourglassStock, c.add.hourglassStock);
    // The expected value is false for most rows, so this also catches a product that sets a flag
    // it does not sell.
    EXPECT_EQ(after.noAds, c.add.noAds);
    EXPECT_EQ(after.starter, c.add.starter);
    EXPECT_EQ(after.pass, c.add.pass);
    EXPECT_EQ(after.boosterPacks - before.boosterPacks, c.add.boosterPacks);
    EXPECT_EQ(after.eventPack - before.eventPack, c.add.eventPack);
    EXPECT_EQ(after.neverGiveUp - before.neverGiveUp, c.add.neverGiveUp);
    EXPECT_EQ(after.limited3, c.add.limited3);
  }
  EXPECT_TRUE(store().unfinished().empty()) << "every grant was finished with the store";
}

TEST_F(Catalogue, APurchaseMarksAPayerPausesInterstitialsAndAsksForABackup) {
  LaunchOnHome();
  ReadyToBuy();
  // Cleared so that the two purchases below decide the flag: the limited offer must leave it off,
  // and the hot deal must turn it on.
  data().isIAPUser = false;
  game::ProfileManager& profile = game::ProfileManager::Ins(app->ctx());
  // Start-up may have asked for backups already, so the purchase is measured against this count.
  const std::int32_t pushes = profile.pendingPushes;
  // A limited-offer bundle alone does not make a payer.
  Buy(id::kLimitedOffer1);
  EXPECT_FALSE(data().isIAPUser);
  EXPECT_EQ(profile.pendingPushes, pushes + 1);
  game::AdsCappingManager& capping = *game::AdsCappingManager::instance;
  // Set to zero after the limited offer, so a full pause seen below can only come from the hot
  // deal.
  capping.timeCapping = 0;
  Buy(id::kHotdeal);
  EXPECT_TRUE(data().isIAPUser);
  EXPECT_TRUE(data().isIAP);
  EXPECT_EQ(capping.timeCapping, capping.GetTimeCapping()) << "the pause after a purchase starts";
  EXPECT_GE(profile.pendingPushes, pushes + 1);
}

TEST_F(Catalogue, AReportToldTwiceGrantsOnce) {
  LaunchOnHome();
  ReadyToBuy();
  platform::Transaction told;
  store().SetPurchaseOutcome(platform::PurchaseOutcome::Success);
  const std::int32_t gold = data().gold;
  iap().ClickPurchase("zav.edoru.gold2", {}, {}, false);
  // The store lists a transaction as unfinished from the charge until the game has granted and
  // finished it. Stopping here catches the transaction while it can still be told again.
  ASSERT_TRUE(StepUntil(*app, [&] { return !store().unfinished().empty(); }));
  told = store().unfinished().front();
  // The first repeat follows straight after the store's own report, the second four frames later,
  // so both an early and a late duplicate are covered.
  store().ReportAgain(told);
  app->step(4);
  store().ReportAgain(told);
  app->step(4);
  // This entry is worth 3000 gold, so a second grant would show as 6000.
  EXPECT_EQ(data().gold, gold + 3000);
  // The id is kept in the saved record, which is how a repeated report is recognised. It must be
  // listed once, not once per report.
  EXPECT_EQ(std::count(data().iapGrantedTransactions.begin(), data().iapGrantedTransactions.end(), told.transactionId),
            1);
}

TEST_F(Catalogue, APurchaseThatDoesNotGoThroughShowsTheFailureAndSavesNothing) {
  LaunchOnHome();
  ReadyToBuy();
  // The visit's own saves are done before the sheets open.
  ASSERT_TRUE(StepUntil(*app, [] { return game::HomeMenuBar()->loadDone; }));
  app->advance(1);
  for (const auto outcome : {platform::PurchaseOutcome::Cancelled, platform::PurchaseOutcome::Failed}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    // Saving first makes the stored text match the live record, so any difference afterwards comes
    // from the failed purchase.
    game::DataManager::instance->SaveData();
    const std::string saved = SavedRecord();
    const std::int32_t gold = data().gold;
    bool completed = false;
    store().SetPurchaseOutcome(outcome);
    iap().ClickPurchase(id::kLegend, [&] { completed = true; }, {}, false);
    app->step(4);
    engine::GameObject* fail = game::GameManager::instance->popupPurchaseFail.get();
    ASSERT_TRUE(fail);
    EXPECT_TRUE(fail->activeSelf());
    EXPECT_FALSE(game::GameManager::instance->popupPurchaseSuccess->activeSelf());
    EXPECT_FALSE(completed);
    EXPECT_EQ(data().gold, gold);
    // The whole saved text is compared, so a change to any field would show, not just one to the
    // gold.
    EXPECT_EQ(SavedRecord(), saved);
    EXPECT_TRUE(store().purchases().empty());
    // Hidden again so that the next outcome has to open the popup itself to pass the check above.
    fail->SetActive(false);
  }
}

TEST_F(Catalogue, APendingPurchaseIsGrantedWhenTheStoreCompletesIt) {
  LaunchOnHome();
  ReadyToBuy();
  const std::int32_t gold = data().gold;
  bool closed = false;
  store().SetPurchaseOutcome(platform::PurchaseOutcome::Pending);
  // The third argument is the action for when the buyer closes the success popup. It has to
  // survive the pending time, although no popup opens at first.
  iap().ClickPurchase("zav.edoru.gold3", {}, [&] { closed = true; }, false);
  app->step(4);
  EXPECT_EQ(data().gold, gold);
  EXPECT_FALSE(game::GameManager::instance->popupPurchaseFail->activeSelf()) << "pending is no failure";
  store().CompletePendingPurchases();
  // The grant comes from the store's later report and not from another click. This entry holds
  // 6500 gold.
  ASSERT_TRUE(StepUntil(*app, [&] { return data().gold == gold + 6500; }));
  EXPECT_TRUE(game::GameManager::instance->popupPurchaseSuccess->activeSelf());
  // The close action runs only now. Had it run while the purchase was pending, the caller would
  // have gone on without the goods.
  CloseSuccess();
  EXPECT_TRUE(closed) << "the buyer's close action waited for the grant";
}

TEST_F(Catalogue, ARestoreGivesBackRemoveAdsWithoutItsGoldOnce) {
  LaunchOnHome();
  ReadyToBuy();
  Buy(id::kRemoveAdsPack);
  // The record lost the purchase (a new install): the store still knows it is owned.
  data().isNoAds = false;
  // Read after the purchase, so the pack's own 1500 gold is already included and any further rise
  // would come from the restore.
  const std::int32_t gold = data().gold;
  bool restored = false;
  store().RestorePurchases([&] { restored = true; });
  ASSERT_TRUE(StepUntil(*app, [&] { return restored; }));
  // The store's completion callback may come before the game has handled the restored products, so
  // it gets two more frames.
  app->step(2);
  EXPECT_TRUE(data().isNoAds);
  EXPECT_EQ(data().gold, gold) << "a restore brings back the state, not the pack's gold";
  EXPECT_FALSE(game::GameManager::instance->popupPurchaseSuccess->activeSelf());
  // Resetting the flag makes the second wait depend on the second restore; otherwise it would end
  // at once on the first one's result.
  restored = false;
  store().RestorePurchases([&] { restored = true; });
  ASSERT_TRUE(StepUntil(*app, [&] { return restored; }));
  app->step(2);
  EXPECT_EQ(data().gold, gold);
}

// Reads a log with one JSON record per line and keeps the event names in the order written. Lines
// that do not parse, or that hold something other than an event, are skipped, and a file that
// cannot be opened gives an empty list.
std::vector<std::string> EventNames(const std::filesystem::path& file) {
  std::vector<std::string> names;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_object() && record.contains("event")) names.push_back(record["event"].get<std::string>());
  }
  return names;
}

TEST_F(Catalogue, APurchaseSendsItsEventsInOrderWithTheRevenue) {
  LaunchOnHome();
  ReadyToBuy();
  // The first-purchase event belongs to a record that has not bought before, so the flag is
  // cleared to make that event due.
  data().isFirstPurchased = false;
  auto& analytics = *app->ctx().GetSubsystem<platform::Analytics>();
  auto& attribution = *app->ctx().GetSubsystem<platform::Attribution>();
  // Both services already hold events from the launch. Only what lies beyond these counts belongs
  // to the purchase.
  const std::size_t sent = analytics.events().size();
  const std::size_t attributed = attribution.events().size();
  iap().place = "shop_gold";
  Buy("zav.edoru.gold4");
  std::vector<std::string> names;
  for (std::size_t i = sent; i < analytics.events().size(); ++i) names.push_back(analytics.events()[i].name);
  const std::vector<std::string> store_events = {"iapPurchased", "iap_click", "iapPurchased_confirmed",
                                                 "iap_firstpurchased"};
  std::vector<std::string> seen;
  // Events unrelated to the purchase may fall in between and are dropped. Order and repeats are
  // kept, so an event sent twice would fail the comparison.
  for (const auto& n : names)
    if (std::find(store_events.begin(), store_events.end(), n) != store_events.end()) seen.push_back(n);
  EXPECT_EQ(seen, store_events) << "no Game scene here: no iapPurchased_ingame";
  // Exactly one attribution event is allowed, since a second would count the revenue twice.
  ASSERT_EQ(attribution.events().size(), attributed + 1);
  const auto& purchase = attribution.events().back();
  EXPECT_EQ(purchase.name, "af_Purchase");
  EXPECT_EQ(purchase.values.at("af_content_id"), "zav.edoru.gold4");
  EXPECT_EQ(purchase.values.at("af_currency"), "USD");
  // The reported revenue is 67 % of the 9.99 price, about 6.693. The value is sent as text, so the
  // tolerance leaves room for rounding.
  EXPECT_NEAR(std::stod(purchase.values.at("af_revenue")), 9.99 * 0.67, 1e-3);
  // The same order lands in the files people read after a run.
  const auto logged = EventNames(app->dataDir() / "analytics.jsonl");
  const auto confirmed = std::find(logged.begin(), logged.end(), "iapPurchased_confirmed");
  // The iterator has to be valid first: if the confirmed event were missing, the comparison below
  // would hold for any click found in the log.
  ASSERT_NE(confirmed, logged.end());
  EXPECT_LT(std::find(logged.begin(), logged.end(), "iap_click"), confirmed);
  const auto attributedFile = EventNames(app->dataDir() / "attribution.jsonl");
  EXPECT_NE(std::find(attributedFile.begin(), attributedFile.end(), "af_Purchase"), attributedFile.end());
}

// A launch on the data directory that buys gold and is killed once the store has charged it, before the game saves
// the grant; run in a child process so the kill is a real one.
[[noreturn]] void BuyAndDieBeforeTheSave(const std::filesystem::path& dir) {
  TestAppOptions options;
  options.startGame = true;
  options.dataDir = dir;
  TestApp t(std::move(options));
  auto& store = *t.ctx().GetSubsystem<platform::Store>();
  // The exit codes tell the parent how far the child came: 2 means the game never got ready, 3
  // that the store never charged, 4 that the kill did not take effect. `_exit` leaves without
  // running the exit handlers inherited from the test process.
  if (!StepUntil(t, [] { return IAPManager::Ins && IAPManager::Ins->inited && game::DataManager::LiveData(); }))
    _exit(2);
  IAPManager::Ins->ClickPurchase("zav.edoru.gold5", {}, {}, false);
  // An unfinished transaction means that the store has charged but the game has not yet completed
  // the grant, which is the gap the kill has to hit.
  if (!StepUntil(t, [&] { return !store.unfinished().empty(); })) _exit(3);
  // SIGKILL cannot be caught, so no destructor or shutdown save runs and the data directory stays
  // as a crash would leave it.
  raise(SIGKILL);
  _exit(4);
}

TEST_F(Catalogue, AGameKilledBetweenTheChargeAndTheSaveGrantsOnceAtTheNextLaunch) {
  LaunchOnHome(false);
  // Read before the app is closed, because the record goes with it.
  const std::int32_t gold = data().gold;
  // The game is closed before the fork for two reasons: the child needs the data directory to
  // itself, and fork copies only the calling thread, so a running game would lack its other
  // threads in the child.
  app.reset();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child never returns from this call, so only the parent goes on with the test.
  if (child == 0) BuyAndDieBeforeTheSave(dir.path());
  int status = 0;
  waitpid(child, &status, 0);
  // The death must be by SIGKILL. Any ordinary exit means the child missed the moment between
  // charge and save, and the checks below would then prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the buying launch ended by itself: " << status;

  // The first launch has to grant the leftover purchase; the second shows that it was saved and
  // finished, and is not granted again.
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    // The previous game must be gone before the next one opens the same directory.
    app.reset();
    TestAppOptions options;
    options.startGame = true;
    options.dataDir = dir.path();
    app = std::make_unique<TestApp>(std::move(options));
    ASSERT_TRUE(StepUntil(*app, [] { return IAPManager::Ins && IAPManager::Ins->inited && game::DataManager::LiveData(); }));
    // Nobody clicks in these launches, so the store's report of the unfinished transaction must
    // bring the grant within these frames.
    app->step(10);
    // The entry holds 30000 gold. A repeat in the second launch would make the difference 60000.
    EXPECT_EQ(data().gold, gold + 30000) << "the charge left unfinished is granted at the next launch, once";
    EXPECT_TRUE(store().unfinished().empty());
    // The popup may not exist at all in such a launch, so it is checked before its state is read.
    EXPECT_FALSE(game::GameManager::instance->popupPurchaseSuccess &&
                 game::GameManager::instance->popupPurchaseSuccess->activeSelf())
        << "a grant nobody pressed for in this run shows no success";
  }
}

}  // namespace
}  // namespace nembrix::testing
