// Replays fuzz inputs from files: every file named on the command line goes
// through the same entry as the fuzzer's. ctest runs it over the seeds.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "engine/util/log.h"
#include "tests/fuzz/fuzz_entry.h"

int main(int argc, char** argv) {
  // The readers complain about most seeds on purpose; a finding aborts instead.
  engine::log::SetSink([](engine::log::Level, std::string_view) {});
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << "cannot read " << argv[i] << "\n";
      return 1;
    }
    std::stringstream content;
    content << in.rdbuf();
    nembrix::fuzz::FuzzOneInput(content.str());
  }
  std::cout << "replayed " << (argc - 1) << " inputs\n";
  return 0;
}
