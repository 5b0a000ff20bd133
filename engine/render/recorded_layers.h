#pragma once
// A frame's draw commands kept as layers (one a renderer or UI item), with the
// frame before it: a layer whose commands are the same as last frame's drew
// the same pixels, so a backend may draw a run of such layers from a picture
// it kept instead of rasterising them again. Nobody marks anything dirty.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

/// A colour channel as 8 bits, rounded.
std::uint8_t ToColorByte(float v);

/// A vertex as it reaches the pixels: position and 8-bit colour.
struct RecordedVertex {
  float x = 0, y = 0;
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const RecordedVertex&) const = default;
};

/// One command of a layer. Triangles index the layer's vertices from `first` for `count`
/// indices; text is `count` bytes of the layer's text from `first`.
struct RecordedOp {
  enum class Kind : std::uint8_t { kClear, kTriangles, kText, kClip };
  Kind kind = Kind::kTriangles;
  std::uint32_t first = 0, count = 0;
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  float pixelSize = 0;
  bool bold = false;
  TextAlign align = TextAlign::kCenter;
  Vec2 anchor;
  std::optional<ScreenRect> clip;
  bool operator==(const RecordedOp&) const = default;
};

struct RecordedLayer {
  /// The clip in force when the layer began.
  std::optional<ScreenRect> clipAtStart;
  std::vector<RecordedOp> ops;
  std::vector<RecordedVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::string text;

  bool operator==(const RecordedLayer&) const = default;
  void Clear();
  std::size_t triangleCount() const { return indices.size() / 3; }
  bool hasText() const;
};

class RecordedFrame {
 public:
  /// A run of layers [begin, end): `still` when none of them changed since the last frame.
  struct Run {
    std::size_t begin = 0, end = 0;
    bool still = false;
  };

  /// Starts a frame: the one recorded so far becomes the last frame.
  void Begin();
  /// Later commands go to a new layer.
  void BeginLayer();
  void Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  void Triangles(std::span<const RenderVertex> vertices, std::span<const std::uint32_t> indices);
  void Text(const TextDraw& text);
  void Clip(const std::optional<ScreenRect>& rect);
  /// Ends the frame: compares each layer with the last frame's and returns the runs, in order.
  std::vector<Run> End();

  std::size_t layerCount() const { return count_; }
  const RecordedLayer& layer(std::size_t i) const { return layers_[i]; }
  /// The number of the frame that layer `i` last changed in (frames count from 1).
  std::uint64_t changedAt(std::size_t i) const { return changedAt_[i]; }
  /// The number of the frame being recorded.
  std::uint64_t frame() const { return frame_; }

 private:
  RecordedLayer& current();

  std::vector<RecordedLayer> layers_, last_;
  std::size_t count_ = 0, lastCount_ = 0;
  std::vector<std::uint64_t> changedAt_;
  std::uint64_t frame_ = 0;
  std::optional<ScreenRect> clip_;
};

}  // namespace engine
