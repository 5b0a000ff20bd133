/*
 * Gives the image a material of its own and shifts its texture offset by speed times the frame
 * time, which keeps the pace independent of frame rate.
 */
#include "game/ui/views/scroll_tex.h"

#include "engine/core/context.h"
#include "engine/ui/ui_image.h"

namespace game {

void ScrollTex::OwnMaterial() {
  engine::UiImage* image = img.get();
  if (!image) return;
  image->material = image->material ? image->material->Clone() : std::make_shared<engine::Material>("ScrollTex");
}

void ScrollTex::Update() {
  engine::UiImage* image = img.get();
  if (!image || !image->material) return;
  image->material->mainTextureOffset += speed * context().time.deltaTime;
}

}  // namespace game
