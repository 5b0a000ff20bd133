#pragma once
// A texture that scrolls inside its image: the image gets its own material,
// whose main texture offset moves by `speed` a second.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class ScrollTex final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> img;
  /// Texture offset a second.
  engine::Vec2 speed{0.1f, 0};

  void Start() override { OwnMaterial(); }
  void OnEnable() override { OwnMaterial(); }
  void Update() override;

 private:
  void OwnMaterial();
};

}  // namespace game
