// The central state raises its events and the scene builder's subscriptions
// carry them up: a gold change reaches the analytics recorder as the coin
// events, and stops reaching it once the analytics front is gone. What the
// central state reads from the offers comes through the hook and the save's
// event.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/context.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/vip_type.h"
#include "game/store/qa_manager.h"
#include "platform/analytics/analytics.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using platform::AnalyticsEvent;
using platform::AnalyticsParameter;

// A text or integer parameter of a recorded event; empty or 0 when it is absent or of another type.
std::string TextOf(const AnalyticsEvent& event, const std::string& name) {
  for (const AnalyticsParameter& p : event.parameters)
    if (const auto* text = std::get_if<std::string>(&p.value); text && p.name == name) return *text;
  return {};
}

std::int64_t IntOf(const AnalyticsEvent& event, const std::string& name) {
  for (const AnalyticsParameter& p : event.parameters)
    if (const auto* number = std::get_if<std::int64_t>(&p.value); number && p.name == name) return *number;
  return 0;
}

class CentralStateEvents : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s.StartAndLoad()); }
  platform::Analytics& recorder() { return *s.t.ctx().GetSubsystem<platform::Analytics>(); }
  StartUp s;
};

TEST_F(CentralStateEvents, AGoldChangeReachesAnalyticsAsEarnOrSpend) {
  game::SaveData& data = *s.data().dataSaved;
  const std::int32_t gold = data.gold;
  s.central().ChangeGold(50, "daily_bonus");
  s.central().ChangeGold(-30, "shop", "hammer");
  s.central().ChangeGold(0, "nothing");
  EXPECT_EQ(data.gold, gold + 20);

  const std::vector<AnalyticsEvent> earned = recorder().EventsNamed("coins_earn");
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(TextOf(earned[0], "place"), "daily_bonus");
  EXPECT_EQ(IntOf(earned[0], "value"), 50);

  const std::vector<AnalyticsEvent> spent = recorder().EventsNamed("coins_spend");
  ASSERT_EQ(spent.size(), 1u) << "a change of nothing is not reported";
  EXPECT_EQ(TextOf(spent[0], "place"), "shop");
  EXPECT_EQ(IntOf(spent[0], "value"), 30) << "spent as a positive amount";
  EXPECT_EQ(TextOf(spent[0], "item_name"), "hammer");
}

TEST_F(CentralStateEvents, TheSubscriptionEndsWithTheAnalyticsFront) {
  s.t.ctx().Destroy(game::FirebaseManager::Ins->gameObject());
  s.t.step();
  ASSERT_FALSE(game::FirebaseManager::Ins.exists());
  game::SaveData& data = *s.data().dataSaved;
  const std::int32_t gold = data.gold;
  s.central().ChangeGold(40, "daily_bonus");
  EXPECT_EQ(data.gold, gold + 40) << "gold changes with no one listening";
  EXPECT_TRUE(recorder().EventsNamed("coins_earn").empty());
  EXPECT_EQ(s.central().OnGoldChanged.Count(), 0u);
}

TEST_F(CentralStateEvents, TheRunningPassComesFromTheOffers) {
  auto& offers = *game::QAManager::instance;
  offers.isVip3 = true;
  offers.isVip7 = true;
  EXPECT_EQ(s.central().GetVipState(), static_cast<std::int32_t>(game::VipType::VIP7)) << "the longest pass shows";
  s.data().SaveData();
  const game::SaveData& data = *s.data().dataSaved;
  EXPECT_TRUE(data.isVip3);
  EXPECT_TRUE(data.isVip7);
  EXPECT_FALSE(data.isVip30);
}

}  // namespace
}  // namespace nembrix::testing
