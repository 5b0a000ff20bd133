/*
 * Records a frame's commands in layers and finds which layers match the previous frame. Begin must
 * come first, since it opens the layer that commands are added to; BeginLayer then separates
 * items, and End compares layers by position and groups them into runs. Two layer lists trade
 * places each frame, so one always holds the previous recording.
 */
#include "engine/render/recorded_layers.h"

#include <algorithm>

namespace engine {

// Clamps, then adds a half to round: 0.5 becomes 128.
std::uint8_t ToColorByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

void RecordedLayer::Clear() {
  clipAtStart.reset();
  ops.clear();
  vertices.clear();
  indices.clear();
  text.clear();
}

bool RecordedLayer::hasText() const {
  return std::any_of(ops.begin(), ops.end(), [](const RecordedOp& op) { return op.kind == RecordedOp::Kind::kText; });
}

void RecordedFrame::Begin() {
  std::swap(layers_, last_);
  lastCount_ = count_;
  count_ = 0;
  ++frame_;
  clip_.reset();
  BeginLayer();
}

// Old entries past count_ are spare storage, cleared when taken into use.
void RecordedFrame::BeginLayer() {
  // An empty layer is reused: the renderers that drew nothing leave no layer.
  if (count_ > 0 && layers_[count_ - 1].ops.empty()) {
    layers_[count_ - 1].clipAtStart = clip_;
    return;
  }
  if (layers_.size() <= count_) layers_.emplace_back();
  RecordedLayer& layer = layers_[count_++];
  layer.Clear();
  // Stored for the comparison too: equal commands under another clip count as a change.
  layer.clipAtStart = clip_;
}

RecordedLayer& RecordedFrame::current() { return layers_[count_ - 1]; }

void RecordedFrame::Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  RecordedOp op;
  op.kind = RecordedOp::Kind::kClear;
  op.r = r, op.g = g, op.b = b, op.a = 255;
  current().ops.push_back(op);
}

void RecordedFrame::Triangles(std::span<const RenderVertex> vertices, std::span<const std::uint32_t> indices) {
  if (vertices.empty() || indices.empty()) return;
  RecordedLayer& layer = current();
  const auto base = static_cast<std::uint32_t>(layer.vertices.size());
  for (const RenderVertex& v : vertices)
    layer.vertices.push_back({v.position.x, v.position.y, ToColorByte(v.color.r), ToColorByte(v.color.g),
                              ToColorByte(v.color.b), ToColorByte(v.color.a)});
  RecordedOp op;
  op.first = static_cast<std::uint32_t>(layer.indices.size());
  op.count = static_cast<std::uint32_t>(indices.size());
  // Indices arrive relative to their own call, so they shift by the vertices the layer already
  // had.
  for (const std::uint32_t i : indices) layer.indices.push_back(base + i);
  // Triangles after triangles are one command: fewer commands to replay and compare.
  if (!layer.ops.empty() && layer.ops.back().kind == RecordedOp::Kind::kTriangles) {
    // The new indices directly follow the previous ones, so a longer count covers both.
    layer.ops.back().count += op.count;
    return;
  }
  layer.ops.push_back(op);
}

void RecordedFrame::Text(const TextDraw& text) {
  if (text.text.empty()) return;
  RecordedLayer& layer = current();
  RecordedOp op;
  op.kind = RecordedOp::Kind::kText;
  op.first = static_cast<std::uint32_t>(layer.text.size());
  op.count = static_cast<std::uint32_t>(text.text.size());
  op.r = ToColorByte(text.color.r), op.g = ToColorByte(text.color.g), op.b = ToColorByte(text.color.b);
  op.a = ToColorByte(text.color.a);
  op.pixelSize = text.pixelSize;
  op.bold = text.bold;
  op.align = text.align;
  op.anchor = text.anchor;
  // Copies the bytes, as the caller's text is only a view: "ab" then "cde" puts the second at
  // first 2, count 3.
  layer.text += text.text;
  layer.ops.push_back(op);
}

void RecordedFrame::Clip(const std::optional<ScreenRect>& rect) {
  // Remembered beyond this layer, so later layers start with the same clip.
  clip_ = rect;
  RecordedOp op;
  op.kind = RecordedOp::Kind::kClip;
  op.clip = rect;
  current().ops.push_back(op);
}

std::vector<RecordedFrame::Run> RecordedFrame::End() {
  // A layer opened but left empty at the end is not counted.
  if (count_ > 0 && layers_[count_ - 1].ops.empty()) --count_;
  changedAt_.resize(count_, frame_);
  std::vector<Run> runs;
  for (std::size_t i = 0; i < count_; ++i) {
    // Matching is by index, so a layer inserted early shifts the later ones and usually marks them
    // changed. If only the middle of three changed, the runs are [0, 1) still, [1, 2) changed, [2,
    // 3) still.
    const bool still = i < lastCount_ && layers_[i] == last_[i];
    if (!still) changedAt_[i] = frame_;
    if (!runs.empty() && runs.back().still == still)
      runs.back().end = i + 1;
    else
      runs.push_back({i, i + 1, still});
  }
  return runs;
}

}  // namespace engine
