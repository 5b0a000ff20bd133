#pragma once
// A backend that draws nothing: tests and runs that need no pixels.

#include "engine/render/render_backend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
 public:
  explicit NullRenderBackend(ScreenSize size = {}) : size_(size) {}

  ScreenSize size() const override { return size_; }
  bool drawsPixels() const override { return false; }
  void BeginFrame(Color) override {}
  void DrawTriangles(std::span<const RenderVertex>, std::span<const std::uint32_t>) override {}
  void DrawText(const TextDraw&) override {}
  void Present() override {}
  std::optional<Image> ReadPixels() override { return std::nullopt; }

 private:
  ScreenSize size_;
};

}  // namespace engine
