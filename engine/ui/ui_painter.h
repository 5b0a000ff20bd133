#pragma once
// What a UI element draws through: meshes and text in its own space, faded
// by its canvas groups and clipped by its masks, onto the screen.

#include <optional>
#include <string_view>

#include "engine/render/draw_context.h"
#include "engine/ui/clip_region.h"

namespace engine {

class UiPainter {
 public:
  /// `uiToScreen` maps UI space (y up) to screen pixels.
  UiPainter(DrawContext& draw, const Affine2& uiToScreen) : draw_(draw), uiToScreen_(uiToScreen) {}

  /// Sets up for one element: its transform, its faded alpha and its clip.
  void Begin(const Transform& element, float alpha, const ClipRegion& clip);
  /// Draws a mesh placed in the element's space by `meshToElement`, its colours multiplied by `tint`.
  void DrawMesh(const Mesh& mesh, Color tint, const Affine2& meshToElement = {});
  /// Draws one line of text with its anchor in the element's space, vertically centred
  /// on it; `height` is the line height in the element's units.
  void DrawText(std::string_view text, Vec2 anchor, float height, bool bold, Color color, TextAlign align);

  SpriteRegistry& sprites() { return draw_.sprites(); }

 private:
  // Runs `draw` once per rectangle of the clip (once, unclipped, without masks).
  template <class Fn>
  void Clipped(Fn draw);

  DrawContext& draw_;
  Affine2 uiToScreen_;
  Affine2 elementToScreen_;
  float pixelsPerUnit_ = 1;
  float alpha_ = 1;
  const ClipRegion* clip_ = nullptr;
  std::optional<ScreenRect> backendClip_;
};

}  // namespace engine
