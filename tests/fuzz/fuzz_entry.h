#pragma once
// One fuzz target's entry: the same function behind libFuzzer's main (a fuzz
// build under clang) and behind the replayer that ctest runs over the seeds.

#include <string_view>

namespace nembrix::fuzz {

/// Runs one input through the reader under test; aborts on what must not happen.
void FuzzOneInput(std::string_view input);

/// Aborts with `what` unless `holds`: a wrong result is a finding like a crash.
void Require(bool holds, const char* what);

}  // namespace nembrix::fuzz
