#pragma once
// The level root of data-built levels: the builder lays a step out into it;
// its OnInit adds remote holes, pins plates to the screws through them, arms
// the keys and, two frame ends later, declares the step ready.

#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/util/event.h"
#include "game/board/level.h"

namespace game {

class LeveAssetController : public Level {
 public:
  /// Objects made for the current step, destroyed at its end.
  std::vector<engine::Ref<engine::GameObject>> listBurnObj;
  /// Raised as the root empties between steps: what was shown for the step ends with it.
  engine::Event<> OnReset;

  void OnInit() override;
  /// The copy is destroyed when the step ends.
  engine::GameObject& GetInstanceObj(std::string_view obj, engine::Transform* parent) override;
  /// Empties the root between steps.
  void ResetLevel();

 protected:
  HoleInIron& NewHoleInIron() override;

 private:
  void AddRemoteHoles();
  void LineUpMarks();
};

}  // namespace game
