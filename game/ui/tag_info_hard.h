#pragma once
// The tags on the hard and very hard play buttons: each opens a short bubble
// about what the level's difficulty means; the next touch closes it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class TagInfoHard final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj_tagHard;
  engine::Ref<engine::GameObject> obj_tagVeryHard;
  engine::Ref<engine::GameObject> obj_infoHard;
  engine::Ref<engine::GameObject> obj_infoVeryHard;
  /// The bubble now shown; null when none.
  engine::Ref<engine::GameObject> obj_currentInfo;

  /// Shows the bubble of the very hard tag, or of the hard one.
  void Btn_openTagHard(bool veryHard);
  /// Makes `info` the bubble the next touch closes.
  void ShowInfo(engine::GameObject& info);

  void Start() override;
  void Update() override;
};

}  // namespace game
