// The request log: one line per request, its duration to the hundredth of a
// millisecond, and a path that cannot forge lines of its own.
#include "request_log.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <regex>
#include <string>

namespace gameserver {
namespace {

// Runs one request through a RequestLog on a temporary file and returns what was written. The log
// is a temporary that is gone before the rewind, and the rewind is required between writing and
// reading the same stream. `c` is an int so that EOF stays distinct from every byte value.
std::string logged(std::string_view path, double milliseconds, std::string error = "") {
  std::FILE* file = std::tmpfile();
  Reply reply;
  reply.command = "lg";
  reply.error = std::move(error);
  RequestLog(file).write(path, reply, milliseconds);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

TEST(RequestLog, WritesOneLineWithTimePathCommandStatusAndDuration) {
  const struct {
    const char* path;
    double milliseconds;
    const char* rest;  // the line after its time
  } cases[] = {
      {"/drovan/res", 12.345, " /drovan/res cmd=lg status=0 http=200 12.35ms\n"},
      {"/drovan/res", 0.05, " /drovan/res cmd=lg status=0 http=200 0.05ms\n"},
      {"/drovan/res", 7, " /drovan/res cmd=lg status=0 http=200 7.00ms\n"},
      {"/a b\n2026-01-01T00:00:00Z forged", 1, " /a?b?2026-01-01T00:00:00Z?forged cmd=lg status=0 http=200 1.00ms\n"},
  };
  const std::regex time("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ");
  for (const auto& c : cases) {
    const std::string line = logged(c.path, c.milliseconds);
    // The time, such as 2026-01-01T00:00:00Z, takes exactly 20 characters, so the rest of the line
    // starts at index 20. The assertion keeps substr from throwing on a shorter line.
    ASSERT_GE(line.size(), 20u) << c.path;
    EXPECT_TRUE(std::regex_search(line.substr(0, 20), time)) << line;
    EXPECT_EQ(line.substr(20), c.rest);
  }
}

// The path is made of 'x', which is not a hex digit, so only the length limit acts on it.
TEST(RequestLog, KeepsALongPathToItsFirst64Characters) {
  const std::string line = logged(std::string(100, 'x'), 1);
  EXPECT_EQ(line.substr(20), " " + std::string(64, 'x') + " cmd=lg status=0 http=200 1.00ms\n");
}

// A client gone wrong may put a token (64 hex digits) or a profile number in a path.
TEST(RequestLog, LeavesLongHexRunsOutOfAPath) {
  const std::string token = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
  // The cases fix the threshold: a run of 7 hex digits stays and one of 8 is replaced. Decimal
  // digits count as hex, which covers profile numbers. With 60 'x' the token starts at index 61
  // and crosses the 64-character limit; it must become <hex> as a whole, not leave its first three
  // digits behind.
  const struct {
    std::string path;
    std::string shown;
  } cases[] = {
      {"/drovan/res/" + token, "/drovan/res/<hex>"},
      {"/x?tk=" + token + "&id=123456789012", "/x?tk=<hex>&id=<hex>"},
      {"/" + token.substr(0, 7) + "/" + token.substr(7, 8), "/9f86d08/<hex>"},
      {"/" + std::string(60, 'x') + token, "/" + std::string(60, 'x') + "<hex>"},
      {"/" + std::string(100, 'a'), "/<hex>"},
  };
  for (const auto& c : cases) {
    const std::string line = logged(c.path, 1);
    EXPECT_EQ(line.substr(20), " " + c.shown + " cmd=lg status=0 http=200 1.00ms\n") << c.path;
    EXPECT_EQ(line.find(token.substr(0, 8)), std::string::npos) << c.path;
  }
}

// A crowd of refused connections writes a line a second for each address, with a count,
// not one line each.
TEST(RequestLog, CountsRefusalsInALineASecondForEachAddress) {
  std::FILE* file = std::tmpfile();
  const auto began = std::chrono::steady_clock::now();
  {
    RequestLog log(file);
    for (int i = 0; i < 5000; ++i) log.writeRefusal(i % 50 == 0 ? "10.0.0.2" : "10.0.0.1", 503);
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began);
  std::rewind(file);
  std::map<std::string, std::pair<int, long long>> seen;  // address: lines, refusals
  const std::regex refusal(" - cmd=- status=- http=503 from=(\\S+) refused=(\\d+)$");
  char text[1024];
  while (std::fgets(text, sizeof text, file)) {
    std::string line(text);
    ASSERT_EQ(line.back(), '\n');
    line.pop_back();
    std::smatch m;
    // A named string is needed because the match results hold iterators into it.
    const std::string rest = line.substr(20);
    ASSERT_TRUE(std::regex_match(rest, m, refusal)) << line;
    ++seen[m[1]].first;
    seen[m[1]].second += std::stoll(m[2]);
  }
  std::fclose(file);
  // Checked first because operator[] on the map would add a missing address with zero counts.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen["10.0.0.1"].second, 4900) << "every refusal is counted";
  EXPECT_EQ(seen["10.0.0.2"].second, 100);
  // A run shorter than a second allows two lines for each address: the first refusal and the
  // remainder written at the end.
  for (const auto& [address, counted] : seen)
    EXPECT_LE(counted.first, 2 + seconds.count()) << address << ": the first at once, then one a second at most";
}

TEST(RequestLog, AddsTheStorageErrorWhenThereIsOne) {
  EXPECT_EQ(logged("/xeo/api/res", 2.5, "sqlite: disk I/O error").substr(20),
            " /xeo/api/res cmd=lg status=0 http=200 2.50ms error=sqlite: disk I/O error\n");
}

// The line is capped at 1023 characters with its newline. The time (20) and the fields up to
// "error=" (52) take 72, which leaves 950 for the error text and one for the line end.
TEST(RequestLog, CutsALongErrorAndStillEndsTheLine) {
  const std::string line = logged("/xeo/api/res", 2.5, std::string(2000, 'e'));
  ASSERT_EQ(line.size(), 1023u);
  EXPECT_EQ(line.substr(20, 52), " /xeo/api/res cmd=lg status=0 http=200 2.50ms error=");
  EXPECT_EQ(line.substr(72), std::string(1023 - 72 - 1, 'e') + "\n");
}

// The rounding carries into the whole part, as 99.999 becomes 100.00, and large values are written
// out without an exponent. With no error set the duration is the last field, so the last space
// marks its start.
TEST(RequestLog, ShowsHundredthsWithTwoDigits) {
  const struct {
    double milliseconds;
    const char* shown;
  } cases[] = {{0, " 0.00ms"}, {0.004, " 0.00ms"}, {0.1, " 0.10ms"}, {1234567.891, " 1234567.89ms"}, {99.999, " 100.00ms"}};
  for (const auto& c : cases) {
    const std::string line = logged("/drovan/res", c.milliseconds);
    EXPECT_EQ(line.substr(line.rfind(' ')), std::string(c.shown) + "\n") << c.milliseconds;
  }
}

}  // namespace
}  // namespace gameserver
