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

TEST(Store, PurchasesEndInSuccessOrCancelAndOwnedNonConsumablesRestore) {
  TestApp t;
  auto& store = *t.ctx().GetSubsystem<platform::Store>();
  bool ready = false;
  store.Initialize({{"zav.edoru.removeads", ProductType::NonConsumable, "$2.99", 2.99, "USD"},
                    {"zav.edoru.hotdeal", ProductType::Consumable, "$0.99", 0.99, "USD"}},
                   [&] { ready = true; });
  t.step();
  ASSERT_TRUE(ready);
  EXPECT_EQ(store.FindProduct("zav.edoru.hotdeal")->priceText, "$0.99");

  std::vector<std::pair<std::string, PurchaseOutcome>> outcomes;
  auto record = [&](const std::string& id, PurchaseOutcome o) { outcomes.emplace_back(id, o); };
  store.Purchase("zav.edoru.hotdeal", record);
  store.SetPurchaseOutcome(PurchaseOutcome::Cancelled);
  store.Purchase("zav.edoru.hotdeal", record);
  store.SetPurchaseOutcome(PurchaseOutcome::Success);
  store.Purchase("zav.edoru.removeads", record);
  store.Purchase("no.such.product", record);
  t.step();
  EXPECT_EQ(outcomes, (std::vector<std::pair<std::string, PurchaseOutcome>>{
                          {"zav.edoru.hotdeal", PurchaseOutcome::Success},
                          {"zav.edoru.hotdeal", PurchaseOutcome::Cancelled},
                          {"zav.edoru.removeads", PurchaseOutcome::Success},
                          {"no.such.product", PurchaseOutcome::Cancelled}}));

  std::vector<std::string> restored;
  bool restoreDone = false;
  store.RestorePurchases([&](const std::string& id) { restored.push_back(id); }, [&] { restoreDone = true; });
  t.step();
  EXPECT_TRUE(restoreDone);
  EXPECT_EQ(restored, (std::vector<std::string>{"zav.edoru.removeads"}));
}

TEST(PlatformSignIn, OnlyTheIosPathSignsIn) {
  struct Case {
    bool ios, accepts, signedIn;
  };
  for (const Case c : {Case{false, true, false}, Case{true, true, true}, Case{true, false, false}}) {
    TestApp t;
    auto& signIn = t.ctx().AddSubsystem<platform::PlatformSignIn>(platform::PlatformSignInDef{c.ios, "G:42", c.accepts});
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
  std::optional<std::string> level, missing = "unset";
  db.GetChildrenOrderedByValue("androidWinCount", [&](auto children) { ordered = std::move(children); });
  db.GetValue("androiUserDatadDB/" + key, [&](auto v) { level = v; });
  db.GetValue("nowhere/at/all", [&](auto v) { missing = v; });
  t.step();
  EXPECT_EQ(ordered, (std::vector<std::pair<std::string, std::string>>{{"US", "3"}, {"FR", "7"}, {"VN", "12"}}));
  EXPECT_EQ(level, "5");
  EXPECT_EQ(missing, std::nullopt);
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes.back(), R"({"FR":7,"US":3,"VN":12})");
}

}  // namespace
