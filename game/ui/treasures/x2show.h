#pragma once
// The treasure badges on Home's play button: each shows while its weekly
// treasure runs and is not complete, telling that a win scores for it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class x2show final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj_zidud;
  engine::Ref<engine::GameObject> obj_special;

  void OnEnable() override { Refresh(); }
  /// A treasure starts and ends while Home is open: the badges follow.
  void Update() override { Refresh(); }
  void Refresh();
};

/// The two badges over the top edge of `button`.
x2show& AddTreasureBadges(engine::Context& context, engine::GameObject& button);

}  // namespace game
