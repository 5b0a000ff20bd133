// libFuzzer entry (clang); NEMBRIX_FUZZ_ENTRY names the function fuzzed. fuzz/ holds the seeds.
#include <cstddef>
#include <cstdint>

#include "fuzz_entry.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  NEMBRIX_FUZZ_ENTRY({reinterpret_cast<const char*>(data), size});
  return 0;
}
