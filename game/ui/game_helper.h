#pragma once
// Small generic helpers of the game's data: the shared shuffle and the copy of
// a data asset that can be changed without touching the loaded one.

#include <random>
#include <vector>

#include "engine/records/record_json.h"
#include "engine/util/random.h"

namespace game {

class GameHelper {
 public:
  /// The shared generator of the shuffle, seeded by the device on first use.
  static engine::Random& rng() {
    static engine::Random generator{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()};
    return generator;
  }

  /// Shuffles `list` in place (Fisher-Yates, last entry first) with the shared generator.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    rng().Shuffle(list);
  }

  /// A new record of type T with the fields of `asset`, copied through its JSON text.
  template <class T>
  static T CloneScriptableObject(const engine::Record& asset) {
    T copy;
    engine::ReadRecordJson(engine::WriteRecordJson(asset), copy);
    return copy;
  }
};

}  // namespace game
