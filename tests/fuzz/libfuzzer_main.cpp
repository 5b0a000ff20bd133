// libFuzzer entry (a fuzz build under clang); corpus/<target> holds the seeds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/util/log.h"
#include "tests/fuzz/fuzz_entry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Millions of inputs: the readers' complaints are expected, not worth printing.
  engine::log::SetSink([](engine::log::Level, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nembrix::fuzz::FuzzOneInput({reinterpret_cast<const char*>(data), size});
  return 0;
}
