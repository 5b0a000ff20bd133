#pragma once
// The UI service: the canvases, their layout pass, their drawing over the
// world (after it, through the renderer's backend, so screenshots include
// them), touch hit testing in draw order, the screen's metrics and the
// conversions between screen, canvas and world points. Add it after
// Renderer2D.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/fwd.h"
#include "engine/render/renderer_2d.h"
#include "engine/ui/clip_region.h"

namespace engine {

/// Parts of the screen hidden by notches and rounded corners, in pixels.
struct SafeAreaInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
};

/// One drawn element of a frame, bottom first.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  /// Its canvas groups' alpha.
  float alpha = 1;
  /// Takes touches: a raycast target whose canvas groups block them.
  bool raycastable = true;
  /// Index into the frame's clip regions.
  int clip = 0;
  /// Its canvas lies above the input blockers.
  bool aboveBlockers = false;
};

class Ui final : public Subsystem, public ScreenOverlay {
 public:
  explicit Ui(Context& context);
  ~Ui() override;

  /// The screen in pixels (the renderer's; a 360 x 640 phone without one).
  ScreenSize screenSize() const;
  /// Width over height.
  float aspect() const;
  /// What the device hides at the screen's edges; a desktop hides nothing.
  SafeAreaInsets safeAreaInsets;
  /// The screen inside the insets, in screen pixels.
  ScreenRect safeArea() const;

  /// Canvases in draw order, bottom first.
  std::vector<Canvas*> CanvasesInDrawOrder() const;
  /// Lays out every canvas now: root rects, layout groups, then every rect below.
  void ForceUpdateCanvases();
  /// Lays out every canvas when anything it depends on changed since the last layout.
  void UpdateCanvasesIfChanged();
  /// The topmost element under a screen point that takes touches, or null.
  Graphic* Raycast(Vec2 screen, bool onlyAboveBlockers = false);
  /// The elements of the last layout, in draw order, and their clip regions.
  const std::vector<UiDrawItem>& drawItems() const;
  const std::vector<ClipRegion>& clipRegions() const;

  /// A screen point (pixels, origin top-left) in a canvas's units.
  Vec2 ScreenToCanvasPoint(Canvas& canvas, Vec2 screen);
  /// A point in a canvas's units on the screen.
  Vec2 CanvasToScreenPoint(Canvas& canvas, Vec2 point);
  /// A world point (through the main camera) in a canvas's units; the point itself without a camera.
  Vec2 WorldToCanvasPoint(Canvas& canvas, Vec2 world);
  /// A point in a canvas's units in the world (through the main camera).
  Vec2 CanvasToWorldPoint(Canvas& canvas, Vec2 point);

  /// The screen centre of the active UI element at a '/'-path of names from a root.
  std::optional<Vec2> ScreenPointOf(std::string_view path);

  /// Pixel width and height of a line of text.
  Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) const;

  /// Canvases join while enabled.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  void DrawOverlay(DrawContext& screen) override;

 private:
  void FitRootCanvases();
  void FitRootCanvasesIfChanged();
  bool ScalesAsFitted() const;
  void LayOut();
  void CollectItems() const;
  void CollectItemsIfStale() const;

  Renderer2D* renderer_ = nullptr;
  std::vector<Canvas*> canvases_;
  // What the last layout saw: the tree's version before it, and the layout settings.
  std::uint64_t laidOutVersion_ = 0;
  bool laidOut_ = false;
  std::vector<float> layoutSettings_, seenSettings_;
  // What the last root-canvas fit saw: the tree's version after it, the screen, the canvases' scales.
  bool fitted_ = false;
  std::uint64_t fittedVersion_ = 0;
  ScreenSize fittedScreen_;
  std::vector<float> fittedScales_;
  // Collected when drawn or hit-tested, at most once a frame unless asked again.
  mutable std::vector<UiDrawItem> items_;
  mutable std::vector<ClipRegion> clips_;
  mutable bool itemsStale_ = true;
  mutable std::uint64_t collectedVersion_ = 0;
};

}  // namespace engine
