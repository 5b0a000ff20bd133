#pragma once
// Where a frame is drawn: a window, an offscreen surface or nowhere. The
// renderer hands it screen-space triangles and text; nothing else.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {

/// A size in pixels.
struct ScreenSize {
  int width = 360;
  int height = 640;
  bool operator==(const ScreenSize&) const = default;
};

/// A rectangle in screen pixels (origin top-left, y down).
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

/// A vertex in screen pixels (origin top-left, y down).
struct RenderVertex {
  Vec2 position;
  Color color;
};

enum class TextAlign { kLeft, kCenter, kRight };

/// One line of text, centred vertically on `anchor`.
struct TextDraw {
  std::string_view text;
  /// Line height in pixels.
  float pixelSize = 16;
  bool bold = false;
  Color color = Color::White();
  Vec2 anchor{0, 0};
  TextAlign align = TextAlign::kCenter;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  /// The drawing surface in pixels.
  virtual ScreenSize size() const = 0;
  /// False for a backend that discards what it is given: the world is then not tessellated.
  virtual bool drawsPixels() const { return true; }
  /// Starts a frame filled with `clear`.
  virtual void BeginFrame(Color clear) = 0;
  /// Draws triangles (three indices each), alpha-blended.
  virtual void DrawTriangles(std::span<const RenderVertex> vertices, std::span<const std::uint32_t> indices) = 0;
  virtual void DrawText(const TextDraw& text) = 0;
  /// Width and height in pixels of one line of text; backends without fonts estimate it.
  virtual Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) const;
  /// Limits later drawing to a rectangle; no rectangle lifts the limit.
  virtual void SetClipRect(const std::optional<ScreenRect>& /*rect*/) {}
  /// Later drawing belongs to a new layer: a renderer or a UI item. A backend may keep a
  /// picture of layers that drew the same as last frame.
  virtual void BeginLayer() {}
  /// Everything of the frame has been given: a backend that holds drawing back draws it now,
  /// or, with no window to show it, once its pixels are read.
  virtual void EndFrame() {}
  /// Shows the frame (a window flips; others do nothing).
  virtual void Present() = 0;
  /// The pixels drawn since BeginFrame; nothing when the backend keeps none.
  virtual std::optional<Image> ReadPixels() = 0;
};

/// A line's size without a font: about DejaVu Sans's, 0.6 of the pixel size a character.
inline Vec2 EstimateTextSize(std::string_view text, float pixelSize) {
  int glyphs = 0;
  for (const char c : text) glyphs += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;  // UTF-8 lead bytes
  return {0.6f * pixelSize * static_cast<float>(glyphs), pixelSize * 1.17f};
}

inline Vec2 RenderBackend::MeasureText(std::string_view text, float pixelSize, bool /*bold*/) const {
  return EstimateTextSize(text, pixelSize);
}

}  // namespace engine
