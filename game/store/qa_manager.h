#pragma once
// The offer manager. Only its VIP pass flags exist so far: the save manager
// copies them into the save record at every save.

#include "game/core/singleton_component.h"

namespace game {

class QAManager final : public SingletonComponent<QAManager> {
 public:
  /// The 3-day VIP pass is running.
  bool isVip3 = false;
  /// The 7-day VIP pass is running.
  bool isVip7 = false;
  /// The 30-day VIP pass is running.
  bool isVip30 = false;

  /// Whether any VIP pass is running.
  bool IsVipAvailable() const { return isVip3 || isVip7 || isVip30; }
};

}  // namespace game
