/*
 * Ends the process with a message on stderr when a check fails.
 */
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_entry.h"

namespace nembrix::fuzz {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace nembrix::fuzz
