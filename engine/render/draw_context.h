#pragma once
// What a renderer draws through during one frame: the camera's mapping to
// screen pixels, the sprites and the backend.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite_registry.h"

namespace engine {

/// A per-channel affine change of colour: out = in * multiply + add, clamped.
struct ColorTransform {
  Color multiply = Color::White();
  Color add = Color::Clear();

  Color Apply(Color c) const;
  /// This change, then `next`.
  ColorTransform Then(const ColorTransform& next) const;
  /// Multiplies every channel.
  static ColorTransform Tint(Color tint) { return {tint, Color::Clear()}; }
  /// Moves the colour (not alpha) toward `target` by t.
  static ColorTransform TowardRgb(Color target, float t);
  /// Every pixel `color`, keeping a fraction `alpha` of the source alpha.
  static ColorTransform Solid(Color color, float alpha = 1);
};

class DrawContext {
 public:
  DrawContext(RenderBackend& backend, SpriteRegistry& sprites, const Affine2& worldToScreen, float pixelsPerUnit,
              std::set<std::string, std::less<>>& warned);

  /// Draws `mesh` placed by `localToWorld`, every vertex colour passed through `shade`.
  void DrawMesh(const Mesh& mesh, const Affine2& localToWorld, const ColorTransform& shade = {});
  /// Draws one line of text anchored at a world point; `worldHeight` is its line height.
  void DrawText(std::string_view text, Vec2 worldAnchor, float worldHeight, bool bold, Color color, TextAlign align);

  /// Pixel width and height of one line of text at a pixel size.
  Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) const {
    return backend_.MeasureText(text, pixelSize, bold);
  }
  /// Limits later drawing to a screen rectangle; none lifts the limit.
  void SetClipRect(const std::optional<ScreenRect>& rect) {
    clip_ = rect;
    backend_.SetClipRect(rect);
  }

  /// Later drawing belongs to a new layer (see RenderBackend::BeginLayer).
  void BeginLayer() { backend_.BeginLayer(); }

  SpriteRegistry& sprites() { return sprites_; }
  const Affine2& worldToScreen() const { return worldToScreen_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Logs `text` the first time `key` is seen by this renderer.
  void WarnOnce(std::string_view key, std::string_view text);

 private:
  RenderBackend& backend_;
  SpriteRegistry& sprites_;
  Affine2 worldToScreen_;
  float pixelsPerUnit_;
  // False for a screen box that misses the screen or the clip: nothing of it would show.
  bool Visible(const Bounds2& screenBox) const;

  std::set<std::string, std::less<>>& warned_;
  std::optional<ScreenRect> clip_;
  std::vector<RenderVertex> vertices_;
};

}  // namespace engine
