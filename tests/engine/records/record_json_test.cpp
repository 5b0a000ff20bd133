/*
 * Checks the JSON form of records: exact text out, strict and salvaging reads in, and what becomes
 * of numbers that JSON cannot hold. Records list their fields through VisitFields, and the same
 * visit serves writing and reading. A strict read applies everything or nothing, while a salvaging
 * read applies what it can and lists the rest. TreeWriter is a second visitor that builds the same
 * record as a tree of the JSON library, whose dump is the reference for the writer's bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/records/record_json.h"
#include "tests/support/log_capture.h"

namespace {

struct Row : engine::Record {
  std::string id;
  std::int32_t score = 0;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("id", id);
    v.Field("score", score);
  }
  bool operator==(const Row&) const = default;
};

Row MakeRow(std::string id, std::int32_t score) {
  Row r;
  r.id = std::move(id);
  r.score = score;
  return r;
}

// One field of every kind, declared out of alphabetical order on purpose.
struct EveryKind : engine::Record {
  std::int32_t zeta = 0;
  bool flag = false;
  std::int64_t big = 0;
  float ratio = 0;
  double oleDate = 0;
  std::string name;
  std::vector<bool> flags;
  std::vector<std::int32_t> cards;
  std::vector<std::int64_t> stamps;
  std::vector<float> weights;
  std::vector<double> reals;
  std::vector<std::string> tags;
  Row best;
  std::vector<Row> rows;

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("zeta", zeta);
    v.Field("flag", flag);
    v.Field("big", big);
    v.Field("ratio", ratio);
    v.Field("oleDate", oleDate);
    v.Field("name", name);
    v.Field("flags", flags);
    v.Field("cards", cards);
    v.Field("stamps", stamps);
    v.Field("weights", weights);
    v.Field("reals", reals);
    v.Field("tags", tags);
    v.Field("best", best);
    v.Field("rows", rows);
  }
  bool operator==(const EveryKind&) const = default;
};

// Several values are lost by a careless conversion. The largest 64-bit integer has no exact
// double, so it must not pass through one, and the double just above 1.0 needs 17 significant
// digits. The name holds quotes to escape and a non-ASCII letter. Tests also use this record as a
// known start, to tell untouched fields from defaults.
EveryKind Filled() {
  EveryKind r;
  r.zeta = std::numeric_limits<std::int32_t>::min();
  r.flag = true;
  r.big = std::numeric_limits<std::int64_t>::max();
  r.ratio = 0.1f;
  r.oleDate = 45721.123456789012;
  r.name = "Nam \"quote\" \u00e9";
  r.flags = {true, false, true};
  r.cards = {0, 3, -7};
  r.stamps = {1728012482293};
  r.weights = {1.f / 3.f, 1e-30f};
  r.reals = {std::nextafter(1.0, 2.0)};
  r.tags = {"", "a"};
  r.best = MakeRow("p1", 9);
  r.rows = {MakeRow("a", 1), MakeRow("b", 2)};
  return r;
}

TEST(RecordJson, AFieldOfEveryKindRoundTrips) {
  const EveryKind original = Filled();
  EveryKind read;
  ASSERT_TRUE(engine::ReadRecordJson(engine::WriteRecordJson(original), read));
  EXPECT_EQ(read, original);
}

TEST(RecordJson, WritesKeysInDeclarationOrderWithoutWhitespace) {
  EveryKind empty;
  // Whole floating-point values keep a ".0", and empty lists and default nested records are
  // written out, not left out.
  EXPECT_EQ(engine::WriteRecordJson(empty),
            R"({"zeta":0,"flag":false,"big":0,"ratio":0.0,"oleDate":0.0,"name":"","flags":[],"cards":[],)"
            R"("stamps":[],"weights":[],"reals":[],"tags":[],"best":{"id":"","score":0},"rows":[]})");
}

TEST(RecordJson, UnknownKeysAreIgnoredAndMissingKeysKeepTheField) {
  EveryKind r = Filled();
  // The read starts from a filled record, so fields missing from the text are seen to keep their
  // values. This holds inside nested records too: best gets the score 4 but keeps its id "p1".
  ASSERT_TRUE(engine::ReadRecordJson(R"({"unknownKey":[1,{"x":2}],"zeta":5,"best":{"score":4,"other":1}})", r));
  EveryKind expected = Filled();
  expected.zeta = 5;
  expected.best.score = 4;
  EXPECT_EQ(r, expected);
}

TEST(RecordJson, BadTextIsReportedAndLeavesTheRecordUntouched) {
  struct Case {
    const char* text;
    const char* errorMentions;
  };
  // Some numbers are valid JSON but too large for their field: 4294967296 is 2^32, beyond a 32-bit
  // integer; 1e39 is beyond a float's maximum of about 3.4e38; 1e400 is beyond a double's of about
  // 1.8e308. Errors inside lists and nested records must give the whole path, with the index
  // counted from 0.
  const Case cases[] = {
      {R"({"zeta":1,)", "JSON"},
      {R"([1,2])", "object"},
      {R"({"zeta":1,"flag":"yes"})", "flag"},
      {R"({"zeta":2.5})", "zeta"},
      {R"({"zeta":4294967296})", "zeta"},
      {R"({"name":null})", "name"},
      {R"({"cards":[1,"2"]})", "cards[1]"},
      // Numbers the field cannot hold: they would read as infinity.
      {R"({"ratio":1e39})", "ratio"},
      {R"({"ratio":-1e39})", "ratio"},
      {R"({"oleDate":1e400})", "oleDate"},
      {R"({"weights":[1,1e39]})", "weights[1]"},
      {R"({"best":{"id":"x","score":1e10}})", "best.score"},
      // Not JSON at all, yet the error still names the field it sits in.
      {R"({"ratio":NaN})", "not valid JSON at ratio"},
      {R"({"rows":[{"id":"a"},{"score":1,"id":nul}]})", "not valid JSON at rows[1].id"},
      {R"({"best":[]})", "best"},
      // The bad value is late, after fields that would have been applied.
      {R"({"zeta":1,"rows":[{"id":"a"},{"score":"x"}]})", "rows[1].score"},
  };
  for (const auto& c : cases) {
    EveryKind r = Filled();
    const auto result = engine::ReadRecordJson(c.text, r);
    EXPECT_FALSE(result) << c.text;
    EXPECT_NE(result.error.find(c.errorMentions), std::string::npos) << c.text << " -> " << result.error;
    // The whole record is compared, so a field that was read well before the bad one, such as zeta
    // in the last case, must not have been applied either.
    EXPECT_EQ(r, Filled()) << c.text;
  }
}

// The JSON library's own compact dump of the record's values, built as a tree.
class TreeWriter final : public engine::FieldVisitor {
 public:
  // The ordered kind keeps keys as they were inserted. The library's default object sorts them,
  // and the dump would then differ from the writer's declaration order.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  void Field(std::string_view n, bool& v) override { out[std::string(n)] = v; }
  void Field(std::string_view n, std::int32_t& v) override { out[std::string(n)] = v; }
  void Field(std::string_view n, std::int64_t& v) override { out[std::string(n)] = v; }
  // Floats are compared in their widened form: 0.1f becomes the double 0.10000000149011612, and
  // those are the digits the writer must produce as well.
  void Field(std::string_view n, float& v) override { out[std::string(n)] = static_cast<double>(v); }
  void Field(std::string_view n, double& v) override { out[std::string(n)] = v; }
  void Field(std::string_view n, std::string& v) override { out[std::string(n)] = v; }
  void Field(std::string_view n, std::vector<bool>& v) override { Put(n, v); }
  void Field(std::string_view n, std::vector<std::int32_t>& v) override { Put(n, v); }
  void Field(std::string_view n, std::vector<std::int64_t>& v) override { Put(n, v); }
  void Field(std::string_view n, std::vector<float>& v) override {
    std::vector<double> wide(v.begin(), v.end());
    Put(n, wide);
  }
  void Field(std::string_view n, std::vector<double>& v) override { Put(n, v); }
  void Field(std::string_view n, std::vector<std::string>& v) override { Put(n, v); }
  void Field(std::string_view n, engine::Record& v) override { out[std::string(n)] = Of(v); }
  void Field(std::string_view n, engine::RecordList& v) override {
    auto list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < v.size(); ++i) list.push_back(Of(v.at(i)));
    out[std::string(n)] = std::move(list);
  }
  // Each record gets a writer of its own, so nested records and list entries come back as finished
  // objects for the caller to place under its key. The visit recurses through here for any depth
  // of nesting.
  static nlohmann::ordered_json Of(engine::Record& r) {
    TreeWriter w;
    r.VisitFields(w);
    return std::move(w.out);
  }

 private:
  template <class T>
  void Put(std::string_view n, const std::vector<T>& v) {
    auto list = nlohmann::ordered_json::array();
    // Entries of a vector<bool> may come as proxy objects; the cast hands the library a plain
    // value of type T.
    for (const auto& e : v) list.push_back(static_cast<T>(e));
    out[std::string(n)] = std::move(list);
  }
};

TEST(RecordJson, WritesTheSameBytesAsTheJsonLibrarysDump) {
  // Builds a case from the filled record with a few fields changed, so each case also covers the
  // values it leaves alone.
  const auto with = [](auto change) {
    EveryKind r = Filled();
    change(r);
    return r;
  };
  // The strings cover short escapes, control characters without one, DEL, an embedded NUL and
  // characters of two to four UTF-8 bytes. The NUL is appended as a char because a literal turned
  // into a string would end at it.
  const EveryKind cases[] = {
      EveryKind{},
      Filled(),
      with([](EveryKind& r) { r.name = std::string("tab\there \"q\" back\\slash \b\f\n\r \x01\x1f\x7f") + '\0' + "end"; }),
      with([](EveryKind& r) { r.name = "caf\u00e9 \u4e2d\u6587 \U0001F600"; r.tags = {"\u00e9", "/", ""}; }),
      with([](EveryKind& r) {
        // Negative zero has to keep its sign in the text.
        r.oleDate = -0.0;
        r.ratio = -1.5e-7f;
        // These cover very large and very small magnitudes, the smallest denormal, and 0.1 + 0.2,
        // which needs 17 digits (0.30000000000000004). The writer must choose digits and exponent
        // form just as the library does.
        r.reals = {1e21, 1e-5, 123456789012345678.0, 0.1 + 0.2, -std::numeric_limits<double>::denorm_min(),
                   std::numeric_limits<double>::max(), 1e15, 1e16, 100.0};
        r.weights = {std::numeric_limits<float>::max(), std::numeric_limits<float>::min(), 3.f};
      }),
      with([](EveryKind& r) {
        r.zeta = std::numeric_limits<std::int32_t>::max();
        r.big = std::numeric_limits<std::int64_t>::min();
        r.cards = {std::numeric_limits<std::int32_t>::min(), 0, 10, -1};
        r.stamps = {0, -1, std::numeric_limits<std::int64_t>::max()};
        r.rows.clear();
        r.flags.assign(40, false);
      }),
  };
  for (const EveryKind& c : cases) {
    // The cases are const, while TreeWriter::Of visits through a non-const reference, so it works
    // on a copy.
    EveryKind r = c;
    EXPECT_EQ(engine::WriteRecordJson(r), TreeWriter::Of(r).dump()) << r.name;
  }
}

// A value inside lists of records and records inside them.
struct Point : engine::Record {
  float x = 0;
  std::vector<double> ys;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("x", x);
    v.Field("ys", ys);
  }
};
struct Shape : engine::Record {
  Point centre;
  std::vector<Point> points;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("centre", centre);
    v.Field("points", points);
  }
};

TEST(RecordJson, AReplacedValueDeepInTheRecordIsNamedByItsPath) {
  Shape shape;
  shape.points.resize(3);
  shape.centre.x = std::numeric_limits<float>::infinity();
  // Entry 0 stays finite, and so does the first of the ys below. The paths must therefore carry
  // the real index, not a count of replaced values.
  shape.points[1].x = std::numeric_limits<float>::quiet_NaN();
  shape.points[2].ys = {1, -std::numeric_limits<double>::infinity()};
  // Capture starts before the write, since the replacements are logged during it.
  nembrix::testing::LogCapture log;
  engine::WriteRecordJson(shape);
  // The space ending each path marks where the field's name stops, so a longer path that begins
  // the same does not match.
  for (const char* path : {"centre.x ", "points[1].x ", "points[2].ys[1] "})
    EXPECT_TRUE(log.Has({"Record field ", path})) << path << "\n" << log.Text();
  // One line per replaced value: none for the finite numbers and none told twice.
  EXPECT_EQ(log.lines().size(), 3u) << log.Text();
}

TEST(RecordJson, IntegersAreAcceptedWhereNumbersAreExpected) {
  EveryKind r;
  ASSERT_TRUE(engine::ReadRecordJson(R"({"ratio":2,"oleDate":-1,"weights":[1,0.5]})", r));
  EXPECT_EQ(r.ratio, 2.f);
  EXPECT_EQ(r.oleDate, -1.0);
  EXPECT_EQ(r.weights, (std::vector<float>{1.f, 0.5f}));
}

TEST(RecordJson, NoNonFiniteNumberIsEverWrittenAndWhatIsWrittenReadsBack) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  EveryKind r;
  r.ratio = kInf;
  r.oleDate = -std::numeric_limits<double>::infinity();
  r.weights = {std::numeric_limits<float>::quiet_NaN(), -kInf, 2.5f};
  r.reals = {std::numeric_limits<double>::quiet_NaN()};
  nembrix::testing::LogCapture log;
  const std::string text = engine::WriteRecordJson(r);
  // The JSON library dumps NaN and infinities as null, which this writer must not do.
  EXPECT_EQ(text.find("null"), std::string::npos) << text;
  // Each replaced value is named where it sits.
  for (const char* path : {"ratio ", "oleDate ", "weights[0] ", "weights[1] ", "reals[0] "})
    EXPECT_TRUE(log.Has({"Record field ", path})) << path << "\n" << log.Text();

  EveryKind read;
  ASSERT_TRUE(engine::ReadRecordJson(text, read)) << text;
  // Infinities become the largest or lowest finite value of the field's own type, and NaN becomes
  // 0. The finite 2.5 beside them is unchanged.
  EXPECT_EQ(read.ratio, std::numeric_limits<float>::max());
  EXPECT_EQ(read.oleDate, std::numeric_limits<double>::lowest());
  EXPECT_EQ(read.weights, (std::vector<float>{0.f, std::numeric_limits<float>::lowest(), 2.5f}));
  EXPECT_EQ(read.reals, (std::vector<double>{0.0}));
}

TEST(RecordJson, ASalvagingReadKeepsEveryGoodFieldAndListsTheBadOnes) {
  EveryKind r = Filled();
  const auto result = engine::SalvageRecordJson(
      R"({"zeta":7,"ratio":1e39,"name":"kept","cards":[1,"x"],"rows":[{"id":"a","score":true},{"id":"b"}]})", r);
  EXPECT_TRUE(result.error.empty());
  // Bad values are listed in the order of the text, each with its path and what was expected. They
  // do not count as an error, which stays empty.
  EXPECT_EQ(result.skipped,
            (std::vector<std::string>{"ratio: expected a finite number in range", "cards[1]: expected an integer in range",
                                      "rows[0].score: expected an integer in range"}));
  // Starting from the filled record shows what a bad value leaves behind: ratio keeps its old
  // value, and cards keeps its whole old list, since the good first entry is not applied alone.
  EveryKind expected = Filled();
  expected.zeta = 7;
  expected.name = "kept";
  // A list of records is rebuilt from default entries, not laid over the old ones. Both scores are
  // 0, for the bad value as for the missing one, and not the earlier 1 and 2.
  expected.rows = {MakeRow("a", 0), MakeRow("b", 0)};
  EXPECT_EQ(r, expected);

  // Text that cannot be parsed gives an error instead of skipped fields, even though zeta was
  // named before it broke off.
  EXPECT_FALSE(engine::SalvageRecordJson(R"({"zeta":)", r).error.empty());
  EXPECT_EQ(r, expected) << "a text that is no JSON object changes nothing";
}

}  // namespace
