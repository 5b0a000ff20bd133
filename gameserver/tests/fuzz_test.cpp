// The fuzz entry, and the endpoints behind it, on a seeded random corpus: mutations of
// the game's own requests, made for a real player so they get past the token check.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "endpoints.hpp"
#include "fuzz_entry.hpp"
#include "test_database.hpp"

namespace gameserver {
namespace {

// Each directory entry becomes one seed, read in binary mode so its bytes arrive unchanged. The
// iteration order is unspecified, so the same index may pick another seed on another machine.
std::vector<std::string> seeds() {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(NEMBRIX_FUZZ_CORPUS_DIR)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    out.push_back(content.str());
  }
  return out;
}

// Applies one to four edits, each working on the result of the one before. Repeating a slice, for
// example, turns "abcd" with at 1 and length 2 into "abcbcd".
std::string mutate(std::string input, std::mt19937& rng) {
  static const char* const fragments[] = {"\"", "{", "}", "[", "]", ":", ",", "null", "true", "-1", "1e999",
                                          "18446744073709551616", "\"\\u0000\"", "\\", "\xff", "0.5", "\"\""};
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < edits; ++e) {
    // Keeps `at` within the string, so insert, erase and substr cannot throw out_of_range. An
    // earlier truncation may have emptied the input, and a modulo by zero must then be avoided.
    const std::size_t at = input.empty() ? 0 : rng() % input.size();
    switch (rng() % 5) {
      case 0:
        if (!input.empty()) input[at] = static_cast<char>(rng());
        break;
      case 1: input.insert(at, fragments[rng() % std::size(fragments)]); break;
      case 2: input.erase(at, rng() % 8); break;
      case 3: input.insert(at, input.substr(at, rng() % 16)); break;
      case 4: input.resize(at); break;
    }
  }
  return input;
}

TEST(Fuzz, SeededCorpusNeverBreaksTheParserOrTheEndpoints) {
  std::string skip;
  const auto db = TestDatabase::create("sqlite", skip);
  auto storage = db->open();
  Endpoints endpoints(*storage, TokenRules{3}, {});

  const auto issued = nlohmann::json::parse(endpoints.profile("application/json", R"({"cmd":"gn","id":"fuzz"})").body);
  const std::string id = issued["d"]["nId"], token = issued["d"]["tk"];
  std::vector<std::string> bodies;
  for (std::string seed : seeds()) {
    // Swaps the corpus's placeholder id and token for the issued ones, first occurrence only. A
    // seed without them goes in unchanged.
    for (auto [from, to] : {std::pair<std::string, std::string>{"123456789012", id}, {"00ff", token}})
      if (auto at = seed.find(from); at != std::string::npos) seed.replace(at, from.size(), to);
    bodies.push_back(seed);
  }
  // An empty list would make the modulo below divide by zero.
  ASSERT_FALSE(bodies.empty());

  // A fixed seed repeats the same number sequence on every run.
  std::mt19937 rng(20240611);
  for (int i = 0; i < 3000; ++i) {
    const std::string body = mutate(bodies[rng() % bodies.size()], rng);
    fuzz_request(body);
    // Both endpoints get every body, whichever one its seed was written for.
    for (const bool profile : {true, false}) {
      const Reply reply = profile ? endpoints.profile("application/json", body) : endpoints.inbox("application/json", body);
      // Bad input is the client's fault: never a server error, and a 200 is always a status reply.
      ASSERT_TRUE(reply.httpStatus == 200 || reply.httpStatus == 400) << reply.httpStatus << " for " << body;
      if (reply.httpStatus != 200) continue;
      // With exceptions off, malformed JSON yields a discarded value, which fails the is_object
      // check and prints the reply.
      const auto parsed = nlohmann::json::parse(reply.body, nullptr, false);
      ASSERT_TRUE(parsed.is_object()) << reply.body;
      ASSERT_TRUE(parsed.contains(profile ? "stt" : "status")) << reply.body;
    }
  }
}

}  // namespace
}  // namespace gameserver
