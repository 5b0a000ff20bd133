/*
 * Covers the simulated store, platform sign-in, review flow and realtime database, four services
 * that answer the game through callbacks or operations in later frames. The tests script an
 * outcome, make the call, step the app and then check both the answer and the state left in the
 * service. For the store, a sheet's end and the delivery of a charge fall in different frames, and
 * a charge stays unfinished until FinishTransaction. One test builds its store by hand on a ledger
 * file to imitate a second launch.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/realtime_db/realtime_database.h"
#include "platform/review/review.h"
#include "platform/sign_in/platform_sign_in.h"
#include "platform/store/store.h"
#include "tests/support/test_app.h"

namespace {

using nembrix::testing::TestApp;
using platform::ProductType;
using platform::PurchaseOutcome;

// The store's answers to the game, recorded as they come.
struct StoreAnswers {
  std::vector<platform::Transaction> purchased;
  std::vector<std::pair<std::string, PurchaseOutcome>> notPurchased;
  // The callbacks capture this, so the object must stay in place and outlive the store's use of
  // them.
  platform::StoreListener Listener() {
    return {[this](const platform::Transaction& t) { purchased.push_back(t); },
            [this](const std::string& id, PurchaseOutcome o) { notPurchased.emplace_back(id, o); }};
  }
};

const std::vector<platform::Product> kProducts = {{"zav.edoru.removeads", ProductType::NonConsumable, "$2.99", 2.99, "USD"},
                                                  {"zav.edoru.hotdeal", ProductType::Consumable, "$0.99", 0.99, "USD"}};

TEST(Store, SheetsEndAsScriptedAndOnlyASuccessIsChargedAndDelivered) {
  TestApp t;
  auto& store = *t.ctx().GetSubsystem<platform::Store>();
  StoreAnswers answers;
  bool ready = false;
  store.Initialize(kProducts, answers.Listener(), [&] { ready = true; });
  t.step();
  ASSERT_TRUE(ready);
  EXPECT_EQ(store.FindProduct("zav.edoru.hotdeal")->priceText, "$0.99");

  // No outcome has been set yet, so this purchase runs with the store's initial one, and it is the
  // one expected to succeed.
  store.Purchase("zav.edoru.hotdeal");
  store.SetPurchaseOutcome(PurchaseOutcome::Cancelled);
  store.Purchase("zav.edoru.hotdeal");
  store.SetPurchaseOutcome(PurchaseOutcome::Failed);
  store.Purchase("zav.edoru.hotdeal");
  // Back to Success, so the failure of the next purchase can come only from its unknown product
  // id.
  store.SetPurchaseOutcome(PurchaseOutcome::Success);
  store.Purchase("no.such.product");
  t.step();
  EXPECT_EQ(answers.notPurchased, (std::vector<std::pair<std::string, PurchaseOutcome>>{
                                      {"zav.edoru.hotdeal", PurchaseOutcome::Cancelled},
                                      {"zav.edoru.hotdeal", PurchaseOutcome::Failed},
                                      {"no.such.product", PurchaseOutcome::Failed}}));
  EXPECT_TRUE(answers.purchased.empty()) << "the charge reaches the game a frame after the sheet";
  // The charge is already on record here, one frame before the listener hears of it.
  ASSERT_EQ(store.unfinished().size(), 1u);
  t.step();
  ASSERT_EQ(answers.purchased.size(), 1u);
  EXPECT_EQ(answers.purchased[0].productId, "zav.edoru.hotdeal");
  EXPECT_EQ(store.purchases(), std::vector<std::string>{"zav.edoru.hotdeal"});
  store.FinishTransaction(answers.purchased[0].transactionId);
  EXPECT_TRUE(store.unfinished().empty());
}

TEST(Store, APendingPurchaseIsChargedWhenItCompletes) {
  TestApp t;
  auto& store = *t.ctx().GetSubsystem<platform::Store>();
  StoreAnswers answers;
  store.Initialize(kProducts, answers.Listener(), {});
  t.step();
  store.SetPurchaseOutcome(PurchaseOutcome::Pending);
  store.Purchase("zav.edoru.hotdeal");
  // Three frames are more than the two a successful purchase needs, so the empty list is not just
  // a late delivery.
  t.step(3);
  EXPECT_EQ(answers.notPurchased.size(), 1u);
  EXPECT_TRUE(answers.purchased.empty());
  store.CompletePendingPurchases();
  t.step(2);
  ASSERT_EQ(answers.purchased.size(), 1u);
  EXPECT_EQ(answers.purchased[0].productId, "zav.edoru.hotdeal");
}

TEST(Store, UnfinishedTransactionsAndOwnedProductsOutliveTheProcess) {
  TestApp t;
  const auto ledger = t.dataDir() / "ledger.json";
  StoreAnswers first;
  {
    // Built by hand and not added to the context, so the test calls PreUpdate itself after
    // t.step() has moved the frame. The inner braces destroy this store before the ledger is
    // opened again.
    platform::Store store(t.ctx(), {ledger});
    store.Initialize(kProducts, first.Listener(), {});
    t.step();
    store.PreUpdate();
    store.Purchase("zav.edoru.removeads");
    store.Purchase("zav.edoru.hotdeal");
    t.step();
    store.PreUpdate();
    store.PreUpdate();
    ASSERT_EQ(first.purchased.size(), 2u);
    // Only the first of the two charges is finished; the other stays in the ledger for the next
    // launch.
    store.FinishTransaction(first.purchased[0].transactionId);
  }
  // The next launch: the unfinished charge comes again, the finished one does not; the owned product restores.
  platform::Store again(t.ctx(), {ledger});
  StoreAnswers second;
  bool restored = false;
  again.Initialize(kProducts, second.Listener(), {});
  t.step();
  again.PreUpdate();
  again.PreUpdate();
  ASSERT_EQ(second.purchased.size(), 1u);
  EXPECT_EQ(second.purchased[0], first.purchased[1]);
  // Only the non-consumable comes back, marked as restored, although its charge was finished: the
  // list grows from one to two.
  again.RestorePurchases([&] { restored = true; });
  t.step();
  again.PreUpdate();
  again.PreUpdate();
  EXPECT_TRUE(restored);
  ASSERT_EQ(second.purchased.size(), 2u);
  EXPECT_EQ(second.purchased[1].productId, "zav.edoru.removeads");
  EXPECT_TRUE(second.purchased[1].restored);
}

TEST(PlatformSignIn, OnlyTheIosPathSignsIn) {
  struct Case {
    bool ios, accepts, signedIn;
  };
  for (const Case c : {Case{false, true, false}, Case{true, true, true}, Case{true, false, false}}) {
    TestApp t;
    auto& signIn = t.ctx().AddSubsystem<platform::PlatformSignIn>(platform::PlatformSignInDef{c.ios, "G:42", c.accepts});
    // Stays empty until the callback runs, so a refusal (false) differs from no answer.
    std::optional<bool> answer;
    signIn.Authenticate([&](bool ok) { answer = ok; });
    t.step();
    EXPECT_EQ(answer, c.signedIn);
    EXPECT_EQ(signIn.isAuthenticated(), c.signedIn);
    EXPECT_EQ(signIn.playerId(), c.signedIn ? "G:42" : "");
  }
}

TEST(Review, TheFlowNeedsATicketAndReportsErrors) {
  TestApp t;
  auto& review = *t.ctx().GetSubsystem<platform::Review>();
  auto early = review.LaunchReviewFlow();
  t.step();
  EXPECT_TRUE(early->failed());
  auto ticket = review.RequestReviewFlow();
  t.step();
  auto launch = review.LaunchReviewFlow();
  t.step();
  EXPECT_FALSE(ticket->failed());
  EXPECT_FALSE(launch->failed());
  // The launch refused for lack of a ticket is not counted.
  EXPECT_EQ(review.launches(), 1);
  review.InjectError("PLAY_STORE_NOT_FOUND");
  auto failing = review.RequestReviewFlow();
  t.step();
  EXPECT_EQ(failing->error(), "PLAY_STORE_NOT_FOUND");
}

TEST(RealtimeDatabase, ReadsWritesPushesAndListens) {
  TestApp t;
  auto& db = *t.ctx().GetSubsystem<platform::RealtimeDatabase>();
  std::vector<std::string> changes;
  db.Listen("androidWinCount", [&](const std::string& v) { changes.push_back(v); });
  EXPECT_TRUE(db.SetValue("androidWinCount/VN", "12"));
  EXPECT_TRUE(db.SetValue("androidWinCount/US", "3"));
  EXPECT_TRUE(db.SetValue("androidWinCount/FR", "7"));
  EXPECT_FALSE(db.SetValue("androidWinCount/XX", "not json"));
  const std::string key = db.Push("androiUserDatadDB");
  EXPECT_NE(key, db.Push("androiUserDatadDB"));
  db.SetValue("androiUserDatadDB/" + key, "5");

  std::vector<std::pair<std::string, std::string>> ordered;
  // missing starts with a value, so ending as nullopt proves that its callback ran.
  std::optional<std::string> level, missing = "unset";
  db.GetChildrenOrderedByValue("androidWinCount", [&](auto children) { ordered = std::move(children); });
  db.GetValue("androiUserDatadDB/" + key, [&](auto v) { level = v; });
  db.GetValue("nowhere/at/all", [&](auto v) { missing = v; });
  t.step();
  // Ordered by number, 3, 7, 12; as text, "12" would come first.
  EXPECT_EQ(ordered, (std::vector<std::pair<std::string, std::string>>{{"US", "3"}, {"FR", "7"}, {"VN", "12"}}));
  EXPECT_EQ(level, "5");
  EXPECT_EQ(missing, std::nullopt);
  // Listening on the parent reports its whole value for a write to a child; the refused "not json"
  // write adds no fourth change.
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes.back(), R"({"FR":7,"US":3,"VN":12})");
}

}  // namespace
