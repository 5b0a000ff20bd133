// Replays fuzz inputs from files (for compilers without libFuzzer): every file named
// on the command line is run through the same entry as the fuzzer's.
#include <fstream>
#include <iostream>
#include <sstream>

#include "fuzz_entry.hpp"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << "cannot read " << argv[i] << "\n";
      return 1;
    }
    std::stringstream content;
    content << in.rdbuf();
    NEMBRIX_FUZZ_ENTRY(content.str());
  }
  std::cout << "replayed " << (argc - 1) << " inputs\n";
  return 0;
}
