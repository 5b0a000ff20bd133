/*
 * Checks how a record's stored values are brought into the limits its fields declare. Each record
 * names its fields in VisitFields and hands over a Range or MinLength beside the value;
 * KeepFieldsInBounds goes through them, clamps or pads in place and returns one line of text per
 * change. The JSON functions go through the same VisitFields but take no notice of the limits.
 * Bounding is therefore a separate step that a caller runs on a record after reading it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/records/record_bounds.h"
#include "engine/records/record_json.h"

namespace {

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

struct Tier : engine::Record {
  std::int32_t stars = 0;
  // Both ends belong to the range: a 3 stays, while 9 becomes 3 and -1 becomes 0.
  void VisitFields(engine::FieldVisitor& v) override { v.Field("stars", stars, engine::Range{0, 3}); }
  bool operator==(const Tier&) const = default;
};

// Tier has virtual functions and so is no aggregate; its value cannot be given in braces, hence
// this helper.
Tier TierOf(std::int32_t stars) {
  Tier t;
  t.stars = stars;
  return t;
}

// Bounded fields of each kind beside an unbounded one, with bounds inside a
// nested record and a list of records.
struct Bounded : engine::Record {
  std::int32_t level = 0;
  // The defaults of Bounded must lie within its own bounds, because the cases start from a default
  // record and expect no changes beyond those they list. A day of 0 would already be out of 1..7.
  std::int32_t day = 1;
  std::int32_t loose = 0;
  std::vector<bool> chests = std::vector<bool>(3);
  std::vector<std::int32_t> cards = std::vector<std::int32_t>(2);
  Tier best;
  std::vector<Tier> tiers;

  void VisitFields(engine::FieldVisitor& v) override {
    // A Range with one number has only a lower end, so even the highest integer stays.
    v.Field("level", level, engine::Range{0});
    v.Field("day", day, engine::Range{1, 7});
    v.Field("loose", loose);
    // MinLength only adds entries, filled with false or 0, and keeps those already there: {true}
    // becomes {true, false, false}. A longer list is not cut.
    v.Field("chests", chests, engine::MinLength{3});
    v.Field("cards", cards, engine::MinLength{2});
    v.Field("best", best);
    v.Field("tiers", tiers);
  }
  bool operator==(const Bounded&) const = default;
};

TEST(RecordBounds, EachFieldIsBroughtIntoItsBoundsAndEachChangeNamedByItsPath) {
  struct Case {
    const char* what;
    // Both functions change a fresh default record: stored makes the input, kept the expected
    // result. A kept that does nothing means the value ends up at its default.
    void (*stored)(Bounded&);
    void (*kept)(Bounded&);
    std::vector<std::string> changes;
  };
  const Case cases[] = {
      {"in bounds", [](Bounded& r) { r.day = 7; }, [](Bounded& r) { r.day = 7; }, {}},
      {"below the least", [](Bounded& r) { r.level = -5; }, [](Bounded&) {},
       {"level is -5, out of its range; set to 0"}},
      {"no upper end", [](Bounded& r) { r.level = kHighest; }, [](Bounded& r) { r.level = kHighest; }, {}},
      {"above the most", [](Bounded& r) { r.day = 8; }, [](Bounded& r) { r.day = 7; },
       {"day is 8, out of its range; set to 7"}},
      {"lowest integer", [](Bounded& r) { r.day = kLowest; }, [](Bounded& r) { r.day = 1; },
       {"day is -2147483648, out of its range; set to 1"}},
      {"unbounded field", [](Bounded& r) { r.loose = kLowest; }, [](Bounded& r) { r.loose = kLowest; }, {}},
      {"short list", [](Bounded& r) { r.chests = {true}; }, [](Bounded& r) { r.chests = {true, false, false}; },
       {"chests has 1 entries; padded to 3"}},
      {"empty list", [](Bounded& r) { r.cards.clear(); }, [](Bounded& r) { r.cards = {0, 0}; },
       {"cards has 0 entries; padded to 2"}},
      {"long list", [](Bounded& r) { r.cards = {4, 5, 6}; }, [](Bounded& r) { r.cards = {4, 5, 6}; }, {}},
      {"nested record", [](Bounded& r) { r.best.stars = 9; }, [](Bounded& r) { r.best.stars = 3; },
       {"best.stars is 9, out of its range; set to 3"}},
      {"list of records", [](Bounded& r) { r.tiers = {TierOf(1), TierOf(-1)}; },
       [](Bounded& r) { r.tiers = {TierOf(1), TierOf(0)}; }, {"tiers[1].stars is -1, out of its range; set to 0"}},
      {"several, in field order",
       [](Bounded& r) {
         // Set in the reverse of the declared order, yet the changes are expected as day, chests,
         // tiers. Their order comes from VisitFields.
         r.tiers = {TierOf(4)};
         r.chests.clear();
         r.day = -1;
       },
       [](Bounded& r) {
         r.tiers = {TierOf(3)};
         // The expected record does not touch chests, since three false entries are its default
         // and also what padding an empty list gives.
         r.day = 1;
       },
       {"day is -1, out of its range; set to 1", "chests has 0 entries; padded to 3",
        "tiers[0].stars is 4, out of its range; set to 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bounded record;
    c.stored(record);
    Bounded expected;
    c.kept(expected);
    EXPECT_EQ(engine::KeepFieldsInBounds(record), c.changes);
    EXPECT_EQ(record, expected);
    EXPECT_TRUE(engine::KeepFieldsInBounds(record).empty()) << "a kept record needs no second change";
  }
}

TEST(RecordBounds, ReadingAndWritingIgnoreTheBounds) {
  Bounded stored;
  stored.level = -5;
  stored.day = 70;
  // One entry where three are the minimum. Reading must replace the default list of three with
  // this single entry, not overlay it, or the comparison below fails.
  stored.chests = {true};
  stored.best.stars = 9;
  const std::string text = engine::WriteRecordJson(stored);
  EXPECT_EQ(text, R"({"level":-5,"day":70,"loose":0,"chests":[true],"cards":[0,0],"best":{"stars":9},"tiers":[]})");

  Bounded read;
  ASSERT_TRUE(engine::ReadRecordJson(text, read));
  EXPECT_EQ(read, stored);
  Bounded salvaged;
  // Out of bounds is not the same as unreadable: a salvaging read lists nothing as skipped here
  // and keeps the values as stored.
  EXPECT_TRUE(engine::SalvageRecordJson(text, salvaged).skipped.empty());
  EXPECT_EQ(salvaged, stored);
}

}  // namespace
