#pragma once
// A sprite drawn over its rect: stretched, or fitted keeping its aspect;
// optionally filled only in part (a progress bar), and shaded by its own
// material, whose main texture offset scrolls the drawing inside the rect.

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/ui/graphic.h"

namespace engine {

/// UI pixels a sprite unit spans at its native size.
inline constexpr float kUiPixelsPerSpriteUnit = 100;

enum class ImageType {
  kSimple,  ///< the whole drawing
  kFilled,  ///< the part `fillAmount` of it, from `fillOrigin`
};

enum class FillMethod { kHorizontal, kVertical };

class UiImage : public Graphic {
 public:
  UiImage() = default;
  explicit UiImage(std::string spriteName) : sprite(std::move(spriteName)) {}

  /// The sprite's name in the renderer's registry; empty draws a plain rectangle.
  std::string sprite;
  /// Fits the sprite inside the rect keeping its aspect, centred.
  bool preserveAspect = false;
  ImageType type = ImageType::kSimple;
  FillMethod fillMethod = FillMethod::kHorizontal;
  /// 0 fills from the left (or bottom), 1 from the right (or top).
  int fillOrigin = 0;
  /// The part drawn when filled, 0 to 1.
  float fillAmount = 1;
  /// Shading of this image: "_Color" tints it, the main texture offset scrolls it
  /// (in rect sizes, wrapping). Shared unless replaced by a clone; may be null.
  std::shared_ptr<Material> material;

  /// Sizes the rect to the sprite's own size (kUiPixelsPerSpriteUnit a unit).
  void SetNativeSize();

  void Draw(UiPainter& painter) override;
};

}  // namespace engine
