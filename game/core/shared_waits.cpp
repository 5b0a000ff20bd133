#include "game/core/shared_waits.h"

#include <map>

namespace game {

const engine::WaitSeconds& GetWFS(float seconds) {
  // The waits are constants, so one table serves every game.
  static std::map<float, engine::WaitSeconds> m_WFS;  // node-based: references stay valid as it grows
  return m_WFS.try_emplace(seconds, engine::WaitSeconds{seconds}).first->second;
}

}  // namespace game
