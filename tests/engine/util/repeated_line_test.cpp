/*
 * Checks that a run of equal log lines is written once and then summed up, by catching the log in
 * a list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/repeated_line.h"

namespace {

using engine::log::Level;

class RepeatedLineTest : public ::testing::Test {
 protected:
  RepeatedLineTest() {
    // The sink captures this, so the destructor must put the previous one back before the fixture
    // goes.
    previous_ = engine::log::SetSink([this](Level, std::string_view text) { lines.emplace_back(text); });
  }
  ~RepeatedLineTest() override { engine::log::SetSink(previous_); }
  std::vector<std::string> lines;

 private:
  engine::log::Sink previous_;
};

TEST_F(RepeatedLineTest, ARepeatedLineIsWrittenOnceAndItsCountWhenTheRunEnds) {
  engine::log::RepeatedLine line;
  for (int i = 0; i < 3; ++i) line.Write(Level::Warning, "the host failed");
  EXPECT_EQ(lines, std::vector<std::string>{"the host failed"});
  line.Write(Level::Warning, "the reply was empty");
  // This run had a single write, so ending it adds no count, and ending twice adds nothing either.
  line.End();
  line.End();
  EXPECT_EQ(lines, (std::vector<std::string>{"the host failed", "the host failed (again 2 times)", "the reply was empty"}));
  line.Write(Level::Warning, "the reply was empty");
  EXPECT_EQ(lines.size(), 4u) << "after the run ended the line is news again";
}

}  // namespace
