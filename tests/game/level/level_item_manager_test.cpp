// Remote element switches: all on by default; a remote list replaces the
// default whole, and an empty or unreadable one keeps it.

#include <gtest/gtest.h>

#include <string>

#include "game/level/level_item_manager.h"
#include "tests/game/level/remote_settings_fixture.h"

namespace nembrix::testing {
namespace {

using game::LevelType;

TEST(LevelItemManager, ARemoteListReplacesTheDefaultWholeAndAnEmptyOrBadOneKeepsIt) {
  struct Case {
    const char* name;
    const char* remote;  // JSON value of "level_item_config"; null: not served
    bool holeSwitch, lockMove, chocolate;
  };
  // An expected false can come from an inactive entry or from no entry at all. The second case
  // lists only type 16, as inactive, yet all three kinds end up off, because the served list is
  // not merged with the default.
  const Case cases[] = {
      {"not served", nullptr, true, true, true},
      {"only moving locks off", R"({"levelItemsConfig": [{"active": false, "itemType": 16}]})", false, false, false},
      {"no entries", "{}", true, true, true},
      {"not JSON", R"("[oops")", true, true, true},
      {"first of two entries decides",
       R"({"levelItemsConfig": [{"active": false, "itemType": 15}, {"active": true, "itemType": 15},
                                {"active": true, "itemType": 17}]})",
       false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The value is pasted in unquoted, so each one must be valid JSON by itself. The "not JSON"
    // case is therefore a quoted string: the outer object still parses, and only the text inside
    // it, [oops, is unreadable as a list.
    RemoteSettingsStartUp r(c.remote ? std::string(R"({"level_item_config": )") + c.remote + "}" : "{}");
    r.s->Start();
    r.s->t.step();  // the managers wake
    const game::LevelItemManager& items = *game::LevelItemManager::instance;
    EXPECT_TRUE(items.CheckLevelItem(LevelType::LockMove)) << "the default holds until configuration is read";
    ASSERT_TRUE(StepUntil(r.s->t, [] { return game::DataManager::instance->isLoaded; }));
    // The load flag alone is not taken as proof that the remote list is in place, so time runs on
    // before the final checks.
    r.s->t.advance(1.5);
    EXPECT_EQ(items.CheckLevelItem(LevelType::HoleSwitch), c.holeSwitch);
    EXPECT_EQ(items.CheckLevelItem(LevelType::LockMove), c.lockMove);
    EXPECT_EQ(items.CheckLevelItem(LevelType::Chocolate), c.chocolate);
    EXPECT_FALSE(items.CheckLevelItem(LevelType::ItemKey)) << "a kind with no entry is off";
  }
}

}  // namespace
}  // namespace nembrix::testing
