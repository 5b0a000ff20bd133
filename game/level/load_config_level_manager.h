#pragma once
// Brings the content catalogues of assets by address up to date once per run,
// at start; kept across scene loads.

#include "engine/core/component.h"
#include "engine/routines/routine.h"

namespace game {

class LoadConfigLevelManager final : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine IEStart();
};

}  // namespace game
