#pragma once
// The one rig (a headless game and what it reads through) of a fuzz process:
// made on the first input and kept for the next ones. It is never torn down:
// at exit the game's statics may already be gone, so only its files are
// removed (the rig's RemoveFiles).

#include <cstdlib>

namespace nembrix::fuzz {

template <class Rig>
Rig& ProcessRig() {
  static Rig* const rig = [] {
    std::atexit([] { rig->RemoveFiles(); });
    return new Rig;
  }();
  return *rig;
}

}  // namespace nembrix::fuzz
