#include "game/core/cache.h"

#include <map>

namespace game {

const engine::WaitSeconds& Cache::GetWFS(float seconds) {
  static std::map<float, engine::WaitSeconds> m_WFS;  // node-based: references stay valid as it grows
  return m_WFS.try_emplace(seconds, engine::WaitSeconds{seconds}).first->second;
}

}  // namespace game
